#include "base/files.h"
#include "browser/engine/address.h"
#include "engine_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>

class NavigationTest : public QObject, EngineFixture {
    Q_OBJECT

    RecordingView& Window(size_t index = 0) { return *m_view->windows.at(index); }

private slots:
    void init() { Reset(); }

    void TypedTextBecomesAUrl()
    {
        const std::pair<QString, QString> cases[] = {
            {" example.test ", "http://example.test/"},
            {"localhost:8080/a?b", "http://localhost:8080/a?b"},
            {"https://example.test/a b", "https://example.test/a%20b"},
            {"/tmp/a#b.html", "file:///tmp/a%23b.html"},
            {R"(C:\a\b.html)", "file:///C:/a/b.html"},
            {"tel:110", "tel:110"},
            {"http:///", ""},
        };
        for (const auto& [typed, address] : cases)
            QCOMPARE(AddressOf(UrlFromAddress(typed)), address);
    }

    void EveryNavigationIsAskedOnceAndEnds()
    {
        QCOMPARE(m_view->GetReadyState(), ReadyState::Uninitialized);
        const QString page = m_server->Serve("/a", "<title>題名</title>");
        QTemporaryDir folder;
        const QString file = folder.filePath("local.html");
        QVERIFY(ReplaceWholeFile(file, "<title>local</title>"));
        const struct {
            QString address;
            bool completes;
            QString title;
        } cases[] = {
            {kBlankPage, true, kBlankPage},
            {page, true, "題名"},
            {page + "#part", true, "題名"},
            {page + "#part", true, "題名"},
            {m_server->ServeResponse("/nothing", {.status = 204}), false, "題名"},
            {m_server->Serve("/untitled", "text"), true, m_server->Url("/untitled")},
            {m_server->ServeResponse("/gone", {.body = "<title>gone</title>", .status = 404}), true, "gone"},
            {m_server->ServeResponse("/bodiless", {.status = 500}), false, {}},
            {"http://127.0.0.1:2/", false, {}},
            {file, true, "local"},
            {kBlankPage, true, kBlankPage},
        };
        for (const auto& [address, completes, title] : cases) {
            m_view->navigations.clear();
            QVERIFY2(m_view->Load(address) == completes, qPrintable(address));
            QCOMPARE(m_view->events.mid(0, 2), QStringList({"begin", "end"}));
            QVERIFY2(m_view->navigations.size() == 1, qPrintable(address));
            QCOMPARE(m_view->GetReadyState(), ReadyState::Complete);
            if (!title.isEmpty())
                QCOMPARE(m_view->GetLocationName(), title);
            // A move within the document is reported before the page has made it.
            if (address.contains('#'))
                QVERIFY(WaitUntil([this] { return m_view->Value("location.hash") == "#part"; }));
        }
    }

