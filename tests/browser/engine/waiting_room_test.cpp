#include "browser/engine/network/waiting_room.h"
#include "engine_fixture.h"
#include "loopback_peers.h"
#include "proxy_program.h"

#include <QApplication>
#include <QMessageBox>

class WaitingRoomTest : public QObject, EngineFixture {
    Q_OBJECT

    std::optional<WaitingRoom> m_room;  // a room of its own

    static QByteArray Ask(const QUrl& address, QByteArrayView method, QByteArrayView fields)
    {
        return method.toByteArray() + ' ' + address.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\n" +
               fields.toByteArray() + "\r\n";
    }
    static QByteArray HostOf(const QUrl& address) { return "Host: 127.0.0.1:" + QByteArray::number(address.port()); }

    // Asks for each address once, and compares the start of the answer.
    static void AnswersEach(std::initializer_list<std::pair<QUrl, QByteArray>> cases)
    {
        for (const auto& [address, status] : cases) {
            Peer peer(quint16(address.port()));
            peer.Send(Ask(address, "GET", HostOf(address) + "\r\n"));
            const QByteArray answer = peer.Answer();
            QVERIFY2(answer.startsWith(status), qPrintable(address.path() + ": " + answer.left(40)));
        }
    }

    // Ports on which the program listens, apart from the page server's.
    QSet<quint16> ProgramPorts() const
    {
        QSet<quint16> ports = OwnLoopbackPorts();
        ports.remove(quint16(QUrl(m_server->Url("/")).port()));
        return ports;
    }

    // Pictures that the page asks for while the proxy is being switched to the one at `proxy`. They wait in the room
    // until the switch has been taken up; the answer is its port.
    quint16 AddPicturesWhileSwitching(const QString& name, const QString& proxy, int pictures)
    {
        QStringList addresses;
        for (int i = 0; i < pictures; ++i) {
            const QString picture = QString("/%1-%2.svg").arg(name).arg(i);
            m_server->ServeImage(picture);
            addresses << m_server->Url(picture, kHost);
        }
        return AddPicturesWhileSwitching(addresses, proxy);
    }
    // Some of them must come to wait.
    quint16 AddPicturesWhileSwitching(const QStringList& pictures, const QString& proxy)
    {
        QStringList addresses;
        for (const QString& picture : pictures)
            addresses << "'" + picture + "'";
        m_manager.HoldRequests();
        m_view->Value("for (const address of [" + addresses.join(',') +
                      "]) document.body.append(Object.assign(new Image(), {src: address}))");
        quint16 room = 0;
        const auto waits = [&] {
            for (const quint16 port : ProgramPorts())
                room = OwnConnectionsTo(port) > 0 ? port : room;
            return room != 0;
        };
        if (!WaitUntil(waits))
            qFatal("Nothing waits in the room");
        m_internet.SetProxy({proxy});
        m_manager.ReleaseRequests();
        return room;
    }
    bool ShowsAllPictures()
    {
        return m_view->Value("Array.from(document.images).every(picture => picture.complete && picture.naturalWidth)")
            .toBool();
    }

private slots:
    void init() { m_room.emplace(); }

    void ListensOnlyOnceARequestComesToWait()
    {
        const QSet<quint16> before = OwnLoopbackPorts();
        WaitingRoom room;
        QCOMPARE(OwnLoopbackPorts(), before);
        const QUrl address = room.Admit(QUrl("http://a.test/"));
        QVERIFY(room.IsOwn(address));
        QCOMPARE(OwnLoopbackPorts() - before, QSet{quint16(address.port())});
    }

