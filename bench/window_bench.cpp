// What a click or one edit in the favorites costs in the whole window, with the link bar, the bars' boxes and the
// favorites menu following it. A third of the items lie in the open folder, the others in folders on the link bar.
#include "bench_main.h"

#include "tests/support/widgets/item_view_driver.h"
#include "tests/support/window_fixture.h"

namespace {

constexpr int kLinkBarFolders = 20;

struct Window : WindowFixture {
    explicit Window(int items)
    {
        SetGeneral(General::SaveAtEveryChange, false);
        if (!Start())
            qFatal("The window has not appeared, so nothing would be painted");
        const ItemId shown = AddFolder(kRootId, items / 3);
        for (int n = 0; n < kLinkBarFolders; ++n)
            AddFolder(kLinkBarFolderId, (items - items / 3) / kLinkBarFolders);
        Doc().SetCurrentFavorite(Doc().GetFavorites().GetChild(shown));
        Send(Command::PreviewMode);
        Doc().UpdateAllViewsAndNotify();
        Settle();
    }

    ItemId AddFolder(ItemId parent, int links)
    {
        LinkTreeEx& store = Doc().GetFavorites();
        const ItemId id = store.InsertItem({ItemType::Folder, "フォルダ"}, parent, kInsertLast);
        for (int n = 0; n < links; ++n)
            store.InsertItem({ItemType::Link, QStringLiteral("ページ %1").arg(n), "about:blank"}, id, kInsertLast);
        return id;
    }

    ItemView& Tree() { return Panes().GetSidePanel().GetView(PanelPage::Tree); }

    // The second round paints what the layouts of the first have moved.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

void ClickLink(Window& window)
{
    ItemViewDriver(window.Tree()).Click("ページ 1");
}

// Opens and closes it by turns.
void ClickFolder(Window& window)
{
    ItemViewDriver(window.Tree()).Click("フォルダ");
}

void Move(Window& window)
{
    window.Doc().SetCurrentFavorite(window.Doc().GetFavorites().GetChild(window.Doc().GetCurrentFolder()));
    window.Tree().Commands().Execute(Command::MoveItemDown);
}

// The menu has to wait for the entries that the change has made stale.
void MoveAndOpenMenu(Window& window)
{
    Move(window);
    window.Menu(MainMenu::Favorites);
}

void InWindow(benchmark::State& state, void (*action)(Window&))
{
    Window window(int(state.range(0)));
    for (auto _ : state) {
        action(window);
        Window::Settle();
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(600)->Arg(60'000)->Iterations(40)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(InWindow, click_link, ClickLink)->Apply(Sizes);
BENCHMARK_CAPTURE(InWindow, click_folder, ClickFolder)->Apply(Sizes);
BENCHMARK_CAPTURE(InWindow, move, Move)->Apply(Sizes);
BENCHMARK_CAPTURE(InWindow, move_and_open_menu, MoveAndOpenMenu)->Apply(Sizes);

}  // namespace

QUILLMERE_BENCH_MAIN()
