// The side panel, the list and the link bar in the real window, with real sheets, clipboard, drags and pages.
#include "panel/link_bar.h"
#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/widgets/item_view_driver.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/real_input.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/widgets/window_input.h"
#include "tests/support/window_fixture.h"

#include <QLineEdit>

namespace {

// Works the bookmarks with real keys, mouse, menus and drags, and checks the outcome in the panes,
// the loaded page or the file. Before each test, init writes a small bookmark file through a
// document of its own and starts a new window on it, which cleanup destroys. Tests that check the
// file end with SavedOutline, which closes the window, so no further input may follow it. Menus
// and sheets are answered by a ModalOperator that is set up before the input that opens them.
constexpr int kPatience = WindowFixture::kPatience;

QPoint OnScreen(const ItemViewDriver& view, const QString& title)
{
    return view.Viewport()->mapToGlobal(view.PointOn(title));
}

// The title is captured by value because the step runs later, once the sheet is open.
ModalOperator::Step EnterTitle(const QString& title)
{
    return [title](QWidget& sheet) {
        ControlOf<QLineEdit>(sheet, "タイトル").setText(title);
        ClickButton(sheet, "OK");
    };
}

}  // namespace

class BookmarksTest : public QObject {
    Q_OBJECT

    PageServer m_server;
    // Optional because one test object serves all tests while each of them gets a new window.
    std::optional<WindowFixture> m_window;

    QString PageTitled(const QString& title) { return m_server.Serve('/' + title, "<title>" + title + "</title>"); }
    ItemViewDriver Panel(PanelPage page) { return ItemViewDriver(m_window->Panes().GetSidePanel().GetView(page)); }
    ItemViewDriver List() { return ItemViewDriver(m_window->Panes().GetListView()); }
    QString FilePath() const { return m_window->Path("links.kbm"); }

    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        TypeKey(m_window->Frame(), key, modifiers);
        QCoreApplication::sendPostedEvents();
    }

    QString SavedOutline()
    {
        // No test sends a save command, so what the reader finds was written by the program itself
        // by the time close() returns.
        m_window->Frame().close();
        DocumentFixture reader;
        reader.doc->Settings().sortType = -1;
        reader.doc->File().OnOpenDocument(FilePath());
        return Outline(reader.doc->GetFavorites());
    }

