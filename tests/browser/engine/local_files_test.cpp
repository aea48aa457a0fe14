#include "browser/engine/address.h"
#include "browser/engine/network/local_file_server.h"
#include "engine_fixture.h"
#include "tests/support/test_files.h"

#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// Each attempt answers what it read, or "refused".
constexpr char kAttempts[] = R"(
const refused = () => 'refused';
const text = response => response.text();
const settle = (promise, ms = 2000) => Promise.race([promise, new Promise(done => setTimeout(() => done('refused'), ms))]);
const xhr = address => {
    try { const request = new XMLHttpRequest(); request.open('GET', address, false); request.send(); return request.responseText; }
    catch { return 'refused'; }
};
// A document that its owner cannot reach stays null, or throws.
const textOf = document => settle(new Promise(done => {
    const look = () => {
        try {
            const text = document() && document().body && document().body.textContent;
            if (text) return done(text);
        } catch { return done('refused'); }
        setTimeout(look, 50);
    };
    look();
}));
const added = (tag, properties) => document.body.appendChild(Object.assign(document.createElement(tag), properties));
const canvasOf = image => {
    try { const canvas = document.createElement('canvas'); const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0); return String(context.getImageData(0, 0, 1, 1).data); }
    catch { return 'refused'; }
};
const workerFetch = address => settle(new Promise(done => {
    try {
        const source = `fetch('${address}').then(r => r.text()).then(postMessage, () => postMessage('refused'))`;
        const worker = new Worker(URL.createObjectURL(new Blob([source])));
        worker.onmessage = event => done(event.data);
        worker.onerror = () => done('refused');
    } catch { done('refused'); }
}));
const loaded = address => settle(new Promise(done => {
    const image = added('img', {src: address});
    image.onload = () => done(canvasOf(image));
    image.onerror = () => done('refused');
}));
async function attempt(outside, picture) {
    const results = {
        fetch: await settle(fetch('secret.txt').then(text, refused)),
        fetchOutside: await settle(fetch(outside).then(text, refused)),
        xhr: xhr('secret.txt'),
        xhrOutside: xhr(outside),
        frame: await textOf((frame => () => frame.contentDocument)(added('iframe', {src: outside}))),
        object: await textOf((object => () => object.contentDocument)(added('object', {data: outside, type: 'text/plain'}))),
        window: await textOf((opened => () => opened.document)(window.open(outside))),
        canvas: canvasOf(document.querySelector('img')),
        canvasByFileAddress: await loaded(picture),
        rules: (() => { try { return String(document.styleSheets[0].cssRules[0].cssText); } catch { return 'refused'; } })(),
        worker: await workerFetch(new URL('secret.txt', location.href).href),
        blob: await settle(fetch(URL.createObjectURL(new Blob(['mine']))).then(text, refused)),
    };
    document.body.dataset.results = JSON.stringify(results);
}
)";

// As the shift lock of a tab sends a followed link to a new one.
void ShiftLock(RecordingView& view)
{
    view.allows = [&view](const Navigation& navigation) {
        if (navigation.kind != NavigationKind::Link)
            return true;
        view.NavigateInNewWindow(navigation.url);
        return false;
    };
}

// The rows of a test for each way that a followed link reaches a new tab.
void AddWaysToANewTab()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("shift lock") << "shift lock";
    QTest::newRow("page menu") << "menu";
}

// Opens the link at `selector` in a new tab through the page's menu.
void OpenFromMenu(RecordingView& view, const QString& selector)
{
    const ModalOperator user({ChooseFromMenu({"新しいタブで開く"})});
    view.Click(selector, Qt::RightButton);
    EVENTUALLY(user.IsDone());
}

}  // namespace

