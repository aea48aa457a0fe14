// Lists the open pages and turns those that the user picks into links of the favorites.
#pragma once

#include "store/link_item.h"

#include <QDialog>

class LinkTreeEx;
class MessageBoxes;
class QTreeWidget;

class CUrlListDlg : public QDialog {
public:
    CUrlListDlg(QList<PageLink> pages, LinkTreeEx& favorites, ItemId folder, QWidget* parent);

    // Modal; true unless cancelled. A single page goes straight to the sheet for a new link.
    bool Run(MessageBoxes& messages);

    void accept() override;

private:
    bool AddThroughSheet(const PageLink& page);

    QList<PageLink> m_pages;
    LinkTreeEx& m_favorites;
    ItemId m_folder;
    QTreeWidget* m_list;
};
