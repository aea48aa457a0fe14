#include "engine_fixture.h"
#include "proxy_program.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

Q_DECLARE_METATYPE(ProxySetting)

namespace {

// A proxy that answers every request with a page of its own and records the host and port that each was meant for:
// by the absolute address of an HTTP proxy's request, or by the name that a SOCKS 5 client asks it to connect to.
// It resolves nothing, so it shows what name the engine gave it.
class RecordingProxy : public QObject {
public:
    enum Kind { Http, Socks };
    static constexpr QByteArrayView kPage = "<title>proxy</title>";

    explicit RecordingProxy(Kind kind) : m_kind(kind)
    {
        m_server.setProxy(QNetworkProxy::NoProxy);
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("The recording proxy cannot listen");
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                Accept(socket);
        });
    }

    QString Address() const { return "127.0.0.1:" + QString::number(m_server.serverPort()); }
    const QStringList& Destinations() const { return m_destinations; }

private:
    enum class Stage { Greeting, Connect, Request };

    void Accept(QTcpSocket* socket)
    {
        auto stage = std::make_shared<Stage>(m_kind == Socks ? Stage::Greeting : Stage::Request);
        auto bytes = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [=, this] {
            *bytes += socket->readAll();
            while (Advance(*socket, *stage, *bytes)) {
            }
        });
    }

    // Takes one step of the conversation once its bytes have come, and answers whether it took one.
    bool Advance(QTcpSocket& socket, Stage& stage, QByteArray& bytes)
    {
        const auto byte = [&](qsizetype i) { return quint8(bytes.at(i)); };
        switch (stage) {
        case Stage::Greeting:
            if (bytes.size() < 2 || bytes.size() < 2 + byte(1))
                return false;
            bytes.remove(0, 2 + byte(1));
            socket.write(QByteArray::fromHex("0500"));  // version 5, no login
            stage = Stage::Connect;
            return true;
        case Stage::Connect: {
            if (bytes.size() < 5)
                return false;
            QString host;
            qsizetype end = 0;
            if (byte(3) == 3) {  // a name
                end = 5 + byte(4);
                host = QString::fromLatin1(bytes.mid(5, byte(4)));
            } else if (byte(3) == 1) {  // an IPv4 address
                end = 8;
                host = QHostAddress(quint32(byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7))).toString();
            } else {
                socket.abort();
                return false;
            }
            if (bytes.size() < end + 2)
                return false;
            m_destinations << host + ':' + QString::number(byte(end) << 8 | byte(end + 1));
            bytes.remove(0, end + 2);
            socket.write(QByteArray::fromHex("05000001000000000000"));  // connected
            stage = Stage::Request;
            return true;
        }
        case Stage::Request: {
            const qsizetype head = bytes.indexOf("\r\n\r\n");
            if (head < 0)
                return false;
            if (m_kind == Http) {
                const QUrl target(QString::fromLatin1(bytes.left(bytes.indexOf("\r\n")).split(' ').value(1)));
                m_destinations << target.host() + ':' + QString::number(target.port(80));
            }
            bytes.remove(0, head + 4);
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: " +
                         QByteArray::number(kPage.size()) + "\r\n\r\n" + kPage.toByteArray());
            return true;
        }
        }
        return false;
    }

    const Kind m_kind;
    QTcpServer m_server;
    QStringList m_destinations;
};

// Script that asks for `address` in one way and calls `done(true)` once it has come, `done(false)` once it failed.
const QString kPicture = "const img = document.body.appendChild(new Image());"
                         "img.onload = () => done(true); img.onerror = () => done(false); img.src = address;";
const QString kCorsPicture = "const img = document.body.appendChild(new Image()); img.crossOrigin = 'anonymous';"
                             "img.onload = () => done(true); img.onerror = () => done(false); img.src = address;";
const QString kModule = "import(address).then(() => done(true), () => done(false));";

}  // namespace

class ProxySwitchesTest : public QObject, EngineFixture {
    Q_OBJECT

    std::optional<ProxyProgram> m_first, m_second;

    static constexpr int kSwitches = 20;
    static constexpr int kSwitchEvery = 100;  // milliseconds
    static constexpr int kAskEvery = 4;       // milliseconds, so that some 25 requests come between two switches
    static constexpr int kAsked = (kSwitches + 1) * kSwitchEvery / kAskEvery;