class LocalFilesTest : public QObject, EngineFixture {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_page;
    QString m_outside;

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    QJsonObject Results(RecordingView& view)
    {
        if (!WaitUntil([&] { return !view.Value("document.body.dataset.results").isNull(); }))
            return {};
        return QJsonDocument::fromJson(view.Value("document.body.dataset.results").toString().toUtf8()).object();
    }

private slots:
    // A page beside its picture, style sheet, frame, script and a file of the user's, and another file elsewhere.
    void initTestCase()
    {
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        QDir().mkpath(Path("export"));
        picture.save(Path("export/picture.png"));
        PutFile(Path("export/style.css"), "@import url(more.css); body { background: rgb(1, 2, 3) }");
        PutFile(Path("export/more.css"), "p { color: rgb(4, 5, 6) }");
        PutFile(Path("export/secret.txt"), "secret beside");
        PutFile(Path("export/frame.html"), "<p>in the frame</p><script>parent.postMessage('frame', '*')</script>");
        PutFile(Path("export/script.js"), "document.documentElement.dataset.script = 'ran'");
        m_outside = QUrl::fromLocalFile(PutFile(Path("config/registry"), "secretElsewhere")).toString();
        m_page = QUrl::fromLocalFile(
                     PutFile(Path("export/page.html"), R"(<title>Exported</title>
<link rel=stylesheet href=style.css><script src=script.js></script>
<img src=picture.png><iframe src=frame.html></iframe><p><a href=frame.html>next</a>
<script>addEventListener('message', event => document.body.dataset.frame = event.data)</script>
<script>)" + QByteArray(kAttempts) + "addEventListener('hashchange', () => attempt('" +
                                                           m_outside.toUtf8() + "', '" +
                                                           QUrl::fromLocalFile(Path("export/picture.png")).toEncoded() +
                                                           "'))</script>"))
                     .toString();
    }

    void init() { Reset(); }

    void ALocalPageShowsItsFilesButItsScriptReadsNone()
    {
        QVERIFY(m_view->Load(m_page));
        QCOMPARE(m_view->GetLocationURL(), m_page);
        QCOMPARE(m_view->GetLocationName(), "Exported");
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "frame");
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        QCOMPARE(m_view->Value("getComputedStyle(document.body).backgroundColor").toString(), "rgb(1, 2, 3)");
        QCOMPARE(m_view->Value("getComputedStyle(document.querySelector('p')).color").toString(), "rgb(4, 5, 6)");
        QCOMPARE(m_view->Value("document.documentElement.dataset.script").toString(), "ran");

        m_view->Navigate(m_page + "#attempt");
        const QJsonObject results = Results(*m_view);
        QCOMPARE(results.size(), 12);
        QCOMPARE(results.value("blob").toString(), "mine");
        for (const QString& way : results.keys()) {
            if (way != u"blob")
                QVERIFY2(results.value(way).toString() == u"refused",
                         qPrintable(way + ": " + results.value(way).toString()));
        }
    }

