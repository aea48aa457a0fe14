// What a later start hands over while the program is still starting, or already ending. A bookmark file that comes
// while the first pages are on their way must not cost those pages their load through the proxy that it chooses.
#include "running_copy.h"

#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QDir>
#include <QTimer>

namespace {

constexpr char kPage[] = "<title>first</title>";

// Some process waits for a lock that another holds.
bool SomeoneWaitsForALock()
{
    QFile locks("/proc/locks");
    return locks.open(QIODevice::ReadOnly) && locks.readAll().contains("->");
}

QString WindowOf(const QProcess& process, const QString& title)
{
    QProcess search;
    search.start("xdotool",
                 {"search", "--onlyvisible", "--pid", QString::number(process.processId()), "--name", title});
    search.waitForFinished();
    return QString::fromUtf8(search.readAllStandardOutput()).trimmed();
}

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
        m_site.Serve("/typed", "<title>typed</title>");
        m_site.Serve("/later", "<title>later</title>");
    }

    // The registry file cannot be stored, so the end asks the user to read that, with the window gone.
    void AStartWhileTheProgramEndsOpensOnceItHasGone()
    {
        RunningCopy program("OpenMode=1\n");
        QVERIFY(program.Start());
        RunningCopy::Press({"alt+d"});
        RunningCopy::Type(m_site.Url("/typed", "site.test"));
        RunningCopy::Press({"Return"});
        QVERIFY(program.WaitForTitle("typed - "));
        const QString registry = QDir::home().filePath(".config/quillmere/registry");
        QVERIFY(!QFileInfo::exists(registry) || QFile::remove(registry));
        QVERIFY(QDir().mkpath(registry));

        const QString window = program.MainWindow();
        RunningCopy::Press({"alt+f", "x"});
        QVERIFY(Eventually([&] {
            const QStringList shown = program.Windows();
            return shown.size() == 1 && shown.first() != window;
        }));
        QProcess later;
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(program.Path("quillmere"), {m_site.Url("/later", "site.test")});
        QVERIFY(Eventually([&] { return SomeoneWaitsForALock() || !program.IsRunning(); }));
        QVERIFY(QDir().rmdir(registry));
        RunningCopy::Press({"Return"});
        QCOMPARE(program.WaitForExit(), 0);
        QVERIFY(FileBytes(program.Path("history.dat")).contains("/typed"));

        QVERIFY(Eventually([&] { return !WindowOf(later, "^later - ").isEmpty(); }));
        later.terminate();
        QVERIFY(Eventually([&] { return later.state() == QProcess::NotRunning; }));
        QCOMPARE(later.exitCode(), 0);
    }

    // Ended from outside, the program stores its files with the window still there, and may have to tell the user
    // that the registry file cannot be stored.
    void AStartWhileTheProgramIsEndedFromOutsideOpensOnceItHasGone()
    {
        RunningCopy program("OpenMode=1\n");
        QVERIFY(program.Start());
        const QString registry = QDir::home().filePath(".config/quillmere/registry");
        QVERIFY(!QFileInfo::exists(registry) || QFile::remove(registry));
        QVERIFY(QDir().mkpath(registry));

        program.Terminate();
        QVERIFY(Eventually([&] { return program.Windows().size() == 2; }));
        QProcess later;
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(program.Path("quillmere"), {m_site.Url("/later", "site.test")});
        QVERIFY(Eventually([&] { return SomeoneWaitsForALock() || later.state() == QProcess::NotRunning; }));
        // Not taken by the copy that ends, whose window would go with it, but waiting for it to have gone.
        QCOMPARE(later.state(), QProcess::Running);
        QVERIFY(QDir().rmdir(registry));
        RunningCopy::Press({"Return"});
        QCOMPARE(program.WaitForExit(), 0);

        QVERIFY(Eventually([&] { return !WindowOf(later, "^later - ").isEmpty(); }));
        later.terminate();
        QVERIFY(Eventually([&] { return later.state() == QProcess::NotRunning; }));
        QCOMPARE(later.exitCode(), 0);
    }

    // As from cron, su or a login over ssh, where no folder for runtime files is named.
    void AStartWithoutAFolderForRuntimeFilesHandsOver()
    {
        RunningCopy program("OpenMode=1\n");
        QVERIFY(program.Start());
        QProcess later;
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        later.setProcessEnvironment(environment);
        later.start(program.Path("quillmere"), {m_site.Url("/later", "site.test")});
        QVERIFY(Eventually([&] { return later.state() == QProcess::NotRunning; }));
        QCOMPARE(later.exitCode(), 0);
        QVERIFY(program.WaitForTitle("later - "));
        QVERIFY(program.Quit());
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
