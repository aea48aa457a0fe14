// Printing pages. The printer and its paper are shared by all tabs and kept until the program ends.
#pragma once

#include <QPrinter>

#include <functional>

class QWebEnginePage;

// The engine lays a page out as a PDF document; that is what is previewed and sent to the printer.
class PagePrinter {
public:
    PagePrinter();

    // Each shows its dialog over `parent`. `page` must live as long as `parent` does. They answer whether the user
    // went ahead; after false, `parent` may be gone.
    bool SetUpPage(QWidget& parent);
    bool SetUpPrinter(QWidget& parent);
    bool Print(QWidget& parent, QWebEnginePage& page);

    // `done` is called only while `context` lives, with nothing when the page cannot be laid out.
    void LayOut(QWebEnginePage& page, const QPageRanges& ranges, QObject& context,
                std::function<void(const QByteArray& pdf)> done);

private:
    bool Output(const QByteArray& pdf);

    QPrinter m_printer{QPrinter::HighResolution};
};
