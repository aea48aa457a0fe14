// The page of the settings that a link gives to the tab in which it opens.
#pragma once

#include "kit/form_page.h"
#include "store/link_item.h"

class CLinkEditPage3 : public FormPage {
public:
    explicit CLinkEditPage3(LinkItem& item);

private:
    ItemFlags m_flags;
    DownloadFlags m_downloads;  // the switches among the flags, edited apart from them
};
