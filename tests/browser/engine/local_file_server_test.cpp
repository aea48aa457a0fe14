/*
 * Checks the server that hands local files to the engine, first by raw requests and then through
 * pages. The cases up to cleanup send their own bytes to m_files, which init creates anew for each
 * case with the video published at m_address. The later ones call Reset and load local pages in
 * the view, so that the program's own server answers. Both servers live in this process, and the
 * flood case therefore sorts out the ports it finds. The cases run in the order written, and the
 * one that expects the server's port to be new has to be the first that loads a local page.
 */
#include "browser/engine/network/local_file_server.h"
#include "browser/engine/network/proxy_relay.h"
#include "engine_fixture.h"
#include "loopback_peers.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The answer must contain the blank line that ends its header; 4 is the length of the two line
// ends.
QByteArray Body(const QByteArray& answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

}  // namespace

class LocalFileServerTest : public QObject, EngineFixture {
    Q_OBJECT

    QTemporaryDir m_folder;
    QByteArray m_video;                      // many steps long
    std::optional<LocalFileServer> m_files;  // a server of its own
    QUrl m_address;

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    quint16 Port() const { return quint16(m_address.port()); }
    // Names the address and port in the Host field, because the server answers 421 to any other.
    // Only the path is sent, without a query.
    QByteArray Get(const QUrl& address, const QByteArray& method = "GET") const
    {
        return method + ' ' + address.path(QUrl::FullyEncoded).toLatin1() +
               " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(address.port()) + "\r\n\r\n";
    }