private slots:
    // The window shows all three panes and a bookmark file that holds "F(a b) G".
    void init()
    {
        // Comes before the writer's work because FilePath() asks the window fixture for the path.
        m_window.emplace();
        DocumentFixture writer;
        const ItemId folder = writer.Add(kRootId, ItemType::Folder, "F");
        for (const QString title : {"a", "b"})
            writer.Add(folder, ItemType::Link, title, PageTitled(title));
        writer.Add(kRootId, ItemType::Folder, "G");
        writer.dialogs.savePath = FilePath();
        QVERIFY(writer.doc->File().Save());

        m_window->GetProfile().WriteInt("Splitter", "rightsplitter", 200);
        QVERIFY(m_window->Start(FilePath()));
        m_window->Send(Command::PreviewMode);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->Page().IsUnused(), kPatience);
    }

    void cleanup() { m_window.reset(); }

    void EditsInTheTreeReachTheFile()
    {
        const ItemViewDriver tree = Panel(PanelPage::Tree);
        // The steps are used up in order: the menu and the title for the new folder, the title
        // that F4 asks for, and the confirmation of the delete.
        const ModalOperator user(
            {ChooseFromMenu({"新規フォルダ追加"}), EnterTitle("new"), EnterTitle("H"), AnswerMessage("OK")});
        tree.RightClick("G");
        QCOMPARE(List().Rows(), "上へ.. new");
        // The right click has made G current and the new folder does not take that over: F4
        // renames G to H, and Ctrl+Up moves H before F.
        Type(Qt::Key_F4);
        Type(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(Outline(m_window->Doc().GetFavorites()), "H(new) F(a b)");

        // Down from F reaches a, which is cut and pasted into H. H, still current, is then copied
        // with its contents into F, giving F(b H(new a)), and Down and Delete remove b.
        tree.Click("F");
        Type(Qt::Key_Down);
        Type(Qt::Key_X, Qt::ControlModifier);
        tree.Click("H");
        Type(Qt::Key_V, Qt::ControlModifier);
        Type(Qt::Key_C, Qt::ControlModifier);
        tree.Click("F");
        Type(Qt::Key_V, Qt::ControlModifier);
        Type(Qt::Key_Down);
        Type(Qt::Key_Delete);
        QVERIFY(user.IsDone());
        QCOMPARE(SavedOutline(), "H(new a) F(H(new a))");
    }

    void EditsInTheListReachTheFile()
    {
        const ItemViewDriver list = List();
        const ModalOperator user(
            {ChooseFromMenu({"新規リンクを追加"}), EnterTitle("c"), EnterTitle("d"), AnswerMessage("OK")});
        list.DoubleClick("F");
        list.RightClick("b");
        Type(Qt::Key_F4);
        // F4 has renamed b, not the new c. Moving a and d down together puts c ahead of both and
        // keeps their order.
        list.Select({"a", "d"});
        Type(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(list.Rows(), "上へ.. c a d");

        Type(Qt::Key_X, Qt::ControlModifier);
        Type(Qt::Key_Backspace);
        list.Click("G");
        Type(Qt::Key_V, Qt::ControlModifier);
        list.Click("F");
        // F is deleted between copy and paste, so the paste has to bring back F and its child c
        // from the clipboard.
        Type(Qt::Key_C, Qt::ControlModifier);
        Type(Qt::Key_Delete);
        list.Click("G");
        Type(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(user.IsDone());
        QCOMPARE(SavedOutline(), "G(a d F(c))");
    }

    void ItemsAreDraggedBetweenTreeListAndTabs()
    {
        const ItemViewDriver tree = Panel(PanelPage::Tree);
        const ItemViewDriver list = List();
        tree.Click("F");
        // Dropped on a, b lands before it. It is moved and not copied, since the list then shows b
        // once.
        DragWithMouse(OnScreen(tree, "b"), OnScreen(list, "a"));
        QTRY_COMPARE(list.Rows(), "上へ.. b a");

        const CColorTabCtrl& strip = m_window->Tabs().Strip();
        DragWithMouse(OnScreen(list, "a"), strip.mapToGlobal(strip.GetItemRect(0).center()));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->Page().GetPageTitle(), "a", kPatience);

        list.Select({"b", "a"});
        // Dragging one of two selected rows takes both along, in the list's order.
        DragWithMouse(OnScreen(list, "b"), OnScreen(tree, "G"));
        QTRY_COMPARE(list.Rows(), "上へ..");
        QCOMPARE(SavedOutline(), "F G(b a)");
    }

    void HistoryShowsPagesAsTheyLoad()
    {
        m_window->AddFavorite(kLinkBarFolderId, ItemType::Link, "bar", PageTitled("bar"));
        m_window->Send(Command::ToggleAddressBar);  // makes room for the link bar's button
        Panel(PanelPage::Tree).Click("F");
        Panel(PanelPage::Tree).Click("a");
        const LinkTree& store = m_window->Doc().GetHistory();
        QTRY_VERIFY_WITH_TIMEOUT(store.GetChild(kRootId), kPatience);

        m_window->Panes().GetSidePanel().SelectPage(PanelPage::History);
        const ItemViewDriver history = Panel(PanelPage::History);
        // The day's title depends on when the test runs, so it is read from the store and not
        // written out.
        const QString day = store.GetTitle(store.GetChild(kRootId));
        history.Click(day);
        const CLinkBar& bar = *m_window->Frame().findChild<CLinkBar*>();
        QTRY_VERIFY(!bar.ButtonRect(Command::LinkBarButtonFirst).isEmpty());
        ClickAt(bar, bar.ButtonRect(Command::LinkBarButtonFirst).center());
        QTRY_COMPARE_WITH_TIMEOUT(history.Rows(), "履歴 ." + day + " ..bar ..a", kPatience);

        // The newest page stands first. Another visit to a moves its entry from second place to
        // first and adds no second one.
        history.Click("a");
        QTRY_COMPARE_WITH_TIMEOUT(history.Rows(), "履歴 ." + day + " ..a ..bar", kPatience);
    }

    void LinkBarMenuOpensAPage()
    {
        const ItemId folder = m_window->AddFavorite(kLinkBarFolderId, ItemType::Folder, "folder");
        m_window->AddFavorite(m_window->AddFavorite(folder, ItemType::Folder, "sub"), ItemType::Link, "deep",
                              PageTitled("deep"));
        m_window->Send(Command::ToggleAddressBar);  // makes room for the link bar's button
        const CLinkBar& bar = *m_window->Frame().findChild<CLinkBar*>();
        // The button's rectangle is empty until the bar shows it, and a click before that would
        // miss.
        QTRY_VERIFY(!bar.ButtonRect(Command::LinkBarButtonFirst).isEmpty());

        const ModalOperator user({ChooseFromMenu({"sub", "deep"})});
        ClickAt(bar, bar.ButtonRect(Command::LinkBarButtonFirst).center());
        QTRY_COMPARE_WITH_TIMEOUT(m_window->Page().GetPageTitle(), "deep", kPatience);
    }

    void StyleCommandsReachTheListWhileThePageHasTheFocus()
    {
        m_window->Page().setFocus();
        // Lining up is refused in the list's starting style and accepted after the change to large
        // icons, although neither command is sent from the list.
        QVERIFY(!m_window->Send(Command::ListLineUp));
        QVERIFY(m_window->Send(Command::ListLargeIcons));
        QVERIFY(m_window->Send(Command::ListLineUp));
        QVERIFY(List().Control().isVisible() && List().Control().inherits("QListView"));
    }

    void ExtractionBringsTheToolsPageForwardWithTheLinks()
    {
        m_window->Page().Open(m_server.Serve("/links", "<title>L</title><a href=/x>x</a><a href=/y>y</a>"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->Doc().GetHistory().GetChild(kRootId), kPatience);
        QVERIFY(m_window->Send(Command::ExtractLinks));
        // The panel has turned by the time the command returns, so this needs no waiting, while
        // the links arrive later.
        QCOMPARE(m_window->Panes().GetSidePanel().CurrentPage(), PanelPage::Tools);
        const ItemViewDriver tools = Panel(PanelPage::Tools);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->Doc().GetLinkExtractTree().GetItemCount() > 2, kPatience);
        tools.Click("L");
        QCOMPARE(tools.Rows(), "リンク抽出 .L ..x ..y");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(BookmarksTest)
#include "bookmarks_test.moc"
