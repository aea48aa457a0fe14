// What the operations on a whole collection cost, for 6,000 and 60,000 items, in folders of 100 or all in one.
// Ten times the items should cost at most 15 times as much.
#include "bench_main.h"
#include "tests/support/document_fixture.h"

namespace {

struct Collection : DocumentFixture {
    explicit Collection(const benchmark::State& state)
    {
        // The members below are initialized before this body runs, so `top` already exists. The
        // first range is the number of items, the second the "spread" argument from Shapes.
        AddMany(top, int(state.range(0)), state.range(1));
        dialogs.savePath = folder.filePath("bench.kbm");
    }

    LinkTreeEx& tree = doc->GetFavorites();
    ItemId top = Add(kRootId, ItemType::Folder, "top");
};

// Runs a step of preparation outside the measured time.
void Untimed(benchmark::State& state, const std::function<void()>& step)
{
    state.PauseTiming();
    step();
    state.ResumeTiming();
}

void Load(benchmark::State& state)
{
    Collection c(state);
    // Writes the file that each round then opens; the path was set by the constructor.
    c.doc->File().Save();
    for (auto _ : state)
        c.doc->File().OnOpenDocument(*c.dialogs.savePath);
}

void Save(benchmark::State& state)
{
    Collection c(state);
    for (auto _ : state)
        c.doc->File().Save();
}

void Sort(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<Collection> c;
        // Sorting leaves the collection in order, so a second sort would have different work. Each
        // round therefore gets a new collection, built and destroyed while the clock stands still.
        Untimed(state, [&] { c.emplace(state); });
        c->tree.SortRecursive(kRootId, SortColumn::Title, General::FoldersFirst);
        Untimed(state, [&] { c.reset(); });
    }
}

void Paste(benchmark::State& state)
{
    Collection c(state);
    c.tree.Cut({c.top}, kRootId);
    for (auto _ : state) {
        c.tree.Paste(kRootId);
        // Takes the root's first child away again, so that pastes do not pile up from round to
        // round.
        Untimed(state, [&] { c.tree.DeleteItem(c.tree.GetChild(kRootId)); });
    }
}

void Delete(benchmark::State& state)
{
    Collection c(state);
    // Copied once before the loop, so that the untimed paste can supply the folder that the next
    // round deletes.
    c.tree.Copy({c.top}, kRootId);
    for (auto _ : state) {
        c.tree.DeleteItem(c.tree.GetChild(kRootId));
        Untimed(state, [&] { c.tree.Paste(kRootId); });
    }
}

void Shapes(benchmark::internal::Benchmark* benchmark)
{
    // Four runs for each benchmark: both sizes, each with a spread of 0 and of 1.
    benchmark->ArgsProduct({{6000, 60000}, {0, 1}})->ArgNames({"items", "spread"});
    // A count chosen by the library would rest on measured time alone and could make the untimed
    // preparation very long.
    benchmark->Iterations(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Load)->Apply(Shapes);
BENCHMARK(Save)->Apply(Shapes);
BENCHMARK(Sort)->Apply(Shapes);
BENCHMARK(Paste)->Apply(Shapes);
BENCHMARK(Delete)->Apply(Shapes);

}  // namespace

QUILLMERE_BENCH_MAIN()
