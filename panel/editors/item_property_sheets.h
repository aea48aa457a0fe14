// The property sheets of folders, links and proxy entries, each shown over the window that is in use.
#pragma once

#include "store/link_tree_ex.h"

class ItemPropertySheets : public ItemSheets {
public:
    bool Run(ItemSheetKind kind, const QString& caption, LinkItem& item, const LinkTreeSnapshot& addresses) override;
};
