// Measures the whole program against a bare engine view: start-up, memory, and what many tabs leave behind.
// The contenders take turns within one run, so that the ratios of their medians hold on a busy machine too.
#include "process_family.h"
#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr int kRounds = 7;
constexpr int kSettleMilliseconds = 2000;
constexpr int kPatienceMilliseconds = 60000;

void Pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Pages whose scripts report that they have run.
class Site {
public:
    Site()
    {
        const QString page = "<title>ページ</title><h1>見出し</h1><p>本文</p><script>fetch('/ran')%1</script>";
        m_server.Serve("/stays", page.arg(""));
        m_server.Serve("/closes", page.arg(".then(() => window.close())"));
        // These close together when the one that closes the others has run.
        m_server.Serve("/closable", page.arg(";new BroadcastChannel('tabs').onmessage = () => window.close()"));
        m_server.Serve("/closer",
                       page.arg(".then(() => {new BroadcastChannel('tabs').postMessage(0); window.close()})"));
        m_server.Handle("/ran", [this](const PageRequest&) {
            if (--m_awaited == 0)
                m_loop.quit();
            return PageResponse();
        });
    }

    QString Url(const QString& path, int number, const QString& host = {}) const
    {
        return (host.isEmpty() ? m_server.Url(path) : m_server.Url(path, host)) + '?' + QString::number(number);
    }

    // Under a name, pages come through the network's way, which for the program is its relay; loopback addresses the
    // engine reaches itself.
    QStringList Pages(int count, const QString& host = {}) const
    {
        QStringList urls;
        while (urls.size() < count)
            urls << Url("/stays", int(urls.size()), host);
        return urls;
    }

    void AwaitScripts(int count)
    {
        m_awaited = count;
        QTimer patience;
        patience.callOnTimeout([] { qFatal("The pages did not load"); });
        patience.start(kPatienceMilliseconds);
        m_loop.exec();
    }

private:
    PageServer m_server;
    QEventLoop m_loop;
    int m_awaited = 0;
};

// A copy of the program with an ini file beside it, which names the start-up pages and the bookmark file, if any.
class Installation {
public:
    explicit Installation(const QStringList& pages, std::optional<int> itemCount = std::nullopt)
    {
        for (const QString& name : FilesBelow(QUILLMERE_BIN_DIR)) {
            QDir().mkpath(QFileInfo(m_files.folder.filePath(name)).path());
            QFile::copy(QUILLMERE_BIN_DIR "/" + name, m_files.folder.filePath(name));
        }
        CPropertyStore& settings = m_files.doc->Settings();
        settings.SetGeneral(General::StartupPages | General::NoDefaultBrowserQuestion, true);
        settings.startupURLs = {pages.begin(), pages.end()};
        if (itemCount) {
            settings.openMode = OpenMode::NamedFile;
            settings.openFile = SaveCollection(*itemCount);
        }
        m_files.doc->SaveSettings();
    }

    QString Program() const { return m_files.folder.filePath("quillmere"); }

private:
    QString SaveCollection(int itemCount)
    {
        m_files.AddMany(kRootId, itemCount, true);
        m_files.dialogs.savePath = m_files.folder.filePath("links.kbm");
        m_files.doc->File().Save();
        return m_files.doc->File().GetPathName();
    }

    DocumentFixture m_files;
};

struct Contender {
    void Run(Site& site)
    {
        QElapsedTimer clock;
        clock.start();
        const ProcessFamily family(program, arguments);
        site.AwaitScripts(pageCount);
        milliseconds << double(clock.elapsed());
        Pause(kSettleMilliseconds);
        megabytes << family.Megabytes();
    }

    QString program;
    QStringList arguments;
    int pageCount;
    QList<double> milliseconds;
    QList<double> megabytes;
};

