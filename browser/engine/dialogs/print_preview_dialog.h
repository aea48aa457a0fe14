// Shows a page as it will be printed.
#pragma once

#include <QBuffer>
#include <QDialog>
#include <QPdfDocument>

class PagePrinter;
class QLabel;
class QPdfView;
class CHtmlControlSite;

class PrintPreviewDialog : public QDialog {
public:
    PrintPreviewDialog(PagePrinter& printer, CHtmlControlSite& page, QWidget& tab);
    ~PrintPreviewDialog() override;

private:
    QLayout* MakeControls();
    void LayOut();

    PagePrinter& m_printer;
    CHtmlControlSite& m_page;
    QBuffer m_pdf;
    QPdfDocument m_document{nullptr};
    QPdfView* m_sheets;
    QLabel* m_summary;
    int m_layouts = 0;  // only the answer to the last one counts
    bool m_waiting = false;
};