    // Only the request that was sent there may take an address given out, and only once.
    void LeadsOnlyAReadingRequestAtItsOwnHostBackWhereItWasGoing()
    {
        const QUrl destination("http://a.test/page?q=1");
        const QUrl address = m_room->Admit(destination);
        const QByteArray host = HostOf(address);
        const QByteArray port = QByteArray::number(address.port());
        const struct {
            const char* name;
            QByteArray request;
            QByteArray status;
        } refused[] = {
            {"POST", Ask(address, "POST", host + "\r\nContent-Length: 0\r\n"), "405"},
            {"OPTIONS", Ask(address, "OPTIONS", host + "\r\n"), "405"},
            {"localhost", Ask(address, "GET", "Host: localhost:" + port + "\r\n"), "421"},
            {"a rebound name", Ask(address, "GET", "Host: evil.test:" + port + "\r\n"), "421"},
            {"no port", Ask(address, "GET", "Host: 127.0.0.1\r\n"), "421"},
            {"no Host", Ask(address, "GET", "Accept: */*\r\n"), "400"},
            {"two Hosts", Ask(address, "GET", host + "\r\nHost: evil.test\r\n"), "400"},
            {"no version", "GET " + address.path().toLatin1() + "\r\n" + host + "\r\n\r\n", "400"},
            {"a guess", Ask(address.resolved(QUrl("/" + QString(32, 'a'))), "GET", host + "\r\n"), "404"},
        };
        for (const auto& [name, request, status] : refused) {
            Peer peer(quint16(address.port()));
            peer.Send(request);
            const QByteArray answer = peer.Answer();
            QVERIFY2(answer.startsWith("HTTP/1.1 " + status), qPrintable(name + (": " + answer.left(40))));
        }
        for (const QByteArray method : {"HEAD", "GET"}) {
            const QUrl given = method == "HEAD" ? m_room->Admit(destination) : address;
            Peer peer(quint16(address.port()));
            peer.Send(Ask(given, method, host + "\r\n"));
            const QByteArray answer = peer.Answer();
            QVERIFY2(answer.startsWith("HTTP/1.1 307"), answer.constData());
            QVERIFY(answer.contains("\r\nLocation: http://a.test/page?q=1\r\n"));
        }
        Peer again(quint16(address.port()));
        again.Send(Ask(address, "GET", host + "\r\n"));
        QVERIFY(again.Answer().startsWith("HTTP/1.1 404"));
    }

    // A page that makes thousands of requests while the route is switched must not take the addresses of the requests
    // that came before it: only the oldest gives way.
    void AFullRoomForgetsOnlyTheOldestAddress()
    {
        const QUrl oldest = m_room->Admit(QUrl("http://a.test/oldest"));
        const QUrl waiting = m_room->Admit(QUrl("http://b.test/waiting"));
        for (int i = 0; i < 4095; ++i)
            m_room->Admit(QUrl(QString("http://flood.test/%1").arg(i)));
        AnswersEach({{oldest, "HTTP/1.1 404"}, {waiting, "HTTP/1.1 307"}});
    }

    // Addresses as long as a page may make fill the room by their size long before their number does.
    void AFullRoomHoldsAddressesOfABoundedSize()
    {
        const QString huge = "http://c.test/" + QString(1024 * 1024, 'x');
        const QUrl first = m_room->Admit(QUrl(huge + "first"));
        const QUrl second = m_room->Admit(QUrl(huge + "second"));
        for (int i = 0; i < 14; ++i)
            m_room->Admit(QUrl(huge + QString::number(i)));
        AnswersEach({{first, "HTTP/1.1 404"}, {second, "HTTP/1.1 307"}});
    }

    void DropsAPeerThatSendsNoWholeRequestInAFewSeconds()
    {
        const QUrl address = m_room->Admit(QUrl("http://a.test/"));
        DropsSlowPeers(quint16(address.port()), "GET " + address.path().toLatin1() + " HTTP/1.1\r\n");
    }

    // No descriptor is left for a socket: nothing can wait, and the user hears of it once.
    void cleanup() { m_room.reset(); }

    // From here on, the program's own room.

