// The property sheets of folders, links and proxy entries, each shown over the window that is in use.
#pragma once

#include "store/link_tree_ex.h"

class CItemImageList;

class ItemPropertySheets : public ItemSheets {
public:
    // `icons` is the main frame's list, whose pictures the icon choices show.
    explicit ItemPropertySheets(const CItemImageList& icons) : m_icons(icons) {}

    bool Run(ItemSheetKind kind, const QString& caption, LinkItem& item, const LinkTreeSnapshot& addresses) override;

private:
    const CItemImageList& m_icons;
};
