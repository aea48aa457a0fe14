#include "browser/engine/html_occ_manager.h"
#include "browser/engine/network/local_file_server.h"
#include "browser/engine/network/proxy_relay.h"
#include "loopback_peers.h"
#include "platform/registry.h"
#include "store/internet_settings.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QTemporaryDir>

#include <string_view>

using namespace std::string_view_literals;

namespace {

// A file server and a relay that goes straight to it, each with the address at which it would serve the same file,
// so that one head can be tried on both.
class TwoServers {
public:
    TwoServers()
    {
        const QUrl address =
            m_files.Publish({PutFile(m_folder.filePath("style.css"), "body {}"), "text/css"}, "fdocument");
        ProxyRelay::OfThisProcess()->Start();
        m_host = "127.0.0.1:" + QByteArray::number(address.port());
        const QByteArray path = address.path(QUrl::FullyEncoded).toLatin1();
        m_servers = {{"the file server", quint16(address.port()), path},
                     {"the relay", ProxyRelay::OfThisProcess()->Ports().value(0), "http://" + m_host + path}};
    }

    struct Server {
        const char* name;
        quint16 port;
        QByteArray target;
    };
    const QList<Server>& Servers() const { return m_servers; }
    // The head with "%t" for the target of a request for the file, and "%h" for the Host.
    QByteArray Head(const Server& server, std::string_view pattern) const
    {
        return QByteArray(pattern.data(), qsizetype(pattern.size())).replace("%t", server.target).replace("%h", m_host);
    }

    static bool IsServed(const QByteArray& answer)
    {
        return answer.startsWith("HTTP/1.1 200") && answer.endsWith("\r\n\r\nbody {}");
    }

private:
    QTemporaryDir m_folder;
    LocalFileServer m_files;
    QByteArray m_host;
    QList<Server> m_servers;
};

}  // namespace

class LoopbackServerTest : public QObject {
    Q_OBJECT

private slots:
    // Where nothing can listen on loopback, each server tells the user once. The file server listens once it can;
    // the relay's port is taken as the program starts, so nothing loads then.
    void EachServerTellsOnceThatItCannotListenAndListensLater()
    {
        RUN_WITHOUT_LOOPBACK();
        QTemporaryDir folder;
        const QString style = PutFile(folder.filePath("style.css"), "body {}");
        LocalFileServer files;
        platform::Registry registry;
        CInternetSettings internet(registry);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(files.Publish({style, "text/css"}, "fdocument").isEmpty());
            const CHtmlOccManager engine(registry, internet, folder.filePath("portable"));
        }
        QVERIFY(!ProxyRelay::OfThisProcess()->IsListening());
        EVENTUALLY(ShownMessageBoxes().size() == 2);
        QTest::qWait(100);
        QStringList told;
        // One may be the parent of the other.
        for (QMessageBox* box : ShownMessageBoxes()) {
            told << box->text();
            box->deleteLater();
        }
        QCOMPARE(told.size(), 2);
        QVERIFY(told.filter("サーバーを開始できませんでした").size() == 2);
        QVERIFY(!told.filter("ローカル ファイル").isEmpty() && !told.filter("中継").isEmpty());

        FreeLoopbackPorts();
        const QUrl later = files.Publish({style, "text/css"}, "fdocument");
        QVERIFY(files.Serves(later));
        Peer peer(quint16(later.port()));
        peer.Send("GET " + later.path(QUrl::FullyEncoded).toLatin1() +
                  " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(later.port()) + "\r\n\r\n");
        const QByteArray answer = peer.Answer();
        QVERIFY2(answer.endsWith("\r\n\r\nbody {}"), answer.constData());
        EVENTUALLY(ShownMessageBoxes().isEmpty());
    }