    void TheProgramListensOnlyOnceARequestWaits()
    {
        Reset();
        QVERIFY(m_view->Load(m_server->Serve("/a", "page")));
        QVERIFY(ProgramPorts().isEmpty());
        ProxyProgram proxy(ProxyProgram::Http);
        AddPicturesWhileSwitching("switching", proxy.Address(), 1);
        QTRY_VERIFY(ShowsAllPictures());
        QVERIFY(m_server->Last("/switching-0.svg").headers.contains("via"));
    }

    // A picture that waits arrives at the very address that its page asked for, or, where that cannot be, not at all.
    void APictureArrivesAtItsOwnAddressOrNone()
    {
        Reset();
        QVERIFY(m_view->Load(m_server->Serve("/a", "page")));
        ProxyProgram proxy(ProxyProgram::Http);
        const QString plain = "q=%E6%97%A5%E6%9C%AC";
        const QStringList queries = {plain, "q=%E6%97%A5%E6%9C%AC&rate=50%", "{1}|2^3`4", "a=%7B%25"};
        m_server->ServeImage("/p.svg");
        const auto addresses = [&](const QString& name) {
            QStringList pictures;
            for (const QString& query : queries)
                pictures << m_server->Url("/p.svg", kHost) + '?' + name + '&' + query;
            return pictures;
        };
        const auto targets = [&](const QString& name) {
            const QString start = "/p.svg?" + name + '&';
            QStringList sent;
            for (const PageRequest& request : m_server->Requests()) {
                if (request.target.startsWith(start))
                    sent << request.target.mid(start.size());
            }
            return sent;
        };
        const auto allDone = [&] {
            return m_view->Value("Array.from(document.images).every(picture => picture.complete)").toBool();
        };
        // As the engine sends them when nothing waits.
        m_view->Value("for (const address of ['" + addresses("before").join("','") +
                      "']) document.body.append(Object.assign(new Image(), {src: address}))");
        EVENTUALLY(allDone() && targets("before").size() == queries.size());
        const QStringList asked = targets("before");

        AddPicturesWhileSwitching(addresses("during"), proxy.Address());
        EVENTUALLY(allDone() && targets("during").contains(plain));
        for (const QString& target : targets("during"))
            QVERIFY2(asked.contains(target), qPrintable(target));
        QVERIFY(m_server->Last("/p.svg").headers.contains("via"));
    }

    // Another user may fill the room with connections that send nothing, as fast as it drops them, just when the
    // engine's requests come to wait.
    void APageLoadsThroughTheNewRouteDuringAFloodOfIdleConnections()
    {
        if (geteuid() != 0)
            QSKIP("Only the superuser can be another user too");
        Reset();
        QVERIFY(m_view->Load(m_server->Serve("/a", "page")));
        ProxyProgram proxy(ProxyProgram::Http);
        const quint16 room = AddPicturesWhileSwitching("first", proxy.Address(), 1);
        QTRY_VERIFY(ShowsAllPictures());
        m_internet.SetProxy({});
        QVERIFY(m_view->Load(m_server->Serve("/direct", "direct")));
        QVERIFY(!m_server->Last("/direct").headers.contains("via"));
        // More connections than the program has descriptors.
        OtherUsersFlood flood(room);
        QVERIFY(flood.Ready());
        QVERIFY(m_view->Load(m_server->Serve("/b", "page")));
        AddPicturesWhileSwitching("flooded", proxy.Address(), 12);
        QTRY_VERIFY_WITH_TIMEOUT(ShowsAllPictures(), 20000);
        for (int i = 0; i < 12; ++i)
            QVERIFY(m_server->Last(QString("/flooded-%1.svg").arg(i)).headers.contains("via"));
        QVERIFY(flood.Lasts());
        // The program's own, with the few connections that the room keeps.
        const qsizetype descriptors = OwnDescriptors();
        QVERIFY2(descriptors < 1000, qPrintable(QString::number(descriptors)));
        QVERIFY(flood.Stop());
    }
};

QUILLMERE_FLOODED_TEST_MAIN(WaitingRoomTest)

#include "waiting_room_test.moc"
