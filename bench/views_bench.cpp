// What one change of the favorites costs until the tree and the list have been painted again. A third of the items lie
// in the folder that both views show open; the others in closed folders of a hundred.
#include "bench_main.h"

#include "panel/item_image_list.h"
#include "panel/views/favorite_tree_view.h"
#include "panel/views/item_list_view.h"
#include "tests/support/document_fixture.h"

#include <QHBoxLayout>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClosedFolderSize = 100;

struct Views : DocumentFixture {
    Views(int items, ListStyle style)
    {
        // Of 600 items, 200 go into the shown folder and the loop makes 4 folders of 100; of
        // 60,000 items, 20,000 are shown and 400 folders are made.
        shown = AddFolder(items / 3);
        for (int n = items / 3; n < items; n += kClosedFolderSize)
            AddFolder(kClosedFolderSize);
        store.SetMark(shown, true);
        tree.SetCurrentItem(shown);
        list.SetStyle(style);

        auto* layout = new QHBoxLayout(&window);
        // The layout makes the window the parent of both views. By the stretch factors, the tree
        // gets about a quarter of the width and the list the rest.
        layout->addWidget(&tree, 1);
        layout->addWidget(&list, 3);
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The window has not appeared, so nothing would be painted");
        // Paints the filled views once, so that the first measured round does not carry that cost.
        Refresh();
    }

    ItemId AddFolder(int links)
    {
        const ItemId id = Add(kRootId, ItemType::Folder, "フォルダ");
        for (int n = 0; n < links; ++n)
            Add(id, ItemType::Link, QStringLiteral("ページ %1").arg(n),
                QStringLiteral("http://example.test/%1").arg(n));
        return id;
    }

    // The second round paints what the layouts of the first have moved.
    void Refresh()
    {
        doc->UpdateAllViewsAndNotify();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    LinkTreeEx& store = doc->GetFavorites();
    CItemImageList icons;
    // The order of these members matters. The views are destroyed before the window, which would
    // otherwise try to delete them as its children although they are not on the heap. The icons
    // are likewise declared before the views that are given them.
    QWidget window;
    CFavoriteTreeView tree{*doc, icons};
    CQuilListView list{*doc, icons};
    ItemId shown = kNoItem;
};

void Visit(Views& views)
{
    views.store.RecordVisit(views.store.GetChild(views.shown));
}

// Inserts and deletes by turns. The new link goes to the front, where the next round finds it by
// its title, so the folder never differs by more than one item from its first size. The fixture's
// own links have other titles and are not deleted.
void InsertOrDelete(Views& views)
{
    const ItemId first = views.store.GetChild(views.shown);
    if (views.store.GetTitle(first) == u"new")
        views.store.DeleteItem(first);
    else
        views.store.InsertItem({ItemType::Link, "new"}, views.shown, kInsertFirst);
}

void Move(Views& views)
{
    // Takes whichever item is first at the time; one fixed item would move on through the folder
    // with each round and reach its end.
    views.store.MoveItemDown(views.store.GetChild(views.shown));
}

void RefreshAfter(benchmark::State& state, void (*change)(Views&), ListStyle style)
{
    // Built before the loop, so filling the store and showing the window are not measured. The
    // same views then serve all rounds, and each change has to leave a state that it can start
    // from again.
    Views views(int(state.range(0)), style);
    for (auto _ : state) {
        change(views);
        views.Refresh();
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(600)->Arg(60'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(RefreshAfter, visit, Visit, ListStyle::Details)->Apply(Sizes);
BENCHMARK_CAPTURE(RefreshAfter, insert_or_delete, InsertOrDelete, ListStyle::Details)->Apply(Sizes);
BENCHMARK_CAPTURE(RefreshAfter, move, Move, ListStyle::Details)->Apply(Sizes);
BENCHMARK_CAPTURE(RefreshAfter, move_small_icons, Move, ListStyle::SmallIcons)->Apply(Sizes);
BENCHMARK_CAPTURE(RefreshAfter, insert_or_delete_large_icons, InsertOrDelete, ListStyle::LargeIcons)->Apply(Sizes);

}  // namespace

QUILLMERE_BENCH_MAIN()
