// A bookmark file that a second start hands over while the first pages are still on their way: the proxy that it
// chooses must not cost those pages their load.
#include "running_copy.h"

#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QTimer>

namespace {

constexpr char kPage[] = "<title>first</title>";

}  // namespace

class EarlyHandOverTest : public QObject {
    Q_OBJECT

    PageServer m_site;
    // Each answers as the site does, so that the page is the same whichever route it takes.
    PageServer m_proxyA;
    PageServer m_proxyB;
    QTemporaryDir m_files;

    // A bookmark file whose first proxy entry leads to `proxy`.
    QString WriteFileOnProxy(const QString& name, const PageServer& proxy)
    {
        DocumentFixture f;
        LinkItem entry(ItemType::Proxy, name);
        entry.SetProxyDefinition({ProxyServer{"127.0.0.1", QString::number(proxy.Port())}}, false, true);
        f.doc->GetFavorites().InsertItem(entry, kProxiesFolderId, kInsertFirst);
        const QString path = m_files.filePath(name + ".kbm");
        f.dialogs.savePath = path;
        if (!f.doc->File().SaveAs())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Starts the program on the page and, `delay` milliseconds later, a second start with `handed`. Answers the
    // window's title once the page has come or failed, or what went wrong.
    QString TitleAfterHandOver(RunningCopy& program, int delay, const QString& handed)
    {
        const QString address = m_site.Url("/first", "site.test");
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        // From the moment the first start is the first copy: before it, the second would be the first.
        const auto handOver = [&] {
            QTimer::singleShot(delay, &second, [&] { second.start(program.Path("quillmere"), {handed}); });
        };
        if (!program.Start({address}, handOver))
            return "no window";
        if (!Eventually([&] { return second.state() == QProcess::NotRunning; }) || second.exitCode() != 0)
            return "no hand-over";
        // The engine titles its error page with the host; while loading, the title also shows the progress.
        const auto settled = [&] {
            const QString title = program.Title();
            return title.startsWith("first - ") || title == "site.test - Quillmere";
        };
        const QString title = Eventually(settled) ? program.Title() : "still loading: " + program.Title();
        if (!program.Quit())
            return "no end";
        return title;
    }

    // The moment that matters moves with the machine's load, so the delays sweep past it.
    void ShowsThePageAtEveryDelay(RunningCopy& program, const QString& handed, int from, int to, int step)
    {
        QStringList failures;
        for (int delay = from; delay <= to; delay += step) {
            const QString title = TitleAfterHandOver(program, delay, handed);
            if (!title.startsWith("first - "))
                failures << QString("%1 ms: %2").arg(delay).arg(title);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

private slots:
    void initTestCase()
    {
        for (PageServer* server : {&m_site, &m_proxyA, &m_proxyB})
            server->Serve("/first", kPage);
    }

    void AFileOnAProxyComesWhileTheFirstPageLoads()
    {
        RunningCopy program("OpenMode=1\n");
        const QString handed = WriteFileOnProxy("other", m_proxyA);
        ShowsThePageAtEveryDelay(program, handed, 10, 150, 10);
    }

    void AFileOnAnotherProxyComesAfterTheStartupFile()
    {
        const QString startup = WriteFileOnProxy("startup", m_proxyA);
        RunningCopy program("OpenMode=2\nOpenFile=" + startup.toUtf8() + '\n');
        const QString handed = WriteFileOnProxy("other", m_proxyB);
        ShowsThePageAtEveryDelay(program, handed, 60, 160, 5);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(EarlyHandOverTest)
#include "early_hand_over_test.moc"
