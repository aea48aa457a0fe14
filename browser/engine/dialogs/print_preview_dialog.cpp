/*
 * Shows a page as the PDF document that the engine lays out for the printer's current paper.
 * LayOut() asks for it, and its callback loads the bytes into the document that the view draws;
 * accepting the page setup starts this again. The counter m_layouts and the flag m_waiting decide
 * whether an answer still counts, and both LayOut() and the handler for an ended renderer change
 * them.
 */
#include "browser/engine/dialogs/print_preview_dialog.h"

#include "browser/engine/dialogs/page_printer.h"
#include "browser/engine/from_event_loop.h"
#include "browser/engine/html_control_site.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr QSize kSize(820, 900);

// The order is that of the combo box, whose index is used to look up the entry. The first entry is
// also the zoom that the dialog starts with. The factor matters only in Custom mode.
constexpr struct {
    const char* text;
    QPdfView::ZoomMode mode;
    qreal factor = 1;
} kZooms[] = {
    {"ページ全体", QPdfView::ZoomMode::FitInView}, {"ページ幅", QPdfView::ZoomMode::FitToWidth},
    {"50%", QPdfView::ZoomMode::Custom, 0.5},      {"100%", QPdfView::ZoomMode::Custom, 1},
    {"200%", QPdfView::ZoomMode::Custom, 2},
};

}  // namespace

PrintPreviewDialog::PrintPreviewDialog(PagePrinter& printer, CHtmlControlSite& page, QWidget& tab)
    : QDialog(&tab), m_printer(printer), m_page(page), m_sheets(new QPdfView(this)), m_summary(new QLabel)
{
    setWindowTitle("印刷プレビュー");
    m_sheets->setPageMode(QPdfView::PageMode::MultiPage);
    m_sheets->setZoomMode(kZooms[0].mode);
    m_sheets->setDocument(&m_document);
    auto* column = new QVBoxLayout(this);
    column->addLayout(MakeControls());
    column->addWidget(m_sheets);
    m_sheets->setFocus();
    // Takes at most nine tenths of the screen: with 1366 x 768 available, the dialog is 820 x 691.
    resize(kSize.boundedTo(screen()->availableSize() * 0.9));
    // The engine never answers for a page whose renderer has ended, so an answer that comes after all is not taken.
    connect(&m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        // If the layout has already arrived, the preview stays usable and keeps its page count.
        if (!std::exchange(m_waiting, false))
            return;
        // The callback still holds the old number, so it no longer matches.
        ++m_layouts;
        m_summary->setText("ページを表示するプロセスが終了したため、プレビューできません。");
    });
    LayOut();
}

// The view draws the document on a thread of its own, so it has to go first.
PrintPreviewDialog::~PrintPreviewDialog()
{
    delete m_sheets;
}

QLayout* PrintPreviewDialog::MakeControls()
{
    auto* print = new QPushButton("印刷(&P)...");
    connect(print, &QPushButton::clicked, this, [this] {
        // After false the dialog may be gone, so nothing here touches it in that case.
        if (m_printer.Print(*this, m_page))
            accept();
    });
    auto* setUp = new QPushButton("ページ設定(&U)...");
    connect(setUp, &QPushButton::clicked, this, [this] {
        if (m_printer.SetUpPage(*this))
            LayOut();
    });
    auto* zoom = new QComboBox;
    for (const auto& choice : kZooms)
        zoom->addItem(choice.text);
    // Connected after the items are added, because adding the first one already changes the
    // current index.
    connect(zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_sheets->setZoomMode(kZooms[index].mode);
        m_sheets->setZoomFactor(kZooms[index].factor);
    });
    auto* close = new QPushButton("閉じる(&C)");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{print, setUp, zoom, m_summary})
        row->addWidget(control);
    row->addStretch();
    row->addWidget(close);
    return row;
}

void PrintPreviewDialog::LayOut()
{
    m_summary->setText("準備しています...");
    // If the paper changes while layout 1 is under way, the counter goes to 2: answer 1 is dropped
    // when it comes, and answer 2 is shown.
    const int layout = ++m_layouts;
    m_waiting = true;
    m_page.MakePdf(m_printer.Paper(), {}, FromEventLoop<QByteArray>(*this, [this, layout](const QByteArray& pdf) {
                       if (layout != m_layouts)
                           return;
                       m_waiting = false;
                       // The document reads from the buffer, so it is closed first, and the buffer
                       // takes new data only while it is closed. The buffer then has to stay open
                       // and unchanged for as long as the document is shown.
                       m_document.close();
                       m_pdf.close();
                       m_pdf.setData(pdf);
                       m_pdf.open(QIODevice::ReadOnly);
                       m_document.load(&m_pdf);
                       // An empty or unreadable answer leaves the document without pages.
                       const int count = m_document.pageCount();
                       m_summary->setText(count > 0 ? QString("全 %1 ページ").arg(count)
                                                    : "このページはプレビューできません。");
                   }));
}
