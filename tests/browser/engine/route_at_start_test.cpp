#include "engine_fixture.h"
#include "tests/support/own_process.h"

// The user's own proxy is in force before the engine starts, which needs a program of its own to show.
class RouteAtStartTest : public QObject {
    Q_OBJECT

private slots:
    void TheUsersProxyHoldsUntilAnotherRouteIsChosen()
    {
        PageServer proxy, server;
        proxy.Serve("/a", "<title>proxy</title>");
        server.Serve("/a", "<title>direct</title>");
        ALONE_IN_PROCESS();
        qputenv("http_proxy", proxy.Url("/").toUtf8());
        platform::Registry registry;
        CInternetSettings internet(registry);
        const QDir portable(QDir::homePath() + "/portable");
        CHtmlOccManager manager(registry, internet, portable.path());
        RecordingView view(manager);

        QVERIFY(view.Load(server.Url("/a", "site.test")));
        QCOMPARE(view.GetLocationName(), "proxy");
        internet.SetProxy({});
        QVERIFY(view.Load(server.Url("/a", "site.test")));
        QCOMPARE(view.GetLocationName(), "direct");
        EVENTUALLY(QFile::exists(portable.filePath("engine/Cookies")) &&
                   QDir(portable.filePath("engine/cache")).exists());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(RouteAtStartTest)
#include "route_at_start_test.moc"
