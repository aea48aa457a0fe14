#include "browser/engine/network/proxy_relay.h"
#include "browser/engine/network/relay_request.h"
#include "engine_fixture.h"
#include "loopback_peers.h"
#include "proxy_program.h"
#include "store/internet_settings.h"
#include "tests/support/own_process.h"

#include <QSslSocket>
#include <QTcpServer>

#include <numeric>

namespace {

// A server that sends a page in small pieces, one after another, and tells of each.
class SlowPage : public QObject {
public:
    static constexpr int kPieces = 50;

    explicit SlowPage(std::function<void(int)> sent) : m_sent(std::move(sent))
    {
        m_server.setProxy(QNetworkProxy::NoProxy);
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                m_asked += socket->readAll();
                if (m_asked.contains("\r\n\r\n") && !m_timer.isActive())
                    Start(socket);
            });
        });
    }

    quint16 Port() const { return m_server.serverPort(); }
    QString Url() const { return QString("http://%1:%2/slow").arg(kHost).arg(Port()); }
    const QByteArray& Asked() const { return m_asked; }

private:
    static QByteArray Piece(int i) { return QString("<p>%1</p>\n").arg(i, 4, 10, QChar('0')).toLatin1(); }

    void Start(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: " +
                      QByteArray::number(kPieces * Piece(0).size()) + "\r\n\r\n");
        connect(&m_timer, &QTimer::timeout, socket, [this, socket] {
            socket->write(Piece(m_count));
            m_sent(++m_count);
            if (m_count == kPieces)
                m_timer.stop();
        });
        m_timer.start(std::chrono::milliseconds(50));
    }

    std::function<void(int)> m_sent;
    QTcpServer m_server;
    QTimer m_timer;
    QByteArray m_asked;
    int m_count = 0;
};

quint16 RelayPort()
{
    return ProxyRelay::OfThisProcess()->Ports().value(0);
}

// The port of the relay that the engine's script gives a site, by its host and port as the address names them. A page
// can work it out as well as this: it depends on nothing but the name.
quint16 RelayPortFor(const QString& site)
{
    const QList<quint16>& ports = ProxyRelay::OfThisProcess()->Ports();
    int spread = 0;
    for (const QChar c : site)
        spread = (spread * 31 + c.unicode()) % 65521;
    return ports.value(spread % ports.size());
}

// A proxy that asks for a login, serves a page of its own to whoever gives the right one, and keeps the logins that
// it was sent.
class LoginProxy : public QObject {
public:
    LoginProxy(const QByteArray& user, const QByteArray& password)
        : m_login("Basic " + (user + ':' + password).toBase64())
    {
        m_server.setProxy(QNetworkProxy::NoProxy);
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                QByteArray& head = m_heads[socket];
                head += socket->readAll();
                if (!head.contains("\r\n\r\n"))
                    return;
                QByteArray login;
                for (const QByteArray& line : head.split('\n')) {
                    if (line.toLower().startsWith("proxy-authorization:"))
                        login = line.mid(line.indexOf(':') + 1).trimmed();
                }
                if (!login.isEmpty())
                    m_logins.insert(login);
                if (login == m_login) {
                    ++m_pages;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 4\r\n"
                                  "Connection: close\r\n\r\npage");
                } else {
                    socket->write("HTTP/1.1 407 Login\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
                                  "Content-Length: 0\r\nConnection: close\r\n\r\n");
                }
                m_heads.remove(socket);
                socket->disconnectFromHost();
            });
        });
    }

    QString Address() const { return "127.0.0.1:" + QString::number(m_server.serverPort()); }
    int Pages() const { return m_pages; }
    const QSet<QByteArray>& Logins() const { return m_logins; }

private:
    const QByteArray m_login;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
    QSet<QByteArray> m_logins;
    int m_pages = 0;
};

}  // namespace