    // A head that one server of ours takes, every other takes too, and what one refuses, every other refuses.
    void EveryServerReadsAHeadByTheSameRule()
    {
        const TwoServers servers;
        const struct {
            const char* name;
            std::string_view head;
            bool served;
        } cases[] = {
            {"HTTP/1.1", "GET %t HTTP/1.1\r\nHost: %h", true},
            {"HTTP/1.0", "GET %t HTTP/1.0\r\nHost: %h", true},
            {"blanks around a value, an empty value", "GET %t HTTP/1.1\r\nHost:\t%h \r\nAccept:", true},
            {"bytes beyond ASCII", "GET %t HTTP/1.1\r\nHost: %h\r\nCookie: caf\xc3\xa9", true},
            {"a bare LF", "GET %t HTTP/1.1\r\nHost: %h\nAccept: */*", false},
            {"a bare LF after the request line", "GET %t HTTP/1.1\nHost: %h", false},
            {"a stray CR", "GET %t HTTP/1.1\r\nHost: %h\r\nAccept: a\rb", false},
            {"a CR before a bare LF", "GET %t HTTP/1.1\r\nHost: %h\r\r\nAccept: */*", false},
            {"a NUL in a field", "GET %t HTTP/1.1\r\nHost: %h\r\nAccept: a\0b"sv, false},
            {"a NUL in the target", "GET %t\0 HTTP/1.1\r\nHost: %h"sv, false},
            {"HTTP/1.2", "GET %t HTTP/1.2\r\nHost: %h", false},
            {"HTTP/2.0", "GET %t HTTP/2.0\r\nHost: %h", false},
            {"no version", "GET %t\r\nHost: %h", false},
            {"two spaces", "GET  %t HTTP/1.1\r\nHost: %h", false},
            {"a folded field", "GET %t HTTP/1.1\r\nHost: %h\r\nAccept: a\r\n b", false},
            {"a blank before the colon", "GET %t HTTP/1.1\r\nHost : %h", false},
        };
        for (const auto& server : servers.Servers()) {
            for (const auto& [name, head, served] : cases) {
                Peer peer(server.port);
                peer.Send(servers.Head(server, head) + "\r\n\r\n");
                const QByteArray answer = peer.Answer();
                const QByteArray what = server.name + (": " + (name + (" => " + answer.left(40))));
                QVERIFY2(served ? TwoServers::IsServed(answer) : answer.startsWith("HTTP/1.1 400"), what.constData());
            }
        }
    }

    // A head that comes a byte at a time is read as one that comes whole.
    void ReadsAHeadThatComesAByteAtATime()
    {
        const TwoServers servers;
        for (const auto& server : servers.Servers()) {
            for (const bool served : {true, false}) {
                const QByteArray head = servers.Head(server, served ? "GET %t HTTP/1.1\r\nHost: %h\r\n\r\n"
                                                                    : "GET %t HTTP/1.1\r\nHost: %h\nA: b\r\n\r\n");
                Peer peer(server.port);
                for (const char byte : head) {
                    peer.Send(QByteArray(1, byte));
                    QCoreApplication::processEvents();  // in which the server reads what has come
                }
                const QByteArray answer = peer.Answer();
                QVERIFY2(served ? TwoServers::IsServed(answer) : answer.startsWith("HTTP/1.1 400"), server.name);
            }
        }
    }

    // However its bytes come in pieces, a head ends at its first empty line, and nothing after that is taken.
    void FindsTheEndOfAHeadInPiecesOfAnySize()
    {
        const QByteArray head = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
        const QByteArray after = "\r\n\r\nbody";
        for (const qsizetype piece : {1, 2, 3, 4, 5, 7, 100}) {
            HeadBuffer buffer(head.size());
            QByteArray rest = head + after;
            while (!buffer.IsWhole() && !buffer.IsFull())
                rest.remove(0, buffer.Take(QByteArrayView(rest).first(std::min(piece, rest.size()))));
            QVERIFY(buffer.IsWhole());
            QCOMPARE(buffer.Head(), head.chopped(4));
            QCOMPARE(rest, after);
        }
        // With a byte less of room, it is too large to be a head.
        HeadBuffer small(head.size() - 1);
        QCOMPARE(small.Take(head), head.size() - 1);
        QVERIFY(small.IsFull() && !small.IsWhole());
    }
};

QUILLMERE_FLOODED_TEST_MAIN(LoopbackServerTest)

#include "loopback_server_test.moc"
