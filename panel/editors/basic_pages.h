// The first pages of the sheets of folders and links: their texts.
#pragma once

#include "kit/form_page.h"

class LinkItem;
class LinkTreeSnapshot;

// Also for link groups and the root.
class CGroupEditDlg1 : public FormPage {
public:
    explicit CGroupEditDlg1(LinkItem& item);
};

class CLinkEditDlg1 : public FormPage {
public:
    CLinkEditDlg1(LinkItem& item, const LinkTreeSnapshot* history);

private:
    void OnBrowse();

    QLineEdit* m_address;
};
