/*
 * Loads real pages through a browser view and judges each setting by what the local servers and
 * proxies saw: the route a request took, the cookies it carried, or that it never came. init()
 * resets the fixture before each test, which then puts its proxy, offline state or cookie policy
 * on the shared session or manager before it loads, because the next request has to go by it.
 * Where the page acts after its load is over, the tests poll for the outcome instead of reading it
 * once.
 */
#include "browser/engine/zone_policy.h"
#include "engine_fixture.h"
#include "proxy_program.h"
#include "tests/support/own_process.h"

class NetworkTest : public QObject, EngineFixture {
    Q_OBJECT

    QByteArray CookiesSentTo(const QString& host)
    {
        // Both cookie pages lie under /in/ because a cookie set without a Path is bound to the
        // directory of the page that set it. stored=1 from /in/set therefore comes back to
        // /in/echo, but would not come back to /echo. A host that is sent no cookie gives an empty
        // value here.
        m_server->Serve("/in/echo", "echo");
        m_view->Load(m_server->Url("/in/echo", host));
        return m_server->Last("/in/echo").headers["cookie"];
    }

    void OfferCookies(const QString& host, UrlPolicy stored, UrlPolicy session)
    {
        // Both policies have to be in place before the load, since they decide about the cookies
        // as the answer arrives.
        m_manager.GetZonePolicy().SetPolicy(UrlAction::Cookies, stored);
        m_manager.GetZonePolicy().SetPolicy(UrlAction::SessionCookies, session);
        // Max-Age makes the first cookie a stored one; the second has no lifetime and so lasts for
        // the session only. Each falls under its own policy, so one answer tries both.
        m_server->ServeResponse(
            "/in/set", {.body = "set",
                        .headers = {"Set-Cookie: stored=1; Max-Age=999; HttpOnly", "Set-Cookie: session=1; Path=/"}});
        m_view->Load(m_server->Url("/in/set", host));
    }

private slots:
    void initTestCase()
    {
        // The flags hold for the whole process and are read when the engine starts, so they must
        // be set before the first page is loaded. They are appended, which keeps flags already
        // given in the environment in force.
        ALONE_IN_PROCESS();
        // No certificate made here could be trusted. The refusal of bad ones is tested in a program of its own.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-certificate-errors");
    }

    void init() { Reset(); }

    void TheFirstRequestAfterASwitchTakesTheNewRoute()
    {
        ProxyProgram first(ProxyProgram::Http), second(ProxyProgram::Http), socks(ProxyProgram::Socks);
        const QSslConfiguration tls = SelfSignedIdentity();
        // `plain` and `encrypted` name the proxy that must carry http and https pages; null means
        // that none may. An entry of ":" names no proxy, so "http=:;https=:;socks=..." sends both
        // to the SOCKS proxy, as does leaving the scheme out. The second member of a setting lists
        // hosts reached directly: "other.test" alone changes nothing for kHost, while adding
        // "0.0.*" takes it off the proxy.
        const struct {
            ProxySetting setting;
            ProxyProgram* plain;
            ProxyProgram* encrypted;
        } cases[] = {
            {{first.Address()}, &first, &first},
            {{second.Address()}, &second, &second},
            {{"http=:;https=:;socks=" + socks.Address()}, &socks, &socks},
            {{}, nullptr, nullptr},
            {{"http=" + first.Address() + ";https=" + second.Address()}, &first, &second},
            {{"http=" + second.Address() + ";socks=" + socks.Address()}, &second, &socks},
            {{"https=" + first.Address() + ";socks=" + socks.Address()}, &socks, &first},
            {{first.Address(), "other.test;0.0.*"}, nullptr, nullptr},
            {{first.Address(), "other.test"}, &first, &first},
            {{":"}, nullptr, nullptr},
        };
        std::vector<std::unique_ptr<PageServer>> servers;  // kept, so that no port comes up twice
        for (const auto& [setting, plain, encrypted] : cases) {
            m_internet.SetProxy(setting);
            for (const bool encrypts : {false, true}) {
                // A server of its own for every load means that no connection to it is open yet,
                // and that HasCarried() can only speak of this load.
                servers.push_back(encrypts ? std::make_unique<PageServer>(tls) : std::make_unique<PageServer>());
                PageServer& server = *servers.back();
                server.Serve("/a", "page");
                QVERIFY2(m_view->Load(server.Url("/a", kHost)), qPrintable(setting.list));
                // All three proxies are asked, so a request by the wrong way fails as surely as a
                // missing one. With "http=first;https=second" and an encrypted page, only `second`
                // may say yes; where null is expected, none may.
                for (ProxyProgram* proxy : {&first, &second, &socks})
                    EVENTUALLY_EQUAL(proxy->HasCarried(server), proxy == (encrypts ? encrypted : plain));
            }
        }
    }

