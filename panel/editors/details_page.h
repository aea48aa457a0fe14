// The details page of folders, links and proxy entries: rank, visits, dates and icon.
#pragma once

#include "kit/form_page.h"

class CItemImageList;
class LinkItem;

class ItemDetailsPage : public FormPage {
protected:
    struct IconChoice {
        QString title;
        int count;
        int (*imageIndex)(int variant, bool open);  // into CItemImageList
    };

    // The choices show the pictures of the one icon list that every view uses.
    ItemDetailsPage(LinkItem& item, const CItemImageList& images, const IconChoice& icons);

    // Puts a further group below the others.
    void AddGroup(QGroupBox* group);

private:
    QGroupBox* RankGroup(LinkItem& item);
    QGroupBox* VisitGroup(LinkItem& item);
    QGroupBox* IconGroup(LinkItem& item, const CItemImageList& images, const IconChoice& icons);

    QVBoxLayout* m_groups;
};

class CGroupEditDlg2 : public ItemDetailsPage {
public:
    CGroupEditDlg2(LinkItem& item, const CItemImageList& images);
};

class CLinkEditDlg2 : public ItemDetailsPage {
public:
    CLinkEditDlg2(LinkItem& item, const CItemImageList& images);
};

// With the addresses that bypass the proxy.
class CProxyEditPage2 : public ItemDetailsPage {
public:
    CProxyEditPage2(LinkItem& item, const CItemImageList& images);
};