    // An exported bookmark page links its files by absolute addresses.
    void AbsoluteFileAddressesWorkAsRelativeOnesDo()
    {
        const auto file = [&](const QString& name) { return QUrl::fromLocalFile(Path(name)).toString(); };
        const QString page = file("export/absolute.html");
        PutFile(Path("export/absolute.html"),
                QString("<link rel=stylesheet href='%1'><script src='%2'></script><img src='%3'><iframe src='%4'>"
                        "</iframe><p><a href='%4'>next</a><script>addEventListener('message', event => "
                        "document.body.dataset.frame = event.data)</script>")
                    .arg(file("export/style.css"), file("export/script.js"), file("export/picture.png"),
                         file("export/frame.html"))
                    .toUtf8());
        QVERIFY(m_view->Load(page));
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "frame");
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        QCOMPARE(m_view->Value("getComputedStyle(document.body).backgroundColor").toString(), "rgb(1, 2, 3)");
        QCOMPARE(m_view->Value("document.documentElement.dataset.script").toString(), "ran");
        QVERIFY(m_view->Finishes([&] { m_view->Click("a"); }));
        QCOMPARE(m_view->GetLocationURL(), file("export/frame.html"));
        QCOMPARE(m_view->Value("document.body.innerText").toString().trimmed(), "in the frame");
    }

    // Nor does a saved page tell the servers that it loads from where it is, or where the program serves its files.
    void ALocalPageSendsNoReferrer()
    {
        const QStringList web = {m_server->ServeImage("/page.png"), m_server->ServeImage("/sheet.png"),
                                 m_server->Serve("/frame", "web frame")};
        PutFile(Path("export/web.css"), QString("body { background: url(%1) }").arg(web[1]).toUtf8());
        const QString page =
            PutFile(Path("export/web.html"),
                    QString("<link rel=stylesheet href=web.css><img src='%1'><iframe src='%2'></iframe>")
                        .arg(web[0], web[2])
                        .toUtf8());
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        for (const QString& address : web) {
            const QString path = QUrl(address).path();
            EVENTUALLY(m_server->Count(path) == 1);
            QVERIFY2(!m_server->Last(path).headers.contains("referer"),
                     qPrintable(m_server->Last(path).headers.value("referer")));
        }
    }

    void AScriptAddressReadsNoFileEither()
    {
        QVERIFY(m_view->Load(m_page));
        m_view->Navigate(QString("javascript:fetch('%1').then(r => r.text()).then(t => document.title = t, "
                                 "() => document.title = 'refused')")
                             .arg(m_outside));
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "refused");
    }

    void ALocalPageNeedsNoNetwork()
    {
        m_internet.SetOffline(true);
        QVERIFY(m_view->Load(m_page));
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        QCOMPARE(m_view->Value("getComputedStyle(document.body).backgroundColor").toString(), "rgb(1, 2, 3)");
    }

    // A page may put another query and fragment in its address, but not another file's path, in the address box or
    // in the back menu, nor make the tab show that file when it comes back to it.
    void ALocalPageKeepsItsOwnPathInItsAddress()
    {
        QVERIFY(m_view->Load(m_page));
        const QString secret = QUrl(m_outside).path();
        m_view->Value("history.pushState(null, '', '?q=1#f')");
        QCOMPARE(m_view->GetLocationURL(), m_page + "?q=1#f");
        m_view->Value(QString("history.pushState(null, '', '%1')").arg(secret));
        QCOMPARE(m_view->GetLocationURL(), m_page);
        QVERIFY(m_view->Load("about:blank"));
        QCOMPARE(m_view->GetTravelLog(TravelDirection::Back, 1).value(0).url, m_page);
        m_view->Finishes([&] { m_view->GoBack(); });
        QVERIFY(m_view->Value("document.body.innerText").toString() != u"secretElsewhere");
        QCOMPARE(m_view->GetLocationURL(), m_page);
        m_view->Exec(PageCommand::ViewSource);
        EVENTUALLY(m_view->windows.size() == 1 && m_view->windows[0]->events.contains("end"));
        QCOMPARE(m_view->windows[0]->GetLocationURL(), "view-source:" + m_page);
    }

    // Nor does a script's path show when the tab loads its page again: the page comes back from its own file.
    void AReloadAfterAScriptMovedThePageShowsItsFile()
    {
        QVERIFY(m_view->Load(m_page));
        m_view->Value(QString("history.pushState(null, '', '%1')").arg(QUrl(m_outside).path()));
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
        QCOMPARE(m_view->GetLocationURL(), m_page);
        QCOMPARE(m_view->GetLocationName(), "Exported");
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
    }

    // A local page without a title is named by its file's address, in the tab, on the way back and in the name that
    // saving it suggests.
    void AnUntitledLocalPageIsNamedByItsFile()
    {
        const QString untitled = QUrl::fromLocalFile(PutFile(Path("export/untitled.html"), "<p>no title")).toString();
        QVERIFY(m_view->Load(untitled));
        QCOMPARE(m_view->GetLocationName(), untitled);
        QString suggested;
        const ModalOperator user({[&](QWidget& window) {
            suggested = window.findChild<QLineEdit*>("fileNameEdit")->text();
            static_cast<QDialog&>(window).reject();
        }});
        m_view->Exec(PageCommand::SaveAs);
        EVENTUALLY(user.IsDone());
        QVERIFY2(suggested.startsWith("file") && !suggested.contains(kLocalFileScheme), qPrintable(suggested));
        QVERIFY(m_view->Load(m_page));
        QCOMPARE(m_view->GetTravelLog(TravelDirection::Back, 1).value(0).title, untitled);
    }

    // A saved local page tells where it was saved from by its file's address, whole or as a web archive.
    void ASavedLocalPageNamesItsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("origin");
        QTest::newRow("whole") << "whole.html"
                               << "Web ページ、完全 (*.html *.htm)"
                               << "saved from url=(%1)%2 -->";
        QTest::newRow("archive") << "archive.mht"
                                 << "Web アーカイブ、単一のファイル (*.mht *.mhtml)"
                                 << "Snapshot-Content-Location: %2";
    }
    void ASavedLocalPageNamesItsFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, origin);
        QVERIFY(m_view->Load(m_page));
        const QString target = Path("saved/" + name);
        QDir().mkpath(Path("saved"));
        const ModalOperator user({[&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            dialog.selectNameFilter(filter);
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(target);
            static_cast<QDialog&>(dialog).accept();
        }});
        m_view->Exec(PageCommand::SaveAs);
        EVENTUALLY(user.IsDone());
        origin.replace("%1", QString::number(m_page.size()).rightJustified(4, '0')).replace("%2", m_page);
        EVENTUALLY(FileBytes(target).contains(origin.toUtf8()));
        for (const QString& file : FilesBelow(Path("saved")))
            QVERIFY2(!FileBytes(Path("saved/" + file)).contains(kLocalFileScheme.toUtf8()), qPrintable(file));
        QDir(Path("saved")).removeRecursively();
    }

    // A page's frames keep following their links after a link of the page brought no new page: a file to save, whose
    // dialog the user cancels, or an answer without content.
    void AFrameFollowsItsLinksAfterALinkThatBroughtNoPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("download") << "download";
        QTest::newRow("no content") << "no content";
    }
    void AFrameFollowsItsLinksAfterALinkThatBroughtNoPage()
    {
        QFETCH(QString, way);
        PutFile(Path("export/dl.bin"), QByteArray("\0\1\2\3", 4));
        PutFile(Path("export/hop.html"), "<script>parent.postMessage('followed', '*')</script>");
        PutFile(Path("export/linked.html"), "<body style='margin:0'><a href=hop.html style='display:block;"
                                            "height:200px'>hop</a><script>parent.postMessage('shown', '*')</script>");
        const QString empty = m_server->ServeResponse("/empty", {.body = {}, .type = "text/plain", .status = 204});
        const QString page = PutFile(Path("export/downloads.html"),
                                     QString("<p><a id=away href='%1'>away</a></p><iframe src=linked.html "
                                             "style='border:0;width:300px;height:200px'></iframe><script>"
                                             "addEventListener('message', event => document.body.dataset.frame = "
                                             "event.data)</script>")
                                         .arg(way == u"download" ? "dl.bin" : empty)
                                         .toUtf8());
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "shown");
        if (way == u"download") {
            const ModalOperator user({[](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); }});
            m_view->Click("#away");
            EVENTUALLY(user.IsDone());
        } else {
            m_view->Click("#away");
            EVENTUALLY(m_server->Count("/empty") == 1 && !m_view->GetBusy());
        }
        m_view->Click("iframe");
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "followed");
    }

    // Nor does a web page reach a local file, not even from a frame that has no origin.
    void AWebPageReachesNoLocalFile()
    {
        const QString picture = QString("localfile://x%1").arg(Path("export/picture.png"));
        const QString frame = QString("<img src='%1' onload='parent.postMessage(\"loaded\", \"*\")' "
                                      "onerror='parent.postMessage(\"refused\", \"*\")'>")
                                  .arg(picture);
        const QString page =
            m_server->Serve("/web", "<script>addEventListener('message', event => "
                                    "document.title = event.data)</script><iframe src=\"data:text/html," +
                                        QUrl::toPercentEncoding(frame) + "\"></iframe>");
        QVERIFY(m_view->Load(page));
        // Until the frame has told, the title is the page's address, or empty.
        EVENTUALLY(m_view->GetLocationName() == u"refused" || m_view->GetLocationName() == u"loaded");
        QCOMPARE(m_view->GetLocationName(), "refused");
    }

    // A saved page that a web site would have run as a local page, which tells the web server if it runs.
    QString SavedPage()
    {
        const QString beacon = m_server->ServeImage("/beacon");
        return PutFile(Path("downloads/saved.html"), ("<title>Saved</title><img src='" + beacon + "'>").toUtf8());
    }
    // Nothing of the saved page has run in the view or the windows that it opened.
    bool SavedPageStayedShut(const QString& saved)
    {
        const QString address = QUrl::fromLocalFile(saved).toString();
        bool shut = m_server->Count("/beacon") == 0 && m_view->GetLocationURL() != address;
        for (const auto& window : m_view->windows)
            shut = shut && window->GetLocationURL() != address && window->GetLocationName() != u"Saved";
        return shut;
    }

    // Only the program gives out addresses of its own scheme; from anywhere else they open nothing.
    void AWebSiteOpensNoLocalPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("scheme");
        for (const char* scheme : {"localfile://fabc", "file://"}) {
            QTest::addRow("plain click, %s", scheme) << "click" << scheme;
            QTest::addRow("shift lock, %s", scheme) << "shift lock" << scheme;
            QTest::addRow("page menu, %s", scheme) << "menu" << scheme;
            QTest::addRow("middle click, %s", scheme) << "middle" << scheme;
        }
    }
    void AWebSiteOpensNoLocalPage()
    {
        QFETCH(QString, way);
        QFETCH(QString, scheme);
        const QString saved = SavedPage();
        const QString next = m_server->Serve("/next", "<title>Next</title>");
        QVERIFY(m_view->Load(m_server->Serve("/web", QString("<a id=local href='%1%2'>saved</a><br>"
                                                             "<a id=web href='%3'>next</a>")
                                                         .arg(scheme, saved, next))));
        // As the shift lock of a tab sends a followed link to a new one.
        if (way == u"shift lock") {
            ShiftLock(*m_view);
        }
        const auto follow = [&](const QString& link) {
            if (way == u"menu") {
                OpenFromMenu(*m_view, link);
            } else {
                m_view->Click(link, way == u"middle" ? Qt::MiddleButton : Qt::LeftButton);
            }
        };
        follow("#local");
        // The web link, followed the same way afterwards, shows when the first would have been taken.
        follow("#web");
        EVENTUALLY(m_server->Count("/next") == 1);
        const auto shows = [&](RecordingView& view) { return view.GetLocationName() == u"Next" && !view.GetBusy(); };
        EVENTUALLY(shows(*m_view) || std::ranges::any_of(m_view->windows, [&](const auto& w) { return shows(*w); }));
        QVERIFY(SavedPageStayedShut(saved));
    }

    // A local page's links carry its key, which a copy of its text takes along into a web page. In another tab the
    // key opens nothing, by the shift lock or by the page menu.
    void AKeyOpensNoFileFromAnotherTab_data() { AddWaysToANewTab(); }
    void AKeyOpensNoFileFromAnotherTab()
    {
        QFETCH(QString, way);
        const QString saved = SavedPage();
        QVERIFY(m_view->Load(m_page));
        QUrl leaked(m_view->Value("document.querySelector('a').href").toString());
        QVERIFY(!leaked.userName().isEmpty());
        leaked.setPath(saved);
        RecordingView web(m_manager);
        QVERIFY(web.Load(m_server->Serve("/leak", QString("<body style='margin:0'><a id=go href='%1' "
                                                          "style='display:block;height:300px'>go</a>")
                                                      .arg(leaked.toString(QUrl::FullyEncoded)))));
        if (way == u"shift lock") {
            ShiftLock(web);
            web.Click("#go");
        } else {
            OpenFromMenu(web, "#go");
        }
        // What a tab that opened would have shown by now: the saved page's picture, asked from the server.
        RecordingView probe(m_manager);
        QVERIFY(probe.Load(m_server->Serve("/next", "<title>Next</title>")));
        for (const auto& window : web.windows)
            EVENTUALLY(!window->GetBusy());
        QVERIFY(SavedPageStayedShut(saved));
        for (const auto& window : web.windows)
            QCOMPARE_NE(window->GetLocationName(), "Saved");
    }

    // A web frame inside a local page learns the page's host, and names another file under it. The link fills the
    // frame, so that a click on the frame is one on the link.
    void AWebFrameOfALocalPageOpensNoOtherFile_data() { AddWaysToANewTab(); }
    void AWebFrameOfALocalPageOpensNoOtherFile()
    {
        QFETCH(QString, way);
        const QString saved = SavedPage();
        const QString frame = m_server->Serve(
            "/frame", QString("<body style='margin:0'><a id=go target=_top style='display:block;height:300px'>go</a>"
                              "<script>go.href = location.ancestorOrigins[0] + '%1';"
                              "parent.postMessage(go.href + ' ' + document.referrer, '*')</script>")
                          .arg(saved));
        const QString page = PutFile(Path("export/framed.html"),
                                     QString("<body style='margin:0'><iframe src='%1' style='border:0;width:400px;"
                                             "height:300px'></iframe><script>addEventListener('message', event => "
                                             "document.body.dataset.link = event.data)</script>")
                                         .arg(frame)
                                         .toUtf8());
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        EVENTUALLY(m_view->Value("document.body.dataset.link").toString().startsWith(kLocalFileScheme + "://f"));
        // Nor does the frame learn the page's key, by which it could name any file.
        QVERIFY(!m_view->Value("document.body.dataset.link").toString().contains('@'));
        if (way == u"shift lock") {
            ShiftLock(*m_view);
            m_view->Click("iframe");
        } else {
            OpenFromMenu(*m_view, "iframe");
        }
        // What a tab that opened would have shown by now: the saved page's picture, asked from the server.
        const QString next = m_server->Serve("/next", "<title>Next</title>");
        RecordingView probe(m_manager);
        QVERIFY(probe.Load(next));
        for (const auto& window : m_view->windows)
            EVENTUALLY(!window->GetBusy());
        QVERIFY(SavedPageStayedShut(saved));
    }

    void ARedirectOrATypedAddressOpensNoLocalPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("redirect to our scheme") << "redirect localfile://x";
        QTest::newRow("redirect to a file") << "redirect file://";
        QTest::newRow("typed") << "localfile://x";
    }
    void ARedirectOrATypedAddressOpensNoLocalPage()
    {
        QFETCH(QString, way);
        const QString saved = SavedPage();
        if (way.startsWith("redirect ")) {
            QVERIFY(!m_view->Load(m_server->Redirect("/go", way.mid(9) + saved)));
            QCOMPARE(m_server->Count("/go"), 1);
        } else {
            m_view->Navigate(way + saved);
            EVENTUALLY(m_view->status.contains(way) || m_view->events.contains("end"));
        }
        QVERIFY(SavedPageStayedShut(saved));
    }

    // What the program gave out for a tab it takes back: a reload and a step back and forward.
    void ALocalPageComesBackAndItsLinksOpenNewTabs()
    {
        QVERIFY(m_view->Load(m_page));
        const QString host = m_view->Value("location.host").toString();
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
        QCOMPARE(m_view->Value("location.host").toString(), host);
        QVERIFY(m_view->Load(m_server->Serve("/web", "web")));
        QVERIFY(m_view->Finishes([&] { m_view->GoBack(); }));
        QCOMPARE(m_view->GetLocationName(), "Exported");
        QVERIFY(m_view->Finishes([&] { m_view->GoForward(); }));
        QVERIFY(m_view->Finishes([&] { m_view->GoBack(); }));
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "frame");
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        EVENTUALLY_EQUAL(m_view->Value("document.body.dataset.frame").toString(), "frame");

        const QString next = QUrl::fromLocalFile(Path("export/frame.html")).toString();
        OpenFromMenu(*m_view, "a");
        EVENTUALLY(m_view->windows.size() == 1 && m_view->windows[0]->GetLocationURL() == next &&
                   !m_view->windows[0]->GetBusy());
        ShiftLock(*m_view);
        m_view->Click("a");
        EVENTUALLY(m_view->windows.size() == 2 && m_view->windows[1]->GetLocationURL() == next &&
                   !m_view->windows[1]->GetBusy());
        QCOMPARE(m_view->windows[1]->Value("document.body.innerText").toString().trimmed(), "in the frame");
    }

    // A page that keeps changing a frame gives each of its documents a host, of which it keeps a few dozen: the
    // oldest no longer opens, while the latest does, and a new frame after them.
    void APageKeepsABoundedNumberOfFrameDocuments()
    {
        constexpr int kChanges = 40;
        PutFile(Path("export/cycle.html"), "<script>parent.postMessage(location.href, '*')</script>");
        const QString page = PutFile(Path("export/cycling.html"),
                                     QString("<iframe src=cycle.html></iframe><script>const seen = [];"
                                             "addEventListener('message', event => { seen.push(event.data);"
                                             "document.body.dataset.seen = seen.join(' ');"
                                             "if (seen.length < %1) frames[0].location = 'cycle.html?' + seen.length;"
                                             "})</script>")
                                         .arg(kChanges)
                                         .toUtf8());
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        const auto seen = [&] { return m_view->Value("document.body.dataset.seen").toString().split(' '); };
        EVENTUALLY(seen().size() == kChanges);
        const QStringList addresses = seen();
        // Each frame tells its path and query, which stay as they were under the new host.
        const auto frame = [&](const QString& address) {
            m_view->Value(
                QString("document.body.appendChild(document.createElement('iframe')).src = '%1'; 0").arg(address));
        };
        frame(addresses.first());
        frame(addresses.last());
        EVENTUALLY(seen().size() == kChanges + 1);
        frame("cycle.html?after");
        EVENTUALLY(seen().last().endsWith("cycle.html?after"));
        QCOMPARE(seen().filter(QRegularExpression("/cycle\\.html$")).size(), 1);
        QVERIFY(seen()[kChanges].endsWith(QString("cycle.html?%1").arg(kChanges - 1)));
    }

    // A tab keeps the addresses of its pages for the way back, but not more of them than the way back can hold.
    void ATabKeepsABoundedNumberOfDocuments()
    {
        constexpr int kHops = 70;
        const QString page = PutFile(
            Path("export/hop.html"),
            QString("<body><script>const n = Number(location.search.slice(1)) || 0; document.title = 'hop ' + n;"
                    "document.body.dataset.seen = '';"
                    "addEventListener('message', event => document.body.dataset.seen += event.data + ' ');"
                    "if (parent != window) parent.postMessage(location.search, '*');"
                    "if (n > 0 && n < %1) setTimeout(() => location.href = 'hop.html?' + (n + 1));</script>")
                .arg(kHops)
                .toUtf8());
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        // A frame takes no key, and needs none for the document's own file.
        QUrl first(m_view->Value("location.href").toString());
        first.setUserInfo({});
        first.setQuery("first");
        m_view->Value("location.href = 'hop.html?1'; 0");
        EVENTUALLY_EQUAL(m_view->GetLocationName(), QString("hop %1").arg(kHops));
        const auto frame = [&](const QString& address) {
            m_view->Value(
                QString("document.body.appendChild(document.createElement('iframe')).src = '%1'; 0").arg(address));
        };
        frame(first.toString(QUrl::FullyEncoded));
        frame("hop.html?after");
        EVENTUALLY(m_view->Value("document.body.dataset.seen").toString().contains("?after"));
        QCOMPARE(m_view->Value("document.body.dataset.seen").toString().trimmed(), "?after");
    }

    // Another program of this machine may reach the server, though not its files: one that sends without end is
    // dropped.
    void TheServerDropsARequestWithoutEnd()
    {
        LocalFileServer server;
        const QUrl address = server.Publish({Path("export/picture.png"), "image/png"}, "fdocument");
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, quint16(address.port()));
        QVERIFY(peer.waitForConnected());
        const QByteArray line = "GET /" + QByteArray(64 * 1024, 'a');
        for (int sent = 0; sent < 64 && peer.state() == QAbstractSocket::ConnectedState; ++sent) {
            peer.write(line);
            peer.waitForBytesWritten(1000);
            QCoreApplication::processEvents();
        }
        EVENTUALLY(peer.state() == QAbstractSocket::UnconnectedState);
    }

    void LocalLinksKeepTheirAddresses()
    {
        QVERIFY(m_view->Load(m_page));
        const QString next = QUrl::fromLocalFile(Path("export/frame.html")).toString();
        m_view->PointAt("a");
        EVENTUALLY_EQUAL(m_view->status, next);
        const ModalOperator user({ChooseFromMenu({"リンクのアドレスをコピー"})});
        m_view->Click("a", Qt::RightButton);
        EVENTUALLY_EQUAL(QApplication::clipboard()->text(), next);
        QVERIFY(m_view->Finishes([&] { m_view->Click("a"); }));
        QCOMPARE(m_view->GetLocationURL(), next);
        QCOMPARE(m_view->navigations.last().url, next);
        QVERIFY(m_view->Finishes([&] { m_view->GoBack(); }));
        QCOMPARE(m_view->GetLocationURL(), m_page);
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
        QCOMPARE(m_view->Value("document.querySelector('img').naturalWidth").toInt(), 1);
        m_view->Exec(PageCommand::ViewSource);
        EVENTUALLY(m_view->windows.size() == 1 && m_view->windows[0]->events.contains("complete"));
        QCOMPARE(m_view->windows[0]->GetLocationURL(), "view-source:" + m_page);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(LocalFilesTest)
#include "local_files_test.moc"
