/*
 * Drives the list view through clicks, keys and commands and checks what the user would see. Each
 * test builds its own ViewsFixture, which ties a tree and a list to one document, so a step in the
 * list can be checked in the tree, the store or the message texts as well. Opened addresses are
 * read back as text, where a leading + stands for a new tab. Rows are compared as titles joined by
 * spaces, in the order shown.
 */
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "views_fixture.h"

#include <QHeaderView>
#include <QSignalSpy>

namespace {

// The cast is unchecked, so this may be called only while the list's control is a table; the tests
// that use it leave the list style alone.
QHeaderView& HeaderOf(const ItemView& list)
{
    return *static_cast<QTableView*>(list.GetControl())->horizontalHeader();
}

}  // namespace

class ItemListViewTest : public QObject {
    Q_OBJECT

private slots:
    void ColumnsShowTheRecord()
    {
        ViewsFixture f;
        LinkItem item = *f.store.Find(f.Id("x"));
        item.SetComment("note");
        item.SetRank(3);
        // The copy carries the visit count from when it was taken, so it goes back into the store
        // before the two clicks below, which raise the count to 2.
        f.store.SetItem(f.Id("x"), item);
        f.list.DoubleClick("x");
        f.list.Click("x", Qt::MiddleButton);
        QCOMPARE(f.TakeOpened(), "http://x +http://x");

        const auto cell = [&](const char* title, int column) {
            return f.list.Row(title).siblingAtColumn(column).data();
        };
        QCOMPARE(cell("x", kCommentColumn), "note");
        QCOMPARE(cell("x", kRankColumn), "C");
        QCOMPARE(cell("x", kUseColumn), "2");
        QCOMPARE(cell("y", kRankColumn), "");
    }

    void EnteringAndLeavingFoldersMovesTheTree()
    {
        ViewsFixture f;
        f.list.DoubleClick("F");
        f.list.Click("G");
        f.list.Press(Qt::Key_Return);
        QCOMPARE(f.list.Rows(), "上へ.. b");
        QCOMPARE(f.tree.Highlighted(), "G");

        // The up row leads from G to its parent F, not straight to the root.
        f.list.DoubleClick("上へ..");
        QCOMPARE(f.list.Rows(), "上へ.. a G");
        f.doc->Settings().general |= General::NoUpRow;
        f.doc->UpdateAllViewsAndNotify();
        QCOMPARE(f.list.Rows(), "a G");

        // The first Backspace goes from F to the root; the second finds no parent and has to leave
        // everything as it is.
        f.list.Press(Qt::Key_Backspace);
        f.list.Press(Qt::Key_Backspace);
        QCOMPARE(f.list.Rows(), "F H x y");
        QCOMPARE(f.tree.Highlighted(), "root");
    }

