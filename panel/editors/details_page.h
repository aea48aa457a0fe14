// The details page of folders, links and proxy entries: rank, visits, dates and icon.
#pragma once

#include "kit/form_page.h"

class LinkItem;

class ItemDetailsPage : public FormPage {
protected:
    struct IconChoice {
        QString title;
        int count;
        int (*imageIndex)(int variant, bool open);  // into CItemImageList
    };

    ItemDetailsPage(LinkItem& item, const IconChoice& icons);

    // Puts a further group below the others.
    void AddGroup(QGroupBox* group);

private:
    QGroupBox* RankGroup(LinkItem& item);
    QGroupBox* VisitGroup(LinkItem& item);
    QGroupBox* IconGroup(LinkItem& item, const IconChoice& icons);

    QVBoxLayout* m_groups;
};

class CGroupEditDlg2 : public ItemDetailsPage {
public:
    explicit CGroupEditDlg2(LinkItem& item);
};

class CLinkEditDlg2 : public ItemDetailsPage {
public:
    explicit CLinkEditDlg2(LinkItem& item);
};

// With the addresses that bypass the proxy.
class CProxyEditPage2 : public ItemDetailsPage {
public:
    explicit CProxyEditPage2(LinkItem& item);
};
