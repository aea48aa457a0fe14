// Printing pages. The printer and its paper are shared by all tabs and kept until the program ends.
#pragma once

#include <QPrinter>

class CHtmlControlSite;

// The engine lays a page out as a PDF document; that is what is previewed and sent to the printer.
class PagePrinter {
public:
    PagePrinter();

    // Each shows its dialog over `parent`. `page` must live as long as `parent` does. They answer whether the user
    // went ahead; after false, `parent` may be gone.
    bool SetUpPage(QWidget& parent);
    bool SetUpPrinter(QWidget& parent);
    bool Print(QWidget& parent, CHtmlControlSite& page);

    QPageLayout Paper() const { return m_printer.pageLayout(); }

private:
    bool Output(const QByteArray& pdf);

    QPrinter m_printer{QPrinter::HighResolution};
};