    // Each row starts from F H x y. A block that already touches the edge stays put and keeps its
    // inner order, so x and y must not swap places at the bottom. In the last row F is already on
    // top and stays, while x still moves up past H.
    void NeighboursMoveAsABlock_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("rows");
        QTest::newRow("down") << "F H" << Command::MoveItemDown << "x F H y";
        QTest::newRow("up") << "x y" << Command::MoveItemUp << "F x y H";
        QTest::newRow("at the bottom") << "x y" << Command::MoveItemDown << "F H x y";
        QTest::newRow("at the top") << "F H" << Command::MoveItemUp << "F H x y";
        QTest::newRow("apart") << "F x" << Command::MoveItemUp << "F x H y";
    }

    void NeighboursMoveAsABlock()
    {
        QFETCH(QString, selected);
        QFETCH(Command, command);
        ViewsFixture f;
        f.list.Select(selected.split(' '));
        f.listView.Commands().Execute(command);
        QTEST(f.list.Rows(), "rows");
        QCOMPARE(f.list.Highlighted(), selected);
    }

    // Nothing is selected just after a folder is entered, which brings the first message. The up
    // row counts as a second item for the properties, and its presence in the selection blocks
    // deleting and cutting for the ordinary item a too.
    void UnsuitableSelectionsAreRefused()
    {
        ViewsFixture f;
        f.list.DoubleClick("F");
        f.listView.Commands().Execute(Command::ItemProperties);
        QCOMPARE(f.messages.texts.last(), "アイテムを選択してください。");

        f.list.Select({"a", "上へ.."});
        f.listView.Commands().Execute(Command::ItemProperties);
        QCOMPARE(f.messages.texts.last(), "同時に２つ以上のアイテムは変更できません。");
        // The flag is cleared and the spy set up only here, so both report on the delete command
        // alone.
        f.doc->File().SetModified(false);
        const QSignalSpy refreshed(f.doc.get(), &CQuilDoc::FavoritesChanged);
        f.listView.Commands().Execute(Command::DeleteItem);
        QCOMPARE(f.messages.texts.last(), "このアイテムを削除する事はできません。");
        // Nothing has changed, but every view has been brought up to date.
        QCOMPARE(refreshed.count(), 1);
        QVERIFY(!f.doc->File().IsModified());
        f.listView.Commands().Execute(Command::Cut);
        QCOMPARE(f.list.Rows(), "上へ.. a G");
    }

    // Only the first address is tried: y is never reached after x fails, and in the second
    // selection the folder F stands for its link a, which comes before H and x. A page that found
    // no tab is not counted as a visit.
    void OpeningASelectionStopsWhenTheTabsAreFull()
    {
        ViewsFixture f;
        f.tabs.full = true;
        for (const auto& [selection, tried] : {std::pair{"x y", "+http://x"}, {"F H x", "+http://a"}}) {
            f.list.Select(QString(selection).split(' '));
            f.listView.Commands().Execute(Command::OpenItemInNewTab);
            QCOMPARE(f.TakeOpened(), tried);
        }
        QCOMPARE(f.store.Find(f.Id("x"))->GetVisitCount(), 0);
    }

    void MenuWithoutASelectionGreysWhatNeedsOne()
    {
        ViewsFixture f;
        QStringList enabled;
        // The menu runs its own event loop, so the operator has to be in place before the right
        // click.
        const ModalOperator user({[&](QWidget& menu) {
            for (const QAction* action : menu.actions()) {
                // Qt reports separators as enabled, so they are left out by hand.
                if (action->isEnabled() && !action->isSeparator())
                    enabled << PlainLabel(action->text());
            }
        }});
        f.list.Click("x");
        // A right click beside the rows drops the selection of x; otherwise the entries that need
        // an item would be enabled.
        f.list.RightClick(f.list.EmptyPoint());
        QCOMPARE(enabled.join(' '), "リンクグループにする 新規リンクを追加 新規フォルダ追加 貼り付け");
    }

    void OpeningMoreThanThirtyLinksAsks()
    {
        ViewsFixture f;
        // H already holds c, so the loop fills it up to exactly 30 links, the largest number that
        // opens without a question.
        while (f.store.GetChildCount(f.Id("H")) < 30)
            f.AddLink(f.Id("H"), "more");
        f.list.Click("H");
        f.listView.Commands().Execute(Command::OpenItemInNewTab);
        QCOMPARE(f.messages.texts, QStringList());
        QCOMPARE(f.tabs.opened.size(), 30);

        f.AddLink(f.Id("H"), "more");
        f.messages.answers = {Answer::No};
        f.listView.Commands().Execute(Command::OpenItemInNewTab);
        QCOMPARE(f.messages.texts.size(), 1);
        // The opened addresses were not taken in between, so 30 means that the refused 31 links
        // added nothing.
        QCOMPARE(f.tabs.opened.size(), 30);
    }

    void HeaderClickSortsAndKeepsTheSelection()
    {
        ViewsFixture f;
        // Without A the rows F H x y would already be in order and the click would prove nothing.
        // A is a link and still comes before the folder F, so titles decide and not types.
        f.AddLink(kRootId, "A");
        f.list.Click("x");
        QTest::mouseClick(HeaderOf(f.listView).viewport(), Qt::LeftButton, {}, {50, 5});
        QCOMPARE(f.list.Rows(), "A F H x y");
        // The tree shows the new order too, yet sorting leaves the document unmodified.
        QCOMPARE(f.tree.Rows(), "root .A .F .H .x .y 各種設定");
        QCOMPARE(f.list.Highlighted(), "x");
        QVERIFY(!f.doc->File().IsModified());
    }

    void EveryStyleKeepsTheSelectionAndTakesClicks()
    {
        ViewsFixture f;
        for (const Command style :
             {Command::ListLargeIcons, Command::ListSmallIcons, Command::ListCompact, Command::ListDetails}) {
            f.list.Select({"H", "y"});
            f.listView.StyleCommands().Execute(style);
            // The control is asked for anew after each change of style, so the checks apply to
            // whichever widget shows the rows now.
            QVERIFY(f.list.Control().isVisible());
            QCOMPARE(f.listView.GetSelection(), std::vector({f.Id("H"), f.Id("y")}));
            f.list.DoubleClick("x");
            QCOMPARE(f.TakeOpened(), "http://x");
        }
    }

    void ColumnWidthsComeBack()
    {
        ViewsFixture f;
        HeaderOf(f.listView).resizeSection(kRankColumn, 77);
        f.listView.SaveColumnWidths();

        CQuilListView next(*f.doc, f.icons);
        next.SaveColumnWidths();  // one that was never shown has none to tell
        next.show();
        QList<int> widths;
        for (int column = 0; column < kItemColumnCount; ++column)
            widths << HeaderOf(next).sectionSize(column);
        // Only the rank column was resized, to 77. The second view saved before it was shown and
        // must not have overwritten that with widths of its own.
        QCOMPARE(widths, QList({200, 256, 77, 40}));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemListViewTest)
#include "item_list_view_test.moc"
