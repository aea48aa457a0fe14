// The floor that Quillmere is measured against: an engine view in a tab widget for each address, and nothing else.
#include "platform/process.h"

#include <QApplication>
#include <QTabWidget>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    if (platform::IsRunningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QApplication application(argc, argv);
    QTabWidget tabs;
    for (const QString& address : QApplication::arguments().mid(1)) {
        auto* view = new QWebEngineView;
        view->load(address);
        tabs.addTab(view, "page");
    }
    tabs.resize(700, 550);
    tabs.show();
    return QApplication::exec();
}
