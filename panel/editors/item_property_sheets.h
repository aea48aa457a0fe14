// The property sheets of folders, links and proxy entries, each shown over the window that is in use.
#pragma once

#include "store/link_tree_ex.h"

class CItemImageList;

class ItemPropertySheets : public ItemSheets {
public:
    // Where the address edit takes its suggestions from. The document does not exist yet when this object is made.
    void SetHistory(const LinkTreeSnapshot* history) { m_history = history; }
    // The main frame's icon list, whose pictures the icon choices show. The frame is made after the document.
    void SetIcons(const CItemImageList* icons) { m_icons = icons; }

    bool Run(ItemSheetKind kind, const QString& caption, LinkItem& item) override;

private:
    const LinkTreeSnapshot* m_history = nullptr;
    const CItemImageList* m_icons = nullptr;
};
