#include "engine_fixture.h"

class SwitchesTest : public QObject, EngineFixture {
    Q_OBJECT

    QStringList RequestsOf(RecordingView& view, const QString& page, const QStringList& expected)
    {
        m_server->ClearRequests();
        view.Load(page);
        QStringList seen;
        const auto complete = [&] {
            seen.clear();
            for (const PageRequest& request : m_server->Requests())
                seen << request.path;
            seen.removeAll("/a");
            seen.removeDuplicates();
            seen.sort();
            return seen.size() >= expected.size();
        };
        return WaitUntil(complete) ? seen : seen << "(no more)";
    }

private slots:
    void init() { Reset(); }

    void ASwitchActsOnItsOwnTab_data()
    {
        QTest::addColumn<Download>("toggled");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("images") << Download::Images << QStringList{"/back.svg", "/image.svg"};
        QTest::newRow("videos") << Download::Videos << QStringList{"/video.webm"};
        QTest::newRow("sounds") << Download::Sounds << QStringList{"/sound.wav"};
        QTest::newRow("scripts") << Download::NoScripts << QStringList{"/ran"};
        QTest::newRow("java") << Download::NoJava << QStringList{"/applet.jar"};
        QTest::newRow("run objects") << Download::NoActiveXRun << QStringList{"/document.pdf", "/object"};
        QTest::newRow("load objects") << Download::NoActiveXDownload << QStringList{"/document.pdf", "/object"};
    }

    void ASwitchActsOnItsOwnTab()
    {
        QFETCH(Download, toggled);
        QFETCH(QStringList, missing);
        const QString page =
            m_server->Serve("/a", "<body background=/back.svg><img src=/image.svg><video src=/video.webm></video>"
                                  "<audio src=/sound.wav></audio><script>fetch('/ran')</script>"
                                  "<object data=/object></object><object type=text/html data=/applet.jar></object>"
                                  "<embed type=application/pdf src=/document.pdf>");
        const QStringList all = {"/applet.jar", "/back.svg", "/document.pdf", "/image.svg",
                                 "/object",     "/ran",      "/sound.wav",    "/video.webm"};
        QStringList allowed = all;
        allowed.removeIf([&](const QString& path) { return missing.contains(path); });

        RecordingView other(m_manager);
        m_view->SetDownloadFlags(kMultimediaFlags ^ toggled);
        QCOMPARE(RequestsOf(*m_view, page, allowed), allowed);
        QCOMPARE(RequestsOf(other, page, all), all);
        m_view->SetDownloadFlags(kMultimediaFlags);
        QCOMPARE(RequestsOf(*m_view, page, all), all);
    }

    void VideoFromAScriptIsStoppedToo()
    {
        const QString page =
            m_server->Serve("/a", "<video muted onplay='document.title = paused'></video><canvas></canvas><script>"
                                  "const [video, canvas] = document.body.children;"
                                  "video.srcObject = canvas.captureStream(); video.play()</script>");
        m_view->Navigate(page);
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "false");
        m_view->SetDownloadFlags(Download::Images);
        m_view->Refresh();
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "true");
    }

    void SoundIsMutedAtOnce()
    {
        QVERIFY(m_view->Load(m_server->Serve("/a", "a")));
        const QObject& page = *m_manager.children().last();
        QCOMPARE(page.property("audioMuted"), false);
        m_view->SetDownloadFlags(Download::Images);
        QCOMPARE(page.property("audioMuted"), true);
    }

    void ASilentTabShowsNoDialog()
    {
        const ModalOperator user({});
        m_view->SetDownloadFlags(Download::Silent);
        QVERIFY(m_view->Load(
            m_server->Serve("/a", "<script>alert(1); document.title = [confirm(2), prompt(3)] + '.'</script>")));
        QCOMPARE(m_view->GetLocationName(), "false,.");
        QVERIFY(!m_view->Load(
            m_server->ServeResponse("/b", {.status = 401, .headers = {"WWW-Authenticate: Basic realm=x"}})));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(SwitchesTest)
#include "switches_test.moc"