    // The engine keeps a connection to a site for the requests to come; after a switch, they still take the new route.
    void ASiteAlreadyOpenTakesTheNewRouteAfterASwitch()
    {
        ProxyProgram first(ProxyProgram::Http), second(ProxyProgram::Http);
        PageServer server(SelfSignedIdentity());
        // Without this there might be no open connection left to test: the second load must find
        // one that leads through `first`.
        server.KeepConnections();
        server.Serve("/a", "page");
        m_internet.SetProxy({first.Address()});
        QVERIFY(m_view->Load(server.Url("/a", kHost)));
        QVERIFY(first.HasCarried(server));
        // As between two clicks of the user's: only a connection that carries nothing at a switch is one kept for
        // later, rather than one that waits for its answer.
        QTest::qWait(1500);
        m_internet.SetProxy({second.Address()});
        // The query makes this a new address, which no answer cached from the first load can
        // satisfy. The server is the same one, so a reused connection would leave `second` with
        // nothing carried.
        QVERIFY(m_view->Load(server.Url("/a?again", kHost)));
        QVERIFY(second.HasCarried(server));
    }

    // The engine opens a tunnel for every web socket, as for an encrypted page; a plain one still goes the way of
    // plain pages, and an encrypted one the way of encrypted pages.
    void AWebSocketGoesTheWayOfItsScheme()
    {
        ProxyProgram plain(ProxyProgram::Http), encrypted(ProxyProgram::Http);
        const QSslConfiguration tls = SelfSignedIdentity();
        const struct {
            ProxySetting setting;
            ProxyProgram* ws;
            ProxyProgram* wss;
        } cases[] = {
            {{"http=" + plain.Address() + ";https=:;ftp=:;gopher=:;socks=:"}, &plain, nullptr},
            {{"http=:;https=" + encrypted.Address() + ";ftp=:;gopher=:;socks=:"}, nullptr, &encrypted},
            {{"http=" + plain.Address() + ";https=" + encrypted.Address()}, &plain, &encrypted},
        };
        std::vector<std::unique_ptr<PageServer>> servers;  // kept, so that no port comes up twice
        for (const auto& [setting, ws, wss] : cases) {
            m_internet.SetProxy(setting);
            // The sockets are opened from a plain page, since an encrypted one may not open a ws:
            // socket.
            QVERIFY(m_view->Load(m_server->Serve("/a", "page")));
            for (ProxyProgram* expected : {ws, wss}) {
                // The scheme is told by comparing pointers, so the two proxies of a case must
                // differ. With equal ones the first round would count as encrypted too.
                const bool encrypts = expected == wss;
                servers.push_back(encrypts ? std::make_unique<PageServer>(tls) : std::make_unique<PageServer>());
                PageServer& server = *servers.back();
                const QString address =
                    QString(encrypts ? "wss" : "ws") + "://" + kHost + ':' + QString::number(server.Port()) + "/socket";
                m_view->Evaluate("new WebSocket('" + address + "')");
                // Evaluate() does not wait for the socket. Once the server has counted the
                // request, its route is settled and the proxies can be asked.
                EVENTUALLY_EQUAL(server.Count("/socket"), 1);
                // Null stands for a direct connection, where the loop below requires that neither
                // proxy carried the socket.
                if (expected)
                    EVENTUALLY(expected->HasCarried(server));
                for (ProxyProgram* proxy : {&plain, &encrypted})
                    QVERIFY2(proxy == expected || !proxy->HasCarried(server), qPrintable(setting.list + ' ' + address));
            }
        }
    }