    void KindsAreToldApart_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<NavigationKind>("kind");
        QTest::addColumn<bool>("topLevel");
        QTest::newRow("link") << "<a id=go href=/b>link</a>" << NavigationKind::Link << true;
        QTest::newRow("form") << "<form method=post action=/b><button id=go>x</button></form>" << NavigationKind::Form
                              << true;
        QTest::newRow("script") << "<script>location = '/b'</script>" << NavigationKind::Redirect << true;
        QTest::newRow("server") << "<a id=go href=/moved>link</a>" << NavigationKind::Redirect << true;
        QTest::newRow("refresh") << "<meta http-equiv=refresh content='0;url=/b'>" << NavigationKind::Redirect << true;
        QTest::newRow("frame") << "<iframe src=/b></iframe>" << NavigationKind::Other << false;
        QTest::newRow("link into frame") << "<a id=go href=/b target=f>x</a><iframe name=f src=/c></iframe>"
                                         << NavigationKind::Link << false;
    }

    void KindsAreToldApart()
    {
        QFETCH(QString, html);
        const QString target = m_server->Serve("/b", "b");
        m_server->Serve("/c", "c");
        m_server->Redirect("/moved", "/b");
        m_view->Load(m_server->Serve("/a", html));
        if (html.contains("id=go"))
            m_view->Click("#go");
        EVENTUALLY_EQUAL(m_server->Count("/b"), 1);
        EVENTUALLY(!m_view->GetBusy());
        QCOMPARE(m_view->navigations.last().url, target);
        QTEST(m_view->navigations.last().kind, "kind");
        QTEST(m_view->navigations.last().topLevel, "topLevel");
    }

    void ARefusedLinkCanOpenElsewhere()
    {
        const QString page = m_server->Serve("/a", "<a href=/b>link</a>");
        m_server->Serve("/b", "b");
        QVERIFY(m_view->Load(page));
        m_view->events.clear();
        m_view->allows = [this](const Navigation& navigation) {
            if (!m_view->GetBusy())
                m_view->NavigateInNewWindow(navigation.url);
            return false;
        };
        m_view->Click("a");
        EVENTUALLY(m_view->windows.size() == 1 && Window().events.contains("complete"));
        QCOMPARE(m_server->Count("/b"), 1);
        QCOMPARE(m_server->Last("/b").headers["referer"], page.toUtf8());

        m_view->Navigate(m_server->Serve("/typed", "typed"));
        EVENTUALLY_EQUAL(m_server->Count("/typed"), 1);
        QVERIFY(!m_server->Last("/typed").headers.contains("referer"));
        QCOMPARE(m_view->events, QStringList());
        QCOMPARE(m_view->GetLocationURL(), page);
    }

    void ALocalPageCanLinkToTheWeb()
    {
        QTemporaryDir folder;
        QVERIFY(ReplaceWholeFile(folder.filePath("a.html"),
                                 "<a href=" + m_server->Serve("/b", "b").toUtf8() + ">link</a>"));
        QVERIFY(m_view->Load(folder.filePath("a.html")));
        QVERIFY(m_view->Finishes([&] { m_view->Click("a"); }));
        QVERIFY(m_view->Finishes([&] { m_view->GoBack(); }));
        m_view->Click("a", Qt::MiddleButton);
        EVENTUALLY_EQUAL(m_server->Count("/b"), 2);
    }

    void ALoadCanBeStoppedOrReplaced()
    {
        m_server->Hold("/slow");
        const QString page = m_server->Serve("/a", "<title>a</title>");
        m_view->Navigate(m_server->Url("/slow"));
        EVENTUALLY_EQUAL(m_server->Count("/slow"), 1);
        QVERIFY(!m_view->Finishes([&] { m_view->Stop(); }));
        m_view->Refresh();
        EVENTUALLY_EQUAL(m_server->Count("/slow"), 2);
        QVERIFY(m_view->Load(page));
        QCOMPARE(m_view->GetLocationName(), "a");
    }

    void TravelsByCallAndKey()
    {
        for (const QString name : {"a", "b", "c"})
            QVERIFY(m_view->Load(m_server->Serve('/' + name, "<title>" + name + "</title><p>text")));
        QCOMPARE(m_view->GetTravelLog(TravelDirection::Back, 10),
                 QList<PageLink>({{"b", m_server->Url("/b")}, {"a", m_server->Url("/a")}}));
        QVERIFY(m_view->Finishes([&] { m_view->GoBack(2); }));
        QVERIFY(!m_view->CanGoBack() && m_view->CanGoForward());
        QCOMPARE(m_view->GetTravelLog(TravelDirection::Forward, 1), QList<PageLink>({{"b", m_server->Url("/b")}}));

        m_view->Click("p");
        QVERIFY(m_view->Finishes([&] { QTest::keyClick(m_view->windowHandle(), Qt::Key_Right, Qt::AltModifier); }));
        QCOMPARE(m_view->GetLocationName(), "b");
        m_view->Click("p");
        m_server->ClearRequests();
        QVERIFY(m_view->Finishes([&] { QTest::keyClick(m_view->windowHandle(), Qt::Key_F5); }));
        QCOMPARE(m_server->Count("/b"), 1);
    }

    void ANewWindowKeepsItsOpenerAndCanClose()
    {
        m_server->Serve("/popup", "<script>opener.document.title = 'reached'</script><p onclick='window.close()'>x");
        QVERIFY(m_view->Load(m_server->Serve(
            "/a", "<p onclick='window.open(`/popup`)'>x</p><a href=/b>link</a>"
                  "<h1 onclick='window.open().document.title = `assigned title`'>x</h1>"
                  "<h2 onclick='window.open().document.write(`<title>written title</title>`)'>x</h2>")));
        m_view->Click("p");
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "reached");
        EVENTUALLY(Window().events.contains("complete"));
        QCOMPARE(Window().navigations.size(), 1);
        Window().Click("p");
        EVENTUALLY(Window().events.contains("closing"));

        for (const auto& [heading, title] : {std::pair{"h1", "assigned title"}, {"h2", "written title"}}) {
            const size_t index = m_view->windows.size();
            m_view->Click(heading);
            EVENTUALLY(m_view->windows.size() == index + 1 && !Window(index).GetBusy());
            EVENTUALLY_EQUAL(Window(index).GetLocationName(), title);
            QCOMPARE(Window(index).navigations.size(), 1);
        }

        m_server->Serve("/b", "b");
        m_view->Click("a", Qt::MiddleButton);
        EVENTUALLY(m_view->windows.size() == 4 && Window(3).events.contains("complete"));
        QCOMPARE(Window(3).navigations.size(), 1);
    }

    void ARefusedWindowLoadsNothing()
    {
        m_view->opensWindows = false;
        QVERIFY(m_view->Load(m_server->Serve(
            "/a", "<p onclick='document.title = String(window.open(`/popup`))'>x</p><a href=/b>b</a>")));
        m_view->Click("p");
        m_view->Finishes([&] { m_view->Click("a"); });
        QCOMPARE(m_server->Count("/popup"), 0);
    }

    void OnlyARegisteredWindowIsFoundByName()
    {
        m_server->Serve("/b", "b");
        for (const bool registered : {true, false}) {
            m_view = std::make_unique<RecordingView>(m_manager);
            m_view->registersWindows = registered;
            m_server->ClearRequests();
            QVERIFY(m_view->Load(m_server->Serve("/a", "<a href=/b target=named>link</a>")));
            m_view->Click("a");
            EVENTUALLY(m_view->windows.size() == 1 && Window().events.contains("complete"));
            QCOMPARE(Window().Value("name").toString(), registered ? "named" : "");
            m_view->Click("a");
            EVENTUALLY_EQUAL(m_server->Count("/b"), 2);
            QCOMPARE(m_view->windows.size(), registered ? 1 : 2);
        }
    }

    void TextSizeOutlastsANavigationAndStaysInItsTab()
    {
        const QString page = m_server->Serve("/a", "a");
        m_view->SetTextSize(TextSize::Largest);
        RecordingView other(m_manager);
        QVERIFY(m_view->Load(page) && other.Load(page));
        EVENTUALLY_EQUAL(m_view->Value("devicePixelRatio").toDouble(), 1.5);
        QVERIFY(m_view->Load(m_server->Url("/a", "other.test")));
        EVENTUALLY_EQUAL(m_view->Value("devicePixelRatio").toDouble(), 1.5);
        QCOMPARE(other.Value("devicePixelRatio").toDouble(), 1.0);
    }

    void APageThatNamesNoEncodingIsReadInTheOneItsBytesAreIn()
    {
        const QString text = "見出しと本文です。ページの文字コードは書かれていません。";
        const struct {
            const char* encoding;
            QByteArray body;
        } cases[] = {
            {"UTF-8", text.toUtf8()},
            {"Shift_JIS", QStringEncoder("Shift_JIS").encode(text)},
            {"EUC-JP", QStringEncoder("EUC-JP").encode(text)},
        };
        for (const auto& [encoding, body] : cases) {
            const QString page = m_server->ServeResponse(QString("/") + encoding, {"<p>" + body + "</p>", "text/html"});
            QVERIFY(m_view->Load(page));
            QCOMPARE(m_view->Value("document.characterSet").toString(), encoding);
            QCOMPARE(m_view->Value("document.body.innerText").toString(), text);
        }
    }

    void APdfFileShowsInTheTab()
    {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            QPainter(&writer).fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::red);
        }
        // It is no object of a page's, which the switches keep out.
        m_view->SetDownloadFlags(kMultimediaFlags | Download::NoActiveXRun | Download::NoActiveXDownload);
        const ModalOperator noDownload({});
        QVERIFY(m_view->Load(m_server->ServeResponse("/a.pdf", {pdf.data(), "application/pdf"})));
        QCOMPARE(m_view->GetLocationURL(), m_server->Url("/a.pdf"));
        // The viewer shows the page to the right of the pages' list.
        const auto shown = [&] {
            const QImage picture = m_view->grab().toImage();
            return picture.pixel(picture.width() * 3 / 4, picture.height() / 2) == qRgb(255, 0, 0);
        };
        EVENTUALLY(shown());
    }

    void TheUserAgentIsOursOrTheConfiguredOne()
    {
        // The page shows the agent that its server was sent, beside the one that its script sees.
        const QString page = m_server->Handle("/a", [](const PageRequest& request) {
            return PageResponse{"<pre id=a>" + QString(request.headers["user-agent"]).toHtmlEscaped().toUtf8() +
                                "</pre>"};
        });
        const auto sent = [&](const std::optional<QString>& configured) {
            m_manager.SetUserAgent(configured);
            m_view->Load(page);
            return QStringList{m_view->Value("document.getElementById('a').textContent").toString(),
                               m_view->Value("navigator.userAgent").toString()};
        };
        QCOMPARE(sent("Mine/1.0 (x"), QStringList(2, "Mine/1.0 (x"));
        QCOMPARE(sent(QString()).first(), "");
        // The engine's agent ends in its last product, which stays whole.
        const QStringList ours = sent(std::nullopt);
        QCOMPARE(ours[1], ours[0]);
        QVERIFY2(ours[0].startsWith("Mozilla/5.0 (") && ours[0].endsWith(" Safari/537.36 (Quillmere 0.99beta rc1)"),
                 qPrintable(ours[0]));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(NavigationTest)
#include "navigation_test.moc"
