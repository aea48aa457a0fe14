// What a page of many pictures costs the main process over many reloads, from a local file and the same page over
// HTTP. What a local document has published goes with it, so both should stay flat.
#include "../tests/browser/engine/engine_fixture.h"
#include "bench_main.h"
#include "platform/process.h"
#include "tests/support/test_files.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr int kPictures = 200;

enum class Origin { LocalFile, Http };

double MainMegabytes()
{
    QFile status("/proc/self/smaps_rollup");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Once the heap has given back what it holds free, which it otherwise keeps at random.
double SettledMegabytes()
{
    platform::ReturnFreeMemory();
    return MainMegabytes();
}

// A page of distinct pictures, beside it in a folder and on the server.
QString MakePage(Origin origin, const QTemporaryDir& folder, PageServer& server)
{
    QString body;
    for (int n = 0; n < kPictures; ++n) {
        const QString name = QString("p%1.png").arg(n);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(n, 0, 0));
        picture.save(folder.filePath(name));
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        server.ServeResponse('/' + name, {.body = file.readAll(), .type = "image/png"});
        body += "<img src='" + name + "'>";
    }
    // Complete only once every picture has come.
    const QString html = "<title>Pictures</title>" + body;
    PutFile(folder.filePath("page.html"), html.toUtf8());
    return origin == Origin::LocalFile ? QUrl::fromLocalFile(folder.filePath("page.html")).toString()
                                       : server.Serve("/page.html", html);
}

void Reload(benchmark::State& state, Origin origin)
{
    platform::Registry registry;
    CInternetSettings internet(registry);
    CHtmlOccManager manager(registry, internet);
    PageServer server;
    const QTemporaryDir folder;
    RecordingView view(manager);
    if (!view.Load(MakePage(origin, folder, server)))
        return state.SkipWithError("The page did not load.");

    // The first reloads fill the engine's caches, which are no part of what is measured.
    for (int n = 0; n < 20; ++n)
        view.Finishes([&] { view.Refresh(); });
    server.ClearRequests();
    const double before = SettledMegabytes();
    int reloads = 0;
    for (auto _ : state) {
        for (int n = 0; n < state.range(0); ++n) {
            reloads += view.Finishes([&] { view.Refresh(); });
            server.ClearRequests();  // which the server would otherwise keep, in this process
        }
    }
    const double after = SettledMegabytes();
    if (reloads != state.range(0) * int(state.iterations()))
        state.SkipWithError("A reload did not complete.");
    state.counters["main_MB_before"] = before;
    state.counters["main_MB_growth"] = after - before;
}

BENCHMARK_CAPTURE(Reload, local_file, Origin::LocalFile)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Reload, http, Origin::Http)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

QUILLMERE_BENCH_MAIN()