class ProxyRelayTest : public QObject, EngineFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ALONE_IN_PROCESS();
        // No certificate made here could be trusted.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors");
    }

    void init() { Reset(); }

    // The engine keeps one login for the relay, which stands for every proxy: each proxy is sent only the login
    // typed in for it, and has it again after a switch away and back without asking the user.
    void EachProxyIsSentOnlyItsOwnLogin()
    {
        ProxyProgram first(ProxyProgram::HttpWithLogin);
        LoginProxy second("user", "other");
        m_server->Serve("/a", "page");
        const QString page = m_server->Url("/a", kHost);
        const auto loads = [&](const ProxySetting& setting, std::initializer_list<ModalOperator::Step> answers) {
            m_internet.SetProxy(setting);
            const ModalOperator user(answers);
            return m_view->Load(page) && user.IsDone();
        };
        QVERIFY(loads({first.Address()}, {LogInAs("user", "secret")}));
        EVENTUALLY(first.HasCarried(*m_server));
        QVERIFY(loads({second.Address()}, {LogInAs("user", "other")}));
        QVERIFY(second.Pages() == 1);
        QVERIFY(loads({first.Address()}, {}));
        QVERIFY(loads({second.Address()}, {}));
        QCOMPARE(second.Pages(), 2);
        // What the engine had for the first never reached the second.
        QCOMPARE(second.Logins(), QSet<QByteArray>({"Basic " + QByteArray("user:other").toBase64()}));
    }

    // A change of route applies to the connections made after it: a page that is coming goes on coming as it began.
    void APageUnderWayFinishesByItsRouteAcrossASwitch()
    {
        ProxyProgram first(ProxyProgram::Http), second(ProxyProgram::Http);
        m_internet.SetProxy({"http=" + first.Address(), "other.test"});
        QVERIFY(RelayPort() != 0);
        SlowPage page([&](int sent) {
            if (sent == SlowPage::kPieces / 3)
                m_internet.SetProxy({second.Address()});
        });
        QVERIFY(m_view->Load(page.Url()));
        QCOMPARE(m_view->Value("document.querySelectorAll('p').length").toInt(), SlowPage::kPieces);
        QVERIFY(first.HasCarriedTo(page.Port()));
        QVERIFY(!second.HasCarriedTo(page.Port()));
        m_server->Serve("/after", "after");
        QVERIFY(m_view->Load(m_server->Url("/after", kHost)));
        EVENTUALLY(second.HasCarried(*m_server));
        QVERIFY(!first.HasCarried(*m_server));
    }

    // Another user reaches the relay's port as this user's pages do, but is served nothing by it, however many
    // connections it holds; a request of this user's that the engine would never send is refused as well.
    void ServesOnlyThisUsersRequestsOfTheEngine()
    {
        if (geteuid() != 0)
            QSKIP("Only the superuser can be another user too");
        // Names that bypass the proxy are reached from this process.
        ProxyProgram proxy(ProxyProgram::Http);
        m_internet.SetProxy({proxy.Address(), kHost});
        const quint16 relay = RelayPort();
        QVERIFY(relay != 0);
        m_server->Serve("/secret", "secret");
        const QByteArray target = m_server->Url("/secret", kHost).toLatin1();
        const QByteArray get =
            "GET " + target + " HTTP/1.1\r\nHost: " + target.mid(7, target.indexOf('/', 7) - 7) + "\r\n\r\n";
        const QByteArray tunnel =
            "CONNECT " + kHost.toLatin1() + ":" + QByteArray::number(m_server->Port()) + " HTTP/1.1\r\n\r\n";
        QCOMPARE(OtherUsersAnswer(relay, get), "");
        QCOMPARE(OtherUsersAnswer(relay, tunnel), "");
        QCOMPARE(m_server->Count("/secret"), 0);
        Peer own(relay);
        own.Send(get);
        const QByteArray answer = own.Answer();
        QVERIFY2(answer.endsWith("\r\n\r\nsecret"), answer.constData());
        Peer ownTunnel(relay);
        ownTunnel.Send("CONNECT " + kHost.toLatin1() + ":22 HTTP/1.1\r\n\r\n");
        QVERIFY(ownTunnel.Answer().startsWith("HTTP/1.1 400"));
        // Nor does a connection of this user keep the relay that takes nothing of what it asked for.
        m_server->Serve("/large", QString(8 * 1024 * 1024, 'x'));
        const UnreadPeer unread(relay, QByteArray(get).replace("/secret", "/large"));
        EVENTUALLY(m_server->Count("/large") == 1);
        // Which takes up to twice the relay's patience, longer than a wait is.
        const auto dropped = [&] { return OwnConnectionsAt(relay) == 0; };
        QVERIFY(WaitUntil(dropped) || WaitUntil(dropped));

        const qsizetype before = OwnDescriptors();
        OtherUsersFlood flood(relay);
        QVERIFY(flood.Ready());
        QVERIFY(m_view->Load(m_server->Url("/secret", kHost)));
        QVERIFY(OwnDescriptors() < before + 64);
        QVERIFY(flood.Lasts());
        QVERIFY(flood.Stop());
    }

    // Only the connections made after a change take the new route: a picture asked for just as the route changes is
    // still shown, however often it changes.
    void PicturesAskedForAroundASwitchAllArrive_data()
    {
        QTest::addColumn<QString>("otherBypass");
        QTest::newRow("between relayed entries") << kHost + ";a.test";
        QTest::newRow("between a relayed entry and a plain one") << QString();
    }
    void PicturesAskedForAroundASwitchAllArrive()
    {
        QFETCH(const QString, otherBypass);
        ProxyProgram proxy(ProxyProgram::Http);
        // The first needs the relay.
        const ProxySetting entries[] = {{proxy.Address(), kHost}, {proxy.Address(), otherBypass}};
        m_internet.SetProxy(entries[0]);
        QVERIFY(RelayPort() != 0);
        m_server->ServeImage("/p.png");
        constexpr int kPictures = 400;
        m_server->Serve("/pictures", QString("<body><script>for (let i = 0; i < %1; ++i) setTimeout(() => {"
                                             "const img = document.body.appendChild(new Image());"
                                             "img.onload = () => img.className = 'shown';"
                                             "img.onerror = () => img.className = 'failed';"
                                             "img.src = '/p.png?' + i;}, i * 5);</script>")
                                         .arg(kPictures));
        const auto count = [&](const char* what) {
            return m_view->Value(QString("document.querySelectorAll('img.%1').length").arg(what)).toInt();
        };
        const SwitchingBackAndForth switching(m_internet, entries, 30, std::chrono::milliseconds(70));
        QVERIFY(m_view->Load(m_server->Url("/pictures", kHost)));
        QVERIFY(WaitUntil([&] { return count("shown") + count("failed") == kPictures; }));
        QCOMPARE(count("failed"), 0);
    }

    // Every request goes to the relay, and the engine opens only so many connections to one proxy. A page that keeps
    // many requests waiting, as pages that wait for news do, must not keep the pages of other sites from loading.
    void APageThatKeepsRequestsWaitingLeavesOtherPagesLoading()
    {
        constexpr int kProxyConnections = 32;  // the most that the engine opens to one proxy
        constexpr int kSites = 8;
        constexpr int kEach = 5;  // fewer than it opens to one site
        std::vector<std::unique_ptr<PageServer>> sites;
        QString script;
        for (int i = 0; i < kSites; ++i) {
            sites.push_back(std::make_unique<PageServer>());
            sites.back()->Hold("/news");
            for (int j = 0; j < kEach; ++j)
                script += QString("fetch('%1?%2');").arg(sites.back()->Url("/news", kHost)).arg(j);
        }
        QVERIFY(m_view->Load(m_server->Serve("/waits", "<script>" + script + "</script>")));
        const auto waiting = [&] {
            return std::accumulate(sites.begin(), sites.end(), 0,
                                   [](int sum, const auto& site) { return sum + site->Count("/news"); });
        };
        QVERIFY(WaitUntil([&] { return waiting() >= kProxyConnections; }));
        RecordingView other(m_manager);
        other.Navigate(m_server->Serve("/other", "other").replace("127.0.0.1", kHost));
        const bool loaded = WaitUntil([&] { return other.events.contains("complete"); });
        for (const auto& site : sites)
            site->Release("/news");
        QVERIFY(loaded);
    }

    // A page that keeps requests waiting at names of its own, chosen to share the relay's port with another site,
    // must not keep that site from loading either.
    void APageThatKeepsRequestsWaitingAtNamesItChoosesLeavesOtherPagesLoading()
    {
        constexpr int kSites = 8;
        constexpr int kEach = 5;  // fewer than the engine opens to one site, more than it opens to one proxy together
        PageServer news;
        news.Hold("/news");
        const QString victim = "victim.test:" + QString::number(m_server->Port());
        QString script;
        for (int i = 0, sites = 0; sites < kSites; ++i) {
            const QString site = QString("n%1.test:%2").arg(i).arg(news.Port());
            if (RelayPortFor(site) != RelayPortFor(victim))
                continue;
            ++sites;
            for (int j = 0; j < kEach; ++j)
                script += QString("fetch('http://%1/news?%2', {mode: 'no-cors'});").arg(site).arg(j);
        }
        QVERIFY(m_view->Load(m_server->Serve("/waits", "<script>" + script + "</script>")));
        QVERIFY(WaitUntil([&] { return news.Count("/news") >= 32; }));  // the most that the engine opens to one proxy
        m_server->Serve("/other", "other");
        RecordingView other(m_manager);
        other.Navigate("http://" + victim + "/other");
        const bool loaded = WaitUntil([&] { return other.events.contains("complete"); });
        news.Release("/news");
        QVERIFY(loaded);
    }

    // A page can name any site's address in a web socket and give the socket up at once, before the engine opens
    // its tunnel: the encrypted pages there still go their own way.
    void AWebSocketGivenUpAtOnceLeavesTheRouteOfEncryptedPages_data()
    {
        QTest::addColumn<QString>("sockets");
        QTest::newRow("one") << "new WebSocket(address).close()";
        QTest::newRow("many") << "for (let i = 0; i < 100; ++i) new WebSocket(address).close()";
    }
    void AWebSocketGivenUpAtOnceLeavesTheRouteOfEncryptedPages()
    {
        QFETCH(const QString, sockets);
        ProxyProgram encrypted(ProxyProgram::Http);
        PageServer secure(SelfSignedIdentity());
        secure.Serve("/a", "page");
        m_internet.SetProxy({"http=:;https=" + encrypted.Address() + ";ftp=:;gopher=:;socks=:"});
        QVERIFY(m_view->Load(m_server->Serve("/w", "page")));
        m_view->Value("const address = 'ws://" + kHost + ":" + QString::number(secure.Port()) + "/'; " + sockets +
                      "; true");
        QVERIFY(m_view->Load(secure.Url("/a", kHost)));
        QVERIFY2(encrypted.HasCarried(secure), "the encrypted page went direct");
    }

    // Over a connection that it keeps, the engine compresses the fields of a site's next request, which may then
    // take fewer bytes than an acknowledgement would. A switch while its answer is on its way must not end the
    // tunnel, or the engine sends the request again, a form too.
    void ASmallRequestInAKeptTunnelIsAnsweredAcrossASwitch()
    {
        ProxyProgram proxy(ProxyProgram::Http);
        const ProxySetting entries[] = {{proxy.Address(), kHost}, {proxy.Address(), kHost + ";a.test"}};
        m_internet.SetProxy(entries[0]);
        QVERIFY(RelayPort() != 0);
        // A site that answers each request after a while, as a form's is.
        QTcpServer site;
        site.setProxy(QNetworkProxy::NoProxy);
        QVERIFY(site.listen(QHostAddress::LocalHost));
        int requests = 0;
        connect(&site, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = site.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket] {
                socket->readAll();
                ++requests;
                QTimer::singleShot(std::chrono::milliseconds(400), socket,
                                   [socket] { socket->write(QByteArray(100, 'a')); });
            });
        });
        QTcpSocket engine;
        engine.setProxy(QNetworkProxy::NoProxy);
        engine.connectToHost(QHostAddress::LocalHost, RelayPort());
        QByteArray received;
        const auto receives = [&](qsizetype size) {
            return WaitUntil([&] {
                received += engine.readAll();
                return received.size() >= size || engine.state() == QAbstractSocket::UnconnectedState;
            });
        };
        engine.write("CONNECT " + kHost.toLatin1() + ':' + QByteArray::number(site.serverPort()) + " HTTP/1.1\r\n\r\n");
        QVERIFY(receives(1) && received.startsWith("HTTP/1.1 200"));
        received.clear();
        engine.write(QByteArray(300, 'r'));  // the first request, with all its fields
        QVERIFY(receives(100));
        received.clear();
        engine.write(QByteArray(40, 'r'));
        QTest::qWait(50);
        m_internet.SetProxy(entries[1]);
        receives(100);
        QCOMPARE(received.size(), 100);
        QCOMPARE(requests, 2);
    }

    // A site that answers a request as a proxy would is not the user's proxy: the engine, which takes the relay for
    // one, must not ask the user for a proxy's login on its behalf.
    void ASiteCannotAskForAProxyLogin()
    {
        m_server->ServeResponse(
            "/ask", {.body = "no", .status = 407, .headers = {"Proxy-Authenticate: Basic realm=\"Your proxy\""}});
        bool asked = false;
        const ModalOperator user({[&](QWidget& dialog) {
            asked = true;
            ClickButton(dialog, "キャンセル");
        }});
        m_view->Load(m_server->Url("/ask", "site.test"));
        QCOMPARE(m_server->Count("/ask"), 1);
        QVERIFY(!asked);
    }

    // Nor in another spelling of the answer, which the engine reads as a question for a proxy's login all the same.
    void ASiteCannotAskForAProxyLoginInAnotherSpelling_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("lower case") << QByteArray("http/1.1 407 Login");
        QTest::newRow("after a line break") << QByteArray("\r\nHTTP/1.1 407 Login");
        QTest::newRow("after spaces") << QByteArray("  HTTP/1.1 407 Login");
        QTest::newRow("with a zero") << QByteArray("HTTP/1.1 0407 Login");
        QTest::newRow("without a version") << QByteArray("HTTP/1 407 Login");
    }
    void ASiteCannotAskForAProxyLoginInAnotherSpelling()
    {
        QFETCH(const QByteArray, status);
        QTcpServer site;
        site.setProxy(QNetworkProxy::NoProxy);
        QVERIFY(site.listen(QHostAddress::LocalHost));
        int asked = 0;
        connect(&site, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = site.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                ++asked;
                socket->readAll();
                socket->write(status + "\r\nProxy-Authenticate: Basic realm=\"Your proxy\"\r\nContent-Length: 2\r\n"
                                       "Connection: close\r\n\r\nno");
                socket->disconnectFromHost();
            });
        });
        bool dialog = false;
        const ModalOperator user({[&](QWidget& shown) {
            dialog = true;
            ClickButton(shown, "キャンセル");
        }});
        m_view->Load(QString("http://site.test:%1/ask").arg(site.serverPort()));
        QVERIFY(asked > 0);
        QVERIFY(!dialog);
    }

    // Behind the user's proxy, a site's question for a proxy login passes through the proxy as the proxy's own
    // would. It must not make the relay forget the login that the proxy took, nor make the user log in again.
    void ASiteBehindTheProxyCannotMakeTheUserLogInAgain()
    {
        ProxyProgram proxy(ProxyProgram::HttpWithLogin);
        m_server->Serve("/a", "page");
        m_server->ServeResponse(
            "/ask", {.body = "no", .status = 407, .headers = {"Proxy-Authenticate: Basic realm=\"Your proxy\""}});
        m_internet.SetProxy({proxy.Address()});
        {
            const ModalOperator user({LogInAs("user", "secret")});
            QVERIFY(m_view->Load(m_server->Url("/a", kHost)) && user.IsDone());
        }
        int asked = 0;
        const auto cancel = [&](QWidget& dialog) {
            ++asked;
            ClickButton(dialog, "キャンセル");
        };
        const ModalOperator user({cancel, cancel});
        m_view->Load(m_server->Url("/ask", kHost));
        QCOMPARE(m_server->Count("/ask"), 1);
        m_view->Load(m_server->Url("/a", kHost) + "?later");
        QCOMPARE(asked, 0);
    }

    // Two proxies may well take the same login, such as the user's account at work: typed in for the second, it
    // reaches the second, however it was typed in for the first before.
    void TheSameLoginTypedInForTwoProxiesReachesBoth()
    {
        ProxyProgram first(ProxyProgram::HttpWithLogin);
        LoginProxy second("user", "secret");
        m_server->Serve("/a", "page");
        const QString page = m_server->Url("/a", kHost);
        m_internet.SetProxy({first.Address()});
        {
            const ModalOperator user({LogInAs("user", "secret")});
            QVERIFY(m_view->Load(page) && user.IsDone());
        }
        m_internet.SetProxy({second.Address()});
        const ModalOperator user(
            {LogInAs("user", "secret"), [](QWidget& dialog) { ClickButton(dialog, "キャンセル"); }});
        m_view->Load(page);
        QCOMPARE(second.Pages(), 1);
    }

    // The login dialog of one proxy is open while the user switches to another, which asks for its own login too
    // before the user has answered the first: what is typed in for the first still never reaches the second.
    void ALoginTypedInWhileAnotherProxyAsksReachesOnlyItsOwn()
    {
        LoginProxy first("user", "first"), second("user", "second");
        m_server->Serve("/a", "page");
        const QByteArray page = m_server->Url("/a", kHost).toLatin1();
        const QByteArray firstLogin = "Basic " + QByteArray("user:first").toBase64();
        m_internet.SetProxy({first.Address()});
        const ModalOperator user(
            {[&](QWidget& dialog) {
                 m_internet.SetProxy({second.Address()});
                 // Another request of the engine's for the same page, which the second proxy turns back: at every
                 // port, so at the one that the engine sends the page to as well.
                 for (const quint16 port : ProxyRelay::OfThisProcess()->Ports()) {
                     Peer other(port);
                     other.Send("GET " + page + " HTTP/1.1\r\nHost: " + page.mid(7, page.indexOf('/', 7) - 7) +
                                "\r\n\r\n");
                     // Where the first proxy's question for it is open, the second's is not put to the user.
                     const QByteArray answer = other.Answer();
                     QVERIFY(answer.startsWith("HTTP/1.1 407") || answer.startsWith("HTTP/1.1 502"));
                 }
                 LogInAs("user", "first")(dialog);
             },
             [](QWidget& dialog) { ClickButton(dialog, "キャンセル"); }});
        m_view->Load(QString::fromLatin1(page));
        QVERIFY(!second.Logins().contains(firstLogin));
    }

    // The relay refuses them, so a page's load must never need one.
    void TheEngineReachesNoPortThatTheRelayRefuses()
    {
        int refused = 0;
        for (int port = 1; port <= 0xffff; ++port) {
            if (IsPortOfTheWeb(quint16(port)))
                continue;
            ++refused;
            QTcpServer server;
            server.setProxy(QNetworkProxy::NoProxy);
            if (!server.listen(QHostAddress::LocalHost, quint16(port)))
                continue;  // in use here
            m_view->events.clear();
            m_view->Navigate(QString("http://127.0.0.1:%1/").arg(port));
            QVERIFY(WaitUntil([&] { return server.hasPendingConnections() || m_view->events.contains("end"); }));
            QVERIFY2(!server.hasPendingConnections(), qPrintable(QString::number(port)));
        }
        QVERIFY(refused > 0);
    }
};

QUILLMERE_FLOODED_TEST_MAIN(ProxyRelayTest)

#include "proxy_relay_test.moc"