    // A page at a name that goes by the proxy which, once it is told to go, asks for `count` addresses one after
    // another, as `ask` asks: the i-th is `target` followed by "?i&" and `queries[i % queries.size()]`. Each leaves a
    // mark that shows how it ended.
    QString ServeAsker(const QString& path, const QString& target, const QString& ask, const QStringList& queries,
                       const QList<QByteArray>& headers = {})
    {
        const QString list = QJsonDocument(QJsonArray::fromStringList(queries)).toJson(QJsonDocument::Compact);
        m_server->ServeResponse(
            path,
            {.body = QString("<body><script>const queries = %1;"
                             "function ask(i, address) {"
                             "  const mark = document.body.appendChild(document.createElement('b'));"
                             "  const done = ok => mark.className = ok ? 'shown' : 'failed';"
                             "  %2"
                             "}"
                             "document.addEventListener('go', event => {"
                             "  for (let i = 0; i < event.detail; ++i)"
                             "    setTimeout(() => ask(i, '%3?' + i + '&' + queries[i % queries.length]), i * %4);"
                             "});</script>")
                         .arg(list, ask, target, QString::number(kAskEvery))
                         .toUtf8(),
             .headers = headers});
        return m_server->Url(path, kHost);
    }

    bool AllCameByAProxy() const
    {
        const QList<PageRequest>& requests = m_server->Requests();
        return std::ranges::all_of(requests,
                                   [](const PageRequest& request) { return request.headers.contains("via"); });
    }

    int Marks(const char* what)
    {
        return m_view->Value(QString("document.querySelectorAll('b.%1').length").arg(what)).toInt();
    }

    // Loads the page under the first entry and lets it ask for `count` addresses while the proxy is switched back and
    // forth `switches` times between the two entries. Answers how many did not come.
    int AskWhileSwitching(const QString& page, const ProxySetting entries[2], int count, int switches)
    {
        m_internet.SetProxy(entries[0]);
        if (!m_view->Load(page))
            qFatal("The page does not load");
        m_server->ClearRequests();
        m_view->Evaluate(QString("document.dispatchEvent(new CustomEvent('go', {detail: %1}))").arg(count));
        const SwitchingBackAndForth switching(m_internet, entries, switches, std::chrono::milliseconds(kSwitchEvery));
        WaitUntil([&] { return switching.IsDone() && Marks("shown") + Marks("failed") == count; });
        return count - Marks("shown");
    }

private slots:
    void initTestCase()
    {
        m_first.emplace(ProxyProgram::Http);
        m_second.emplace(ProxyProgram::Http);
    }

    void init() { Reset(); }

    // Requests that a page makes while the proxy is switched reach their server at the very address that the page
    // asked for, byte for byte as they are sent when no switch is under way.
    void ARequestAroundASwitchKeepsItsAddress_data()
    {
        QTest::addColumn<ProxySetting>("first");
        QTest::addColumn<ProxySetting>("second");
        const QString a = m_first->Address(), b = m_second->Address();
        QTest::newRow("between two single proxies") << ProxySetting{a} << ProxySetting{b};
        QTest::newRow("between a proxy per protocol and a single one")
            << ProxySetting{"http=" + a + ";https=" + b + ";ftp=:;gopher=:;socks=:"} << ProxySetting{b};
        QTest::newRow("between entries with bypass lists")
            << ProxySetting{a, "other.test;"} << ProxySetting{b, "other.test;<local>"};
    }
    void ARequestAroundASwitchKeepsItsAddress()
    {
        QFETCH(const ProxySetting, first);
        QFETCH(const ProxySetting, second);
        const ProxySetting entries[] = {first, second};
        const QStringList queries = {
            "q=%E6%97%A5%E6%9C%AC&rate=50%", R"({1}|2^3\`4)", "q=%E6%97%A5%E6%9C%AC", "a=%7B%25%zz%", "q=日本&é",
            "p=a+b%20c;d=!$'()*,:@/?~[]",
        };
        m_server->ServeImage("/p.svg");
        const QString page = ServeAsker("/asker", "/p.svg", kPicture, queries);
        // What came after the path and the number, by the number.
        const auto sent = [&] {
            QMultiHash<int, QString> queryOf;
            for (const PageRequest& request : m_server->Requests()) {
                if (request.path == "/p.svg") {
                    const QString query = request.target.section('?', 1);
                    queryOf.insert(query.section('&', 0, 0).toInt(), query.section('&', 1));
                }
            }
            return queryOf;
        };
        // As the engine sends them when nothing is switched.
        QCOMPARE(AskWhileSwitching(page, entries, queries.size(), 0), 0);
        const QMultiHash<int, QString> asked = sent();
        QCOMPARE(asked.size(), queries.size());

        const int failed = AskWhileSwitching(page, entries, kAsked, kSwitches);
        const QMultiHash<int, QString> arrived = sent();
        QStringList altered;
        for (int i = 0; i < kAsked; ++i) {
            const QString expected = asked.value(i % queries.size());
            if (!arrived.contains(i))
                altered << QString::number(i) + " never came";
            for (const QString& query : arrived.values(i)) {
                if (query != expected)
                    altered << QString::number(i) + " as " + query + " for " + expected;
            }
        }
        QVERIFY2(altered.isEmpty(),
                 qPrintable(
                     QString("%1 of %2 wrong: %3").arg(altered.size()).arg(kAsked).arg(altered.mid(0, 3).join("; "))));
        QCOMPARE(failed, 0);
        QVERIFY(AllCameByAProxy());
        EVENTUALLY(m_second->HasCarried(*m_server));  // the switches were taken up
    }

