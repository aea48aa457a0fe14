// Lists the links and images of a page, narrowed by patterns, and files the checked ones as a new folder.
#pragma once

#include "store/link_item.h"

#include <QDialog>
#include <QPointer>

class CQuilHtmlView;
class LinkTree;

class CLinkExtractDlg : public QDialog {
public:
    // `page` may be null, and may close while the dialog is open. OK makes the folder the first child of the root of
    // `extractedLinks`.
    CLinkExtractDlg(CQuilHtmlView* page, LinkTree& extractedLinks, QWidget* parent = nullptr);

    // The folder that OK has made.
    ItemId NewFolder() const { return m_newFolder; }

    void accept() override;

private:
    ItemId m_newFolder = kNoItem;
};