    void TheRelayCarriesLargeBodiesBothWays()
    {
        ProxyProgram socks(ProxyProgram::Socks);
        m_internet.SetProxy({"socks=" + socks.Address(), "other.test"});
        m_server->Handle("/echo", [](const PageRequest& request) { return PageResponse{request.body}; });
        // The body is 10 characters times 300000, so 3,000,000 bytes go up and the same number
        // come back. The title becomes "true" only if they return unchanged.
        m_server->Serve("/a", "<script>const body = '0123456789'.repeat(300000);"
                              "fetch('/echo', {method: 'POST', body}).then(r => r.text()).then(t => document.title = t "
                              "== body)</script>");
        QVERIFY(m_view->Load(m_server->Url("/a", kHost)));
        // The load can be over before the script's fetch is, so the title is polled.
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "true");
    }

    void AProxyThatIsDownFailsTheLoad()
    {
        const QString down = "127.0.0.1:" + QString::number(FreePort());
        m_server->Serve("/a", "page");
        // A setting that cannot be used, "bad:port" among them, must fail the load and not fall
        // back to a direct connection. The server is up all the while, so a fallback would succeed
        // and show in the count below.
        for (const ProxySetting& setting :
             {ProxySetting{down}, {"socks=" + down}, {"http=" + down}, {"socks=" + down, "other.test"}, {"bad:port"}}) {
            m_internet.SetProxy(setting);
            QVERIFY2(!m_view->Load(m_server->Url("/a", kHost)), qPrintable(setting.list));
        }
        QCOMPARE(m_server->Count("/a"), 0);
    }

    // The login is asked for once, and serves the same proxy under another setting too.
    void AProxyCanAskForALogin()
    {
        ProxyProgram proxy(ProxyProgram::HttpWithLogin);
        m_server->Serve("/a", "page");
        {
            m_internet.SetProxy({proxy.Address()});
            // The operator must be there before the load, which cannot finish until the login is
            // answered. It goes out of scope with this block, so nobody would answer a second
            // question.
            const ModalOperator user({LogInAs("user", "secret")});
            QVERIFY(m_view->Load(m_server->Url("/a", kHost)));
            QVERIFY(user.IsDone());
        }
        m_internet.SetProxy({proxy.Address(), "other.test"});
        QVERIFY(m_view->Load(m_server->Url("/a", kHost)));
        QCOMPARE(m_server->Count("/a"), 2);
    }

    // A page whose requests come while a new proxy is taken up waits for it and then goes by it, whole.
    void ASwitchOnTheWayLetsThePageWait()
    {
        ProxyProgram proxy(ProxyProgram::Http);
        m_server->ServeImage("/i.svg");
        m_server->Serve("/a", "<title>A</title>");
        const QString page = m_server->Url("/a", kHost);
        // The document is under way when the switch begins, and its picture is asked for while it goes on.
        m_view->allows = [&](const Navigation& navigation) {
            // The list is empty only before the switch, so a further call for the same page does
            // not begin another one.
            if (navigation.url == page && m_internet.GetProxy().list.isEmpty())
                m_internet.SetProxy({proxy.Address()});
            return true;
        };
        QVERIFY(m_view->Load(page));
        QCOMPARE(m_view->GetLocationName(), "A");
        QCOMPARE(m_view->GetLocationURL(), page);
        // The proxy adds a Via header, which shows that the document itself waited for the switch
        // and did not go out directly.
        QVERIFY(m_server->Last("/a").headers.contains("via"));

        m_view->allows = {};
        // Back to a direct connection, so that the handler below makes a real switch while /b is
        // being answered.
        m_internet.SetProxy({});
        m_server->Handle("/b", [&](const PageRequest&) {
            m_internet.SetProxy({proxy.Address()});
            return PageResponse{"<img src='" + m_server->Url("/i.svg", kHost).toUtf8() + "'>"};
        });
        QVERIFY(m_view->Load(m_server->Url("/b", kHost)));
        // Until the picture is complete the expression is false, which reads as 0, and a broken
        // picture has a width of 0 too. Only the loaded one gives 40.
        EVENTUALLY(m_view->Value("document.images[0].complete && document.images[0].naturalWidth").toInt() == 40);
        QVERIFY(m_server->Last("/i.svg").headers.contains("via"));
    }

    void HeldRequestsWaitForTheProxy()
    {
        ProxyProgram proxy(ProxyProgram::Http);
        m_server->Serve("/a", "page");
        m_manager.HoldRequests();
        // Navigate() is used because Load() waits for the end of a load that cannot end while
        // requests are held.
        m_view->Navigate(m_server->Url("/a", kHost));
        // Another view's load runs to its end in the meantime, which gives the held request time
        // to slip out if it could.
        QVERIFY(RecordingView(m_manager).Load(kBlankPage));
        QVERIFY(m_view->GetBusy());
        QVERIFY(m_view->Finishes([&] {
            // The proxy is set before the release; the other way round, the request could leave by
            // the direct route.
            m_internet.SetProxy({proxy.Address()});
            m_manager.ReleaseRequests();
        }));
        QCOMPARE(m_server->Count("/a"), 1);
        QVERIFY(m_server->Last("/a").headers.contains("via"));
    }

    void OfflineStopsPagesAndTheirRequests()
    {
        const QString page = m_server->Serve("/a", "page");
        QVERIFY(m_view->Load(page));
        // Forgets the load made while online, so that the list below holds only what was sent
        // offline.
        m_server->ClearRequests();
        m_internet.SetOffline(true);
        // The title waits for the socket's error, but a fetch that succeeded would settle its
        // promise just as well. That the fetch was stopped is shown by the empty request list.
        m_view->Evaluate("Promise.all([fetch('/a').catch(() => {}), new Promise(failed => new WebSocket('ws://' + "
                         "location.host).onerror = failed)])"
                         ".then(() => document.title = 'failed')");
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "failed");
        QVERIFY(!m_view->Load(page));
        QVERIFY(m_server->Requests().isEmpty());
        QVERIFY(m_view->findChild<QLabel*>()->text().contains("オフライン"));
        m_internet.SetOffline(false);
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
    }

    void OfflineStopsDownloads()
    {
        m_server->Serve("/a", "<a href=/file>file</a>");
        QVERIFY(m_view->Load(m_server->Url("/a", kHost)));
        m_internet.SetOffline(true);
        // The answers are used in this order: the menu entry, the file name, then the message
        // about the failure.
        const ModalOperator user(
            {ChooseFromMenu({"対象をファイルに保存..."}), ChooseFile(QDir::homePath() + "/file"), AnswerMessage("OK")});
        m_view->Click("a", Qt::RightButton);
        EVENTUALLY(user.IsDone());
        QCOMPARE(m_server->Count("/file"), 0);
    }

    void TheLockShowsHowThePageCame()
    {
        PageServer secure(SelfSignedIdentity());
        const QString mixed = secure.Serve("/mixed", "<img src=" + m_server->ServeImage("/i.svg") + '>');
        // The order matters. An answer of 204 leaves the page before it on show, so the lock must
        // still say Mixed from that page. A redirect counts by where it ends, here on a plain
        // page.
        const std::pair<QString, SecureLock> cases[] = {
            {secure.Serve("/a", "a"), SecureLock::Secure},
            {mixed, SecureLock::Mixed},
            {secure.ServeResponse("/nothing", {.status = 204}), SecureLock::Mixed},
            {secure.Url("/a"), SecureLock::Secure},
            {"https://127.0.0.1:" + QString::number(FreePort()), SecureLock::Unsecure},
            {secure.Redirect("/away", m_server->Serve("/a", "a")), SecureLock::Unsecure},
        };
        for (const auto& [address, lock] : cases) {
            // The result is ignored, since the 204 and the unreachable address bring no page and
            // the lock is checked all the same.
            m_view->Load(address);
            QVERIFY2(m_view->GetSecureLock() == lock, qPrintable(address));
        }
    }

    void StoredAndSessionCookiesHaveTheirOwnPolicies()
    {
        using enum UrlPolicy;
        // Each case has a host of its own, so cookies from one cannot turn up in another. In the
        // last, stored=1 comes first because cookies with longer paths are sent first, and its
        // path is /in against / for the other.
        const struct {
            QString host;
            UrlPolicy stored, session;
            QByteArray sent;
        } cases[] = {
            {"a.test", Disallow, Allow, "session=1"},
            {"b.test", Allow, Disallow, "stored=1"},
            {"c.test", Disallow, Disallow, ""},
            {"d.test", Allow, Allow, "stored=1; session=1"},
        };
        for (const auto& [host, stored, session, sent] : cases) {
            OfferCookies(host, stored, session);
            QCOMPARE(CookiesSentTo(host), sent);
        }
        m_manager.DeleteCookies();
        // Deleting may take a while, so the page is loaded again until no cookie comes. d.test
        // still allows both kinds, so only the deletion can empty the header.
        EVENTUALLY_EQUAL(CookiesSentTo("d.test"), "");
    }

    void ACookieQuestionIsAskedOncePerSite()
    {
        // Two answers for four offers to two sites: yes.test takes the first and no.test the
        // second. The repeated visits must manage without a question.
        const ModalOperator user({AnswerMessage("はい"), AnswerMessage("いいえ")});
        OfferCookies("yes.test", UrlPolicy::Query, UrlPolicy::Disallow);
        EVENTUALLY_EQUAL(CookiesSentTo("yes.test"), "stored=1");
        // A cookie set without a Domain belongs to the exact host, so the answer for yes.test
        // sends nothing to its subdomain.
        QCOMPARE(CookiesSentTo("sub.yes.test"), "");
        for (const QString host : {"no.test", "no.test", "yes.test"})
            m_view->Load(m_server->Url("/in/set", host));
        EVENTUALLY(user.IsDone());
        QCOMPARE(CookiesSentTo("no.test"), "");
        QCOMPARE(CookiesSentTo("yes.test"), "stored=1");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(NetworkTest)
#include "network_test.moc"