    // No request of a page fails because a switch came, whatever its mode or the page's policy.
    void NoRequestFailsAroundASwitch_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("policy");
        QTest::newRow("pictures with crossorigin") << kCorsPicture << "/p.svg" << QByteArray();
        QTest::newRow("modules") << kModule << "/m.js" << QByteArray();
        QTest::newRow("pictures under img-src 'self'") << kPicture << "/p.svg" << QByteArray("img-src 'self'");
    }
    void NoRequestFailsAroundASwitch()
    {
        QFETCH(const QString, ask);
        QFETCH(const QString, target);
        QFETCH(const QByteArray, policy);
        const ProxySetting entries[] = {{m_first->Address()}, {m_second->Address()}};
        m_server->ServeImage("/p.svg");
        m_server->ServeResponse("/m.js", {.body = "export default 1;", .type = "text/javascript"});
        QList<QByteArray> headers;
        if (!policy.isEmpty())
            headers << "Content-Security-Policy: " + policy;
        const QString page = ServeAsker("/asker", target, ask, {"x"}, headers);
        QCOMPARE(AskWhileSwitching(page, entries, 1, 0), 0);  // as they come when nothing is switched
        QCOMPARE(AskWhileSwitching(page, entries, kAsked, kSwitches), 0);
        QVERIFY(AllCameByAProxy());
        EVENTUALLY(m_second->HasCarried(*m_server));  // the switches were taken up
    }

    // A name without a dot goes by the proxy like any other, unless the entry lets local addresses bypass it.
    void ANameWithoutADotGoesByTheProxyUnlessLocalIsTicked()
    {
        RecordingProxy http(RecordingProxy::Http), socks(RecordingProxy::Socks);
        const QString bySocks = "http=:;https=:;ftp=:;gopher=:;socks=" + socks.Address();
        const struct {
            ProxySetting setting;
            QString route;
        } cases[] = {
            {{http.Address()}, "http"},
            {{http.Address(), "<local>"}, "direct"},
            {{http.Address(), "other.test;"}, "http"},
            {{http.Address(), "other.test;<local>"}, "direct"},
            {{bySocks}, "socks"},
            {{bySocks, "<local>"}, "direct"},
            {{"http=" + http.Address() + ";https=:;ftp=:;gopher=:;socks=:"}, "http"},
        };
        std::vector<std::unique_ptr<PageServer>> servers;  // kept, so that no port comes up twice
        QStringList wrong;
        for (const auto& [setting, route] : cases) {
            servers.push_back(std::make_unique<PageServer>());
            PageServer& server = *servers.back();
            server.Serve("/", "<title>direct</title>");
            m_internet.SetProxy(setting);
            const bool loaded = m_view->Load(server.Url("/", "intranet"));
            const QString destination = "intranet:" + QString::number(server.Port());
            QStringList taken;
            if (http.Destinations().contains(destination))
                taken << "http";
            if (socks.Destinations().contains(destination))
                taken << "socks";
            if (server.Count("/") > 0)
                taken << "direct";
            const QString seen = taken.join('+') + (loaded ? " showing " + m_view->GetLocationName() : " failing");
            const QString expected = route + " showing " + (route == "direct" ? "direct" : "proxy");
            if (seen != expected)
                wrong << setting.list + " bypassing \"" + setting.bypass + "\" went " + seen + ", not " + expected;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ProxySwitchesTest)

#include "proxy_switches_test.moc"
