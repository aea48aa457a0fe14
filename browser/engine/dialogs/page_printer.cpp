#include "browser/engine/dialogs/page_printer.h"

#include "base/files.h"
#include "base/message_boxes.h"
#include "browser/engine/dialogs/dialog_tools.h"

#include "browser/engine/html_control_site.h"
#include "kit/widget_message_boxes.h"

#include <QBuffer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPushButton>

#include <memory>

namespace {

constexpr qreal kMarginMillimetres = 15;
constexpr qreal kPixelsPerPoint = 300.0 / 72;

bool PaintPages(QByteArray pdf, QPrinter& printer)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document(nullptr);
    document.load(&buffer);
    QPainter painter;
    if (document.pageCount() == 0 || !painter.begin(&printer))
        return false;

    // The document has its margins already, and the painter's origin lies inside the printer's.
    const QPageLayout layout = printer.pageLayout();
    const QRect paper =
        layout.fullRectPixels(printer.resolution()).translated(-layout.paintRectPixels(printer.resolution()).topLeft());
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    for (int sheet = 0; sheet < copies * document.pageCount(); ++sheet) {
        if (sheet > 0 && !printer.newPage())
            return false;
        const int page = sheet % document.pageCount();
        painter.drawImage(paper, document.render(page, (document.pagePointSize(page) * kPixelsPerPoint).toSize()));
    }
    return painter.end();
}

void ReportEnded()
{
    ReportFailure(CurrentDialogParent(), "ページを表示するプロセスが終了したため、印刷できません。");
}

}  // namespace

PagePrinter::PagePrinter()
{
    m_printer.setPageMargins(QMarginsF() + kMarginMillimetres, QPageLayout::Millimeter);
}

bool PagePrinter::SetUpPage(QWidget& parent)
{
    return ScopedDialog<QPageSetupDialog>(&m_printer, &parent).Run();
}

bool PagePrinter::SetUpPrinter(QWidget& parent)
{
    ScopedDialog<QPrintDialog> dialog(&m_printer, &parent);
    dialog->setWindowTitle("プリンタの設定");
    // Accepting it prints nothing. The system's own dialog, where there is one, has no such box.
    if (const auto* buttons = dialog->findChild<QDialogButtonBox*>())
        buttons->button(QDialogButtonBox::Ok)->setText("OK");
    return dialog.Run();
}

bool PagePrinter::Print(QWidget& parent, CHtmlControlSite& page)
{
    m_printer.setDocName(page.LocationName());
    ScopedDialog<QPrintDialog> dialog(&m_printer, &parent);
    // The engine never answers for a page whose renderer has ended, so the print ends with the renderer, the dialog
    // too while the user is still in it, and an answer that comes after all is not taken. Whichever comes first
    // undoes the connection.
    const auto waiting = std::make_shared<QMetaObject::Connection>();
    const auto ended = std::make_shared<bool>(false);
    *waiting = QObject::connect(&page, &QWebEnginePage::renderProcessTerminated, &page,
                                [waiting, ended, choosing = QPointer<QPrintDialog>(&*dialog)] {
                                    if (!QObject::disconnect(*waiting))
                                        return;
                                    *ended = true;
                                    if (choosing)
                                        choosing->reject();
                                    else
                                        ReportEnded();
                                });
    if (!dialog.Run()) {
        if (*ended)
            ReportEnded();
        else
            QObject::disconnect(*waiting);
        return false;
    }
    const QPageRanges ranges = m_printer.printRange() == QPrinter::PageRange ? m_printer.pageRanges() : QPageRanges();
    page.MakePdf(m_printer.pageLayout(), ranges, [this, waiting](const QByteArray& pdf) {
        if (QObject::disconnect(*waiting) && (pdf.isEmpty() || !Output(pdf)))
            ReportFailure(CurrentDialogParent(), "ページを印刷できませんでした。");
    });
    return true;
}

bool PagePrinter::Output(const QByteArray& pdf)
{
    if (const QString file = m_printer.outputFileName(); !file.isEmpty())
        return ReplaceWholeFile(file, pdf);
    WidgetMessageBoxes messages;
    const WaitCursor waitCursor(messages);
    return PaintPages(pdf, m_printer);
}
