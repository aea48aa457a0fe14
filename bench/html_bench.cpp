// What writing the favorites as a page costs, by the number of items and the shape of the tree. It should grow
// linearly.
#include "bench_main.h"
#include "panel/html/html_template_writer.h"
#include "tests/support/document_fixture.h"

namespace {

enum class Shape { OneFolder, FoldersOf100, Nested };

// The tree is built before the timed loop, so only writing the page is measured. The range counts
// folders and links together.
void Generate(benchmark::State& state, Shape shape)
{
    DocumentFixture f;
    ItemId parent = kRootId;
    for (int n = 0; n < state.range(0); ++n) {
        const QString name = QString::number(n);
        // Each even number opens a folder inside the last one and each odd number puts a link
        // there, so 6000 items nest 3000 folders deep.
        if (shape == Shape::Nested && n % 2 == 0)
            parent = f.Add(parent, ItemType::Folder, name);
        else if (shape == Shape::FoldersOf100 && n % 100 == 0)
            parent = f.Add(kRootId, ItemType::Folder, name);
        else
            f.Add(parent, ItemType::Link, name + " のページ", "https://example.com/?a&" + name);
    }

    CHtmlTemplateWriter writer(f.doc->GetFavorites(), f.messages);
    const QString templatePath = QFileInfo(__FILE__).dir().filePath("../Template/cards.txt");
    for (auto _ : state) {
        if (!writer.Generate(templatePath, f.folder.filePath("page.htm"), kRootId))
            state.SkipWithError("The page was not written.");
    }
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    // The sizes lie a factor of ten apart, so linear cost shows as tenfold time at each step.
    benchmark->Arg(600)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(Generate, one_folder, Shape::OneFolder)->Apply(Sizes);
BENCHMARK_CAPTURE(Generate, folders_of_100, Shape::FoldersOf100)->Apply(Sizes);
BENCHMARK_CAPTURE(Generate, nested, Shape::Nested)->Apply(Sizes);

}  // namespace

QUILLMERE_BENCH_MAIN()