    // Writes a page and its pictures, and answers the page's file address. LocalPage("first", 1)
    // gives first.html with first-0.png, 2 by 3 pixels. The page's name is part of each picture's,
    // so no two pages share one.
    QString LocalPage(const QString& name, int pictures)
    {
        QString html = "<title>" + name + "</title>";
        for (int i = 0; i < pictures; ++i) {
            QImage picture(2 + i, 3, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            const QString file = QString("%1-%2.png").arg(name).arg(i);
            picture.save(Path(file));
            html += QString("<img src='%1'>").arg(file);
        }
        return QUrl::fromLocalFile(PutFile(Path(name + ".html"), html.toUtf8())).toString();
    }
    bool ShowsAllPictures()
    {
        // A picture that failed is complete too, but has a natural width of 0. A page without
        // pictures would pass.
        return m_view->Value("Array.from(document.images).every(picture => picture.complete && picture.naturalWidth)")
            .toBool();
    }

private slots:
    void initTestCase()
    {
        m_video.resize(3 * 1024 * 1024 + 17);
        // The fixed seed gives the same bytes in every run. The division drops the remainder:
        // 3145745 bytes take 786436 numbers, and the last byte stays as resize left it, which does
        // no harm as the file is written from this same array.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(m_video.data()), m_video.size() / 4);
        PutFile(Path("video.webm"), m_video);
        PutFile(Path("style.css"), "body { color: red }");
    }

    void init()
    {
        m_files.emplace();
        // The name of the document is what ForgetsWhatADocumentPublished later gives to Forget, so
        // the video goes together with the style sheet.
        m_address = m_files->Publish({Path("video.webm"), "video/webm"}, "fdocument");
    }

    void AnswersAGetOrHeadOfAPublishedFileAtItsOwnAddressOnly()
    {
        const QByteArray path = m_address.path(QUrl::FullyEncoded).toLatin1();
        const QByteArray host = "127.0.0.1:" + QByteArray::number(Port());
        // The fields bring their own line ends; the last one added here makes the blank line that
        // ends the header.
        const auto ask = [&](QByteArrayView method, QByteArrayView fields) {
            return method.toByteArray() + ' ' + path + " HTTP/1.1\r\n" + fields.toByteArray() + "\r\n";
        };
        const struct {
            const char* name;
            QByteArray request;
            QByteArray status;
        } cases[] = {
            {"GET", ask("GET", "Host: " + host + "\r\nCookie: " + QByteArray(6000, 'c') + "\r\n"), "200 OK"},
            {"HEAD", ask("HEAD", "Host: " + host + "\r\n"), "200 OK"},
            {"POST", ask("POST", "Host: " + host + "\r\nContent-Length: 0\r\n"), "405 Method Not Allowed"},
            {"OPTIONS", ask("OPTIONS", "Host: " + host + "\r\n"), "405 Method Not Allowed"},
            {"localhost", ask("GET", "Host: localhost:" + QByteArray::number(Port()) + "\r\n"), "421"},
            {"a rebound name", ask("GET", "Host: evil.test:" + QByteArray::number(Port()) + "\r\n"), "421"},
            {"mapped IPv6", ask("GET", "Host: [::ffff:127.0.0.1]:" + QByteArray::number(Port()) + "\r\n"), "421"},
            {"no port", ask("GET", "Host: 127.0.0.1\r\n"), "421"},
            {"no Host", ask("GET", "Accept: */*\r\n"), "400"},
            {"two Hosts", ask("GET", "Host: " + host + "\r\nHost: evil.test\r\n"), "400"},
            {"a folded field", ask("GET", "Host: " + host + "\r\nAccept: a\r\n b\r\n"), "400"},
            {"another secret", Get(m_address.resolved(QUrl("/" + QString(32, 'a') + Path("video.webm")))), "404"},
        };
        for (const auto& [name, request, status] : cases) {
            Peer peer(Port());
            peer.Send(request);
            const QByteArray answer = peer.Answer();
            QVERIFY2(answer.startsWith("HTTP/1.1 " + status), qPrintable(name + (": " + answer.left(40))));
            // Only the GET has a body. HEAD and all refusals must end with the header.
            const QByteArray expected = qstrcmp(name, "GET") == 0 ? m_video : QByteArray();
            QVERIFY2(Body(answer) == expected, name);
        }
    }

    void DropsAConnectionThatSendsNoWholeRequestInAFewSeconds() { DropsSlowPeers(Port(), "GET / HTTP/1.1\r\n"); }

    // Peers that stop reading their files hold the server only for a few seconds; one that reads in pauses gets all.
    void DropsPeersThatStopReading()
    {
        std::vector<std::unique_ptr<UnreadPeer>> stalled;
        // Six more than the server admits at once, so the limit on their number is reached as well
        // as the one on their time.
        for (int i = 0; i < LoopbackBounds().admitted + 6; ++i)
            stalled.push_back(std::make_unique<UnreadPeer>(Port(), Get(m_address)));
        // The server's own ends of their connections, for which it held descriptors.
        EVENTUALLY(OwnConnectionsAt(Port()) == 0);
        Peer next(Port());
        next.Send(Get(m_address, "HEAD"));
        QVERIFY(next.Answer().startsWith("HTTP/1.1 200"));

        const QByteArray part = m_video.left(m_video.size() / 6);
        const QUrl address = m_files->Publish({PutFile(Path("part.webm"), part), "video/webm"}, "fdocument");
        UnreadPeer pausing(Port(), Get(address), false);
        QTimer reading;
        bool closed = false;
        connect(&reading, &QTimer::timeout, this, [&] { closed = !pausing.Read(); });
        // Each pause is shorter than the limit, but two together are longer. The peer gets its
        // whole file only if the server counts the time from the last progress and not from the
        // start.
        reading.start(LoopbackBounds().stallTime * 2 / 3);
        EVENTUALLY(closed);
        QVERIFY(Body(pausing.Answer()) == part);
    }

    // Opening a pipe would wait for a writer for ever.
    void AnswersNoPipeInPlaceOfAFile()
    {
        const QString pipe = Path("pipe.png");
        // Published as an ordinary file and replaced by a pipe only afterwards, so the server has
        // to look at what is there when it answers.
        PutFile(pipe, "picture");
        const QUrl address = m_files->Publish({pipe, "image/png"}, "fdocument");
        QFile::remove(pipe);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Should the server wait after all, a writer comes in the end.
        std::atomic<bool> done = false;
        auto rescue = std::async(std::launch::async, [&] {
            for (int tries = 0; !done; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // After about 10 seconds, well past the 5 allowed for the answer, a writer lets a
                // blocked open return, so the case fails instead of hanging. O_NONBLOCK keeps this
                // thread from blocking: without a reader, open fails at once.
                if (tries > 100)
                    close(open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
            }
        });
        QDeadlineTimer answered(std::chrono::seconds(5));
        Peer peer(Port());
        peer.Send(Get(address));
        const QByteArray answer = peer.Answer();
        // Has to come before the checks: a failed one returns, and the destructor of the future
        // waits until the thread has seen this.
        done = true;
        QVERIFY(!answered.hasExpired());
        QVERIFY2(answer.startsWith("HTTP/1.1 404"), answer.constData());
        Peer next(Port());
        next.Send(Get(m_address, "HEAD"));
        QVERIFY(next.Answer().startsWith("HTTP/1.1 200"));
    }

    void ForgetsWhatADocumentPublished()
    {
        const QUrl style = m_files->Publish({Path("style.css"), "text/css"}, "fdocument");
        // Publishing the same file again for the same document gives the same address, while
        // another document gets one of its own, which outlasts Forget for the first.
        QCOMPARE(m_files->Publish({Path("style.css"), "text/css"}, "fdocument"), style);
        const QUrl other = m_files->Publish({Path("style.css"), "text/css"}, "fother");
        QVERIFY(other != style);
        QVERIFY(m_files->Serves(style));
        m_files->Forget("fdocument");
        // The video was published for the same document in init, so its address has to go too.
        for (const QUrl& address : {style, m_address}) {
            QVERIFY(!m_files->Serves(address));
            QVERIFY(!m_files->PathOf(address));
            Peer peer(Port());
            peer.Send(Get(address));
            QVERIFY(peer.Answer().startsWith("HTTP/1.1 404"));
        }
        Peer peer(Port());
        peer.Send(Get(other));
        QCOMPARE(Body(peer.Answer()), "body { color: red }");
    }

    // No descriptor is left for a socket; the user hears of it once.
    void cleanup() { m_files.reset(); }

    // From here on, the program's own server.

    void ListensOnlyOnceALocalPageNeedsIt()
    {
        Reset();
        // A web page with a picture comes first, so that ports opened for any page are already in
        // the set, and the difference below is due to the local page alone.
        m_view->Load(EngineFixture::m_server->ServeImage("/picture.png"));
        const QSet<quint16> before = OwnLoopbackPorts();
        QVERIFY(m_view->Load(LocalPage("first", 1)));
        QTRY_VERIFY(ShowsAllPictures());
        const QSet<quint16> added = OwnLoopbackPorts() - before;
        QCOMPARE(added.size(), 1);
    }

    // Another user may fill the server with connections that send nothing, as fast as it drops them.
    void APageLoadsItsPicturesDuringAFloodOfIdleConnections()
    {
        if (geteuid() != 0)
            QSKIP("Only the superuser can be another user too");
        Reset();
        QVERIFY(m_view->Load(LocalPage("first", 1)));
        // What is left after taking away the test's web server, m_files and the proxy relays must
        // be the program's own file server, the one to flood.
        QSet<quint16> ports = OwnLoopbackPorts();
        ports.remove(quint16(QUrl(EngineFixture::m_server->Url("/")).port()));
        ports.remove(Port());
        for (const quint16 relay : ProxyRelay::OfThisProcess()->Ports())
            ports.remove(relay);
        QCOMPARE(ports.size(), 1);
        // More connections than the program has descriptors.
        OtherUsersFlood flood(*ports.begin());
        QVERIFY(flood.Ready());
        QVERIFY(m_view->Load(LocalPage("flooded", 12)));
        QTRY_VERIFY_WITH_TIMEOUT(ShowsAllPictures(), 20000);
        // A second page with new picture names needs its files from the server again, so one lucky
        // load is not enough.
        QVERIFY(m_view->Load(LocalPage("again", 12)));
        QTRY_VERIFY_WITH_TIMEOUT(ShowsAllPictures(), 20000);
        // Asked after both loads, as they show nothing if the flood had ended before them.
        QVERIFY(flood.Lasts());
        // The program's own, with the few connections that the server keeps.
        const qsizetype descriptors = OwnDescriptors();
        QVERIFY2(descriptors < 1000, qPrintable(QString::number(descriptors)));
        QVERIFY(flood.Stop());
    }
};

QUILLMERE_FLOODED_TEST_MAIN(LocalFileServerTest)

#include "local_file_server_test.moc"
