#include "browser/engine/network/local_file_server.h"
#include "browser/engine/network/waiting_room.h"
#include "loopback_peers.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QTemporaryDir>

class LoopbackServerTest : public QObject {
    Q_OBJECT

private slots:
    // Where nothing can listen on loopback, each server tells the user once, and listens once it can.
    void EachServerTellsOnceThatItCannotListenAndListensLater()
    {
        RUN_WITHOUT_LOOPBACK();
        QTemporaryDir folder;
        const QString style = PutFile(folder.filePath("style.css"), "body {}");
        LocalFileServer files;
        WaitingRoom room;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(files.Publish({style, "text/css"}, "fdocument").isEmpty());
            QVERIFY(room.Admit(QUrl("http://a.test/")).isEmpty());
        }
        QVERIFY(!room.IsOwn(QUrl("http://127.0.0.1:0/")));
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
        QVERIFY(!told.filter("ローカル ファイル").isEmpty() && !told.filter("プロキシの切り替え").isEmpty());

        FreeLoopbackPorts();
        const QUrl later = files.Publish({style, "text/css"}, "fdocument");
        QVERIFY(files.Serves(later));
        Peer peer(quint16(later.port()));
        peer.Send("GET " + later.path(QUrl::FullyEncoded).toLatin1() +
                  " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(later.port()) + "\r\n\r\n");
        const QByteArray answer = peer.Answer();
        QVERIFY2(answer.endsWith("\r\n\r\nbody {}"), answer.constData());
        QVERIFY(room.IsOwn(room.Admit(QUrl("http://a.test/"))));
        EVENTUALLY(ShownMessageBoxes().isEmpty());
    }
};

QUILLMERE_FLOODED_TEST_MAIN(LoopbackServerTest)

#include "loopback_server_test.moc"
