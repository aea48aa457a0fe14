// Lists the links and images of a page, narrowed by patterns, and files the checked ones as a new folder.
#pragma once

#include "panel/extraction/checked_link_model.h"

#include <QDialog>
#include <QPointer>

class CQuilHtmlView;
class LinkTree;
class QCheckBox;
class QGroupBox;
class QLineEdit;

class CLinkExtractDlg : public QDialog {
public:
    // `page` may be null, and may close while the dialog is open. OK makes the folder the first child of the root of
    // `extractedLinks`.
    CLinkExtractDlg(CQuilHtmlView* page, LinkTree& extractedLinks, QWidget* parent = nullptr);

    void accept() override;

private:
    QGroupBox* ConditionGroup();
    void Extract();
    void OnExtracted(const QList<PageLink>& links);
    void ShowMatches();
    void TakePageAddress(QLineEdit* patterns);
    void OnCopy();

    QPointer<CQuilHtmlView> m_page;
    LinkTree& m_extractedLinks;
    std::optional<PageLink> m_source;  // the page as it was last seen
    QList<PageLink> m_found;           // before the patterns are applied
    int m_pendingAnswers = 0;
    bool m_acceptWhenAnswered = false;
    CheckedLinkModel* m_rows;

    QCheckBox* m_links;
    QCheckBox* m_images;
    QCheckBox* m_selectionOnly;
    QLineEdit* m_includeUrls;
    QLineEdit* m_excludeUrls;
    QLineEdit* m_includeTitles;
    QLineEdit* m_excludeTitles;
};
