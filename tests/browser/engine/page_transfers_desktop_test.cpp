// What a page hands on by a real drag of the pointer, or by a copy, to wherever it is dropped or pasted.
#include "browser/engine/address.h"
#include "engine_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/real_input.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Any widget of the program that takes a drop, as the tabs, the address box and the panels do: it keeps what came.
class DropRecorder : public QWidget {
public:
    DropRecorder()
    {
        setAcceptDrops(true);
        resize(200, 200);
        show();
    }

    std::optional<QMap<QString, QByteArray>> dropped;
    QList<QUrl> urls;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        QMap<QString, QByteArray> formats;
        for (const QString& format : event->mimeData()->formats())
            formats.insert(format, event->mimeData()->data(format));
        urls = event->mimeData()->urls();
        dropped = formats;
        event->acceptProposedAction();
    }
};

// Every format of what came, as one text.
QString AllOf(const QMap<QString, QByteArray>& formats)
{
    QString all;
    for (const auto& [format, bytes] : formats.asKeyValueRange())
        all += format + ": " + QString::fromUtf8(bytes).remove(QChar(0)) + "\n";
    return all;
}

}  // namespace

class PageTransfersTest : public QObject, EngineFixture {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::optional<DropRecorder> m_target;

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    QString FileAddress(const QString& name) const { return QUrl::fromLocalFile(Path(name)).toString(); }

    // Drags what lies at `selector` in the view onto the recorder, which has it then.
    QMap<QString, QByteArray> Drag(const QString& selector)
    {
        const QPoint from = m_view->mapToGlobal(m_view->PointAt(selector));
        DragWithMouse(from, m_target->mapToGlobal(m_target->rect().center()));
        if (!WaitUntil([&] { return m_target->dropped.has_value(); }))
            qFatal("Nothing was dropped");
        return *m_target->dropped;
    }

private slots:
    void init()
    {
        Reset();
        m_view->move(0, 0);
        m_target.emplace();
        m_target->move(700, 100);
        QVERIFY(QTest::qWaitForWindowExposed(m_target->windowHandle()));
    }

    void cleanup() { m_target.reset(); }

    // A web page's script sets what its drag carries; an address of a local file it carries in no format at all.
    void AWebPageDragsNoLocalFileIn_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file://%1";
        QTest::newRow("local path") << "%1";
        QTest::newRow("our scheme") << "localfile://fabc%1";
    }
    void AWebPageDragsNoLocalFileIn()
    {
        QFETCH(QString, address);
        const QString saved = QString(address).arg(PutFile(Path("downloads/saved.html"), "<title>Saved</title>"));
        const QString page = m_server->Serve(
            "/puzzle",
            QString("<div id=piece draggable=true style='width:100px;height:100px;background:red'>piece</div>"
                    "<script>piece.addEventListener('dragstart', event => {"
                    "event.dataTransfer.setData('text/uri-list', '%1');"
                    "event.dataTransfer.setData('text/plain', '%1');"
                    "event.dataTransfer.setData('text/html', '<a href=\"%1\">piece</a>');"
                    "event.dataTransfer.setData('UniformResourceLocator', '%1')})</script>")
                .arg(saved));
        QVERIFY(m_view->Load(page));
        const QMap<QString, QByteArray> dropped = Drag("#piece");
        QVERIFY(m_target->urls.isEmpty());
        const QString all = AllOf(dropped);
        QVERIFY2(!all.contains("file:") && !dropped.value("text/plain").contains("saved"), qPrintable(all));
    }

    // A link dragged out of a local page names its file as the user knows it, as does one that is copied.
    void ALocalPageHandsOnItsLinksAsFiles()
    {
        PutFile(Path("export/next.html"), "<title>Next</title>");
        const QString page =
            PutFile(Path("export/page.html"), "<p><a id=next href=next.html style='font-size:40px'>next page</a></p>");
        QVERIFY(m_view->Load(QUrl::fromLocalFile(page).toString()));
        const QMap<QString, QByteArray> dropped = Drag("#next");
        QCOMPARE(m_target->urls, QList<QUrl>({QUrl(FileAddress("export/next.html"))}));
        QVERIFY2(!AllOf(dropped).contains(kLocalFileScheme), qPrintable(AllOf(dropped)));

        QApplication::clipboard()->clear();
        m_view->Exec(PageCommand::SelectAll);
        m_view->Exec(PageCommand::Copy);
        EVENTUALLY(QApplication::clipboard()->mimeData()->html().contains(FileAddress("export/next.html")));
        const QMimeData& copied = *QApplication::clipboard()->mimeData();
        QVERIFY2(!copied.html().contains(kLocalFileScheme), qPrintable(copied.html()));
        QCOMPARE(copied.text().trimmed(), "next page");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(PageTransfersTest)
#include "page_transfers_desktop_test.moc"
