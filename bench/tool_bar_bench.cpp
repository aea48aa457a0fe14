// What a toolbar with the link bar's 1,000 buttons costs to fill, to resize and to show in its chevron popup.
#include "bench_main.h"

#include "tests/support/widgets/bar_fixture.h"

#include <benchmark/benchmark.h>

namespace {

// Bases are built in the order listed, so RecordingRoute is ready before CToolBarEx is constructed
// with `route`.
struct FullBar : RecordingRoute, CToolBarEx {
    FullBar() : CToolBarEx(route)
    {
        for (int index = 0; index < CommandCount(Command::LinkBarButtonFirst, Command::LinkBarButtonLast); ++index)
            table.push_back({index % 8, CommandAt(Command::LinkBarButtonFirst, index)});
        SetBitmaps(ToolStrip::Navigation, IconOption::Small);
        SetButtons(table, TextOption::Right);
        // Comes after SetButtons, so that the height is the hint of the filled bar.
        resize(1200, sizeHint().height());
        show();
    }

    QString GetButtonText(Command command) const override { return QStringLiteral("リンク %1").arg(int(command)); }

    std::vector<TBBUTTONEX> table;
};

// One bar serves all rounds of a run. Handling events and closing the popup are inside the
// measured time.
void Measure(benchmark::State& state, void (*action)(FullBar&))
{
    FullBar bar;
    for (auto _ : state) {
        action(bar);
        QCoreApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // processEvents does not deliver deferred deletions, so without this line objects given to
        // deleteLater would pile up over the rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Fill(FullBar& bar)
{
    // The table was made in the constructor, so only handing it over is measured.
    bar.SetButtons(bar.table, TextOption::Right);
}

void Resize(FullBar& bar)
{
    // Alternates between two widths, because setting the present size again would cause no resize.
    bar.resize(bar.width() == 1200 ? 900 : 1200, bar.height());
}

void OpenChevron(FullBar& bar)
{
    bar.ShowChevronPopup();
}

BENCHMARK_CAPTURE(Measure, fill, Fill)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, resize, Resize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, open_chevron, OpenChevron)->Unit(benchmark::kMillisecond);

}  // namespace

QUILLMERE_BENCH_MAIN()