// The first round only fills the caches.
double Median(const QList<double>& rounds)
{
    QList<double> values = rounds.mid(1);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Report(const char* what, const QList<double>& measured, const QList<double>& floor, double goal)
{
    const double ratio = Median(measured) / Median(floor);
    std::printf("%-34s %6.0f against %6.0f = %.2f (goal %.2f)%s\n", what, Median(measured), Median(floor), ratio, goal,
                ratio > goal ? "  MISSED" : "");
}

void CompareStartUps(Site& site)
{
    const Installation one(site.Pages(1)), twenty(site.Pages(20)), empty(site.Pages(1), 0), large(site.Pages(1), 60000),
        named(site.Pages(20, "site.test"));
    std::array<Contender, 8> contenders{{{BARE_VIEW, site.Pages(1), 1},
                                         {one.Program(), {}, 1},
                                         {empty.Program(), {}, 1},
                                         {large.Program(), {}, 1},
                                         {BARE_VIEW, site.Pages(20), 20},
                                         {twenty.Program(), {}, 20},
                                         {BARE_VIEW, site.Pages(20, "site.test"), 20},
                                         {named.Program(), {}, 20}}};
    for (int round = 0; round <= kRounds; ++round) {
        for (Contender& contender : contenders)
            contender.Run(site);
    }
    const auto& [bare1, ours1, oursEmpty, oursLarge, bare20, ours20, bareNamed, oursNamed] = contenders;
    Report("start-up, 1 tab (ms)", ours1.milliseconds, bare1.milliseconds, 1.05);
    Report("start-up, 20 tabs (ms)", ours20.milliseconds, bare20.milliseconds, 1.05);
    Report("start-up, 20 tabs by name (ms)", oursNamed.milliseconds, bareNamed.milliseconds, 1.05);
    Report("memory, 1 tab (MB)", ours1.megabytes, bare1.megabytes, 1.03);
    Report("memory, 20 tabs (MB)", ours20.megabytes, bare20.megabytes, 1.03);
    Report("start-up, 60,000 items / empty file (ms)", oursLarge.milliseconds, oursEmpty.milliseconds, 1.05);
}

void ReportIdle(const char* who, const ProcessFamily& family)
{
    Pause(10 * kSettleMilliseconds);
    const qint64 before = family.Wakeups();
    Pause(10000);
    std::printf("idle, %s: %lld wake-ups in 10 s\n", who, family.Wakeups() - before);
}

// The main process alone, by its resident size, since the shares of what it has in common with the page processes come
// and go with them: what it holds at start, with a hundred tabs that have each been shown, and once the program
// has been idle after 99 of them closed.
void CloseManyTabs(Site& site)
{
    constexpr int kTabs = 100;
    constexpr double kGoal = 1.3;
    const Installation installation(site.Pages(1));
    const ProcessFamily family(installation.Program(), {});
    site.AwaitScripts(1);
    Pause(kSettleMilliseconds);
    const double atStart = family.MainMegabytes();
    // Each one handed over is opened in front.
    for (int tab = 1; tab < kTabs - 1; ++tab) {
        const ProcessFamily handOver(installation.Program(), {site.Url("/closable", tab)});
        site.AwaitScripts(1);
    }
    Pause(kSettleMilliseconds);
    const double withAll = family.MainMegabytes();
    {
        const ProcessFamily handOver(installation.Program(), {site.Url("/closer", kTabs)});
        site.AwaitScripts(1);
    }
    Pause(5 * kSettleMilliseconds);
    const double afterClosing = family.MainMegabytes();
    std::printf("main process: %.0f MB at start, %.0f MB with %d tabs, %.0f MB after closing %d = %.2f (goal %.2f)%s\n",
                atStart, withAll, kTabs, afterClosing, kTabs - 1, afterClosing / atStart, kGoal,
                afterClosing / atStart > kGoal ? "  MISSED" : "");
}

// Each tab is handed over by a second start, and its page closes it.
void OpenAndCloseTabs(Site& site)
{
    const Installation installation(site.Pages(1));
    const ProcessFamily family(installation.Program(), {});
    site.AwaitScripts(1);
    for (int closed = 0; closed <= 200; ++closed) {
        if (closed > 0) {
            const ProcessFamily handOver(installation.Program(), {site.Url("/closes", closed)});
            site.AwaitScripts(1);
        }
        if (closed % 50 == 0) {
            Pause(kSettleMilliseconds);
            std::printf("one tab open, %3d closed: %.0f MB, %d page processes\n", closed, family.Megabytes(),
                        family.PageProcessCount());
        }
    }
    ReportIdle("Quillmere", family);
}

}  // namespace

int main(int argc, char** argv)
{
    const Sandbox sandbox;
    const QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Site site;
    CompareStartUps(site);
    CloseManyTabs(site);
    OpenAndCloseTabs(site);
    ReportIdle("bare view", ProcessFamily(BARE_VIEW, site.Pages(1)));
}
