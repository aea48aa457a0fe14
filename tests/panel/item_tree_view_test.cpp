/*
 * Drives the bookmark tree and the history tree and checks how they act on the list, the tabs and
 * the store. The bookmark tests start from the fixture's outline F(a G(b)) H(c) x y with the root
 * as current item. Tree rows are compared as text in which the number of dots gives the depth, so
 * a closed branch shows as missing rows. The history tests use a plain document fixture, and
 * reload the history after a restart before they build a view.
 */
#include "panel/views/history_tree_view.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "views_fixture.h"

class ItemTreeViewTest : public QObject {
    Q_OBJECT

private slots:
    void ClickOpensTheFolderAndClosesTheBranchThatItLeaves()
    {
        ViewsFixture f;
        f.tree.Click("F");
        f.tree.Click("G");
        QCOMPARE(f.tree.Rows(), "root .F ..a ..G ...b .H .x .y 各種設定");
        QCOMPARE(f.list.Rows(), "上へ.. b");
        // A click on a folder counts as a visit, although no page is opened.
        QCOMPARE(f.store.Find(f.Id("G"))->GetVisitCount(), 1);
        QCOMPARE(f.TakeOpened(), "");

        f.tree.Click("H");
        QCOMPARE(f.tree.Rows(), "root .F .H ..c .x .y 各種設定");
        f.tree.Click("root");
        // Neither a second click nor the minus key may close the root, whose children are all
        // still there below.
        f.tree.Click("root");
        f.tree.Press(Qt::Key_Minus);
        QCOMPARE(f.tree.Rows(), "root .F .H .x .y 各種設定");
    }

    void ClosingAFolderClosesItsSubfoldersOnlyWhenAskedTo()
    {
        for (const bool closeChildren : {false, true}) {
            ViewsFixture f;
            f.doc->Settings().general.setFlag(General::CollapseChildren, closeChildren);
            // Opens F and G, closes F and opens it again. The row of b then tells whether G was
            // closed along with F. The open state lives in the store as a mark.
            for (const char* title : {"F", "G", "F", "F"})
                f.tree.ClickExpandButton(title);
            QCOMPARE(f.tree.Rows().contains("...b"), !closeChildren);
            QVERIFY(f.store.IsMarked(f.Id("F")));
        }
    }

    void TheLabelUnderThePointerIsDrawnAsALink()
    {
        ViewsFixture f;
        const auto& control = static_cast<const TreeControl&>(f.tree.Control());
        const QRect row = f.tree.Control().visualRect(f.tree.Row("H"));
        // Grabbed before the pointer moves, as the reference for the two comparisons below.
        const QImage plain = f.tree.Viewport()->grab(row).toImage();
        const auto pointTo = [&](QPoint point) {
            // The event goes straight to the viewport, so the place of the real mouse pointer does
            // not matter.
            QMouseEvent move(QEvent::MouseMove, point, f.tree.Viewport()->mapToGlobal(point), Qt::NoButton, {}, {});
            QApplication::sendEvent(f.tree.Viewport(), &move);
        };

        pointTo(f.tree.PointOn("H"));
        QCOMPARE(control.HotItem(), f.Id("H"));
        QVERIFY(f.tree.Viewport()->grab(row).toImage() != plain);
        // Beside the label a click would not open anything.
        pointTo(control.LabelRect(f.tree.Row("H")).topRight() + QPoint(20, 5));
        QCOMPARE(control.HotItem(), kNoItem);
        QCOMPARE(f.tree.Viewport()->grab(row).toImage(), plain);

        pointTo(f.tree.PointOn("x"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.tree.Viewport(), &leave);
        QCOMPARE(control.HotItem(), kNoItem);
    }

    void MiddleButtonDoesTheReverseOfAClick()
    {
        ViewsFixture f;
        // The setting decides what a left click does and the middle button takes the opposite:
        // with it off x opens in the current tab and y in a new one, with it on the other way
        // round.
        for (const bool newTabs : {false, true}) {
            f.doc->Settings().general.setFlag(General::NewTabFromTree, newTabs);
            f.tree.Click("x");
            f.tree.Click("y", Qt::MiddleButton);
            QCOMPARE(f.TakeOpened(), newTabs ? "+http://x http://y" : "http://x +http://y");
        }
        f.doc->Settings().general = {};
        f.tree.Click("x", Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.TakeOpened(), "+http://x");
    }

    void KeysWalkTheTreeAndTheListFollows()
    {
        ViewsFixture f;
        // Down goes from the root to F, the first Right opens F and the second steps to its first
        // child a. Walking onto a link shows its folder in the list but opens nothing before
        // Return.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
            f.tree.Press(key);
        QCOMPARE(f.tree.Highlighted(), "a");
        QCOMPARE(f.list.Rows(), "上へ.. a G");
        QCOMPARE(f.TakeOpened(), "");
        f.tree.Press(Qt::Key_Return);
        QCOMPARE(f.TakeOpened(), "http://a");
        // The first Left climbs from a to F, the second closes F.
        f.tree.Press(Qt::Key_Left);
        f.tree.Press(Qt::Key_Left);
        QCOMPARE(f.tree.Rows(), "root .F .H .x .y 各種設定");
    }

    void ContextMenuIsThatOfTheItemsType()
    {
        ViewsFixture f;
        f.Add(kProxiesFolderId, ItemType::Proxy, "p");
        f.Add(kRootId, ItemType::LinkGroup, "group");
        // Making p the current item brings its row into view in the tree; the right clicks below
        // need rows to aim at.
        f.treeView.SetCurrentItem(f.Id("p"));
        const std::pair<QString, QString> firstEntries[] = {
            {"F", "直下のリンクをすべて開く"}, {"x", "開く"},
            {"group", "リンクグループ解除"},   {"p", "このプロキシを有効にする"},
            {"直接接続", "新規リンクを追加"},  {"リンクバー", "新規リンクを追加"},
        };
        for (const auto& [title, entry] : firstEntries) {
            QStringList entries;
            // Notes the entries and chooses none, so the menu changes nothing for the next round.
            const ModalOperator user({ChooseFromMenu({}, &entries)});
            f.tree.RightClick(title);
            QCOMPARE(entries.value(0), entry);
            QCOMPARE(f.tree.Highlighted(), title);
        }
        // With no handler in the list, the next two right clicks have to pass without a menu.
        const ModalOperator noMenu({});
        f.tree.RightClick("各種設定");
        f.tree.RightClick(f.tree.EmptyPoint());
    }

    void LinkGroupHidesItsLinksAndOpensThem()
    {
        ViewsFixture f;
        // The root is current here, and the command must leave its type alone.
        f.treeView.Commands().Execute(Command::ToggleLinkGroup);
        QCOMPARE(f.store.GetType(kRootId), ItemType::Root);

        f.tree.Click("H");
        f.treeView.Commands().Execute(Command::ToggleLinkGroup);
        // H keeps its place but loses the row of c. From now on a click on it opens its links in
        // new tabs instead of unfolding it.
        QCOMPARE(f.tree.Rows(), "root .F .H .x .y 各種設定");
        f.tree.Click("H");
        QCOMPARE(f.TakeOpened(), "+http://c");
    }

    void MovingMarksTheDocument()
    {
        ViewsFixture f;
        f.tree.Press(Qt::Key_Down);
        // Moving the selection does not count as a change to the document; only moving the item
        // does.
        QVERIFY(!f.doc->File().IsModified());
        f.treeView.Commands().Execute(Command::MoveItemDown);
        QCOMPARE(f.tree.Rows(), "root .H .F .x .y 各種設定");
        QCOMPARE(f.tree.Highlighted(), "F");
        QVERIFY(f.doc->File().IsModified());
    }

    void DeleteAsksAndSparesProtectedItems()
    {
        ViewsFixture f;
        // The root is still current, so the request is refused with a message.
        f.treeView.Commands().Execute(Command::DeleteItem);
        QCOMPARE(f.messages.texts.last(), "このアイテムを削除する事はできません。");

        f.tree.Click("F");
        // Taken in this order: the first attempt is cancelled and leaves the outline whole, the
        // second goes through.
        f.messages.answers = {Answer::Cancel, Answer::Ok};
        f.treeView.Commands().Execute(Command::DeleteItem);
        // The default is the second button, so a hasty Return does not delete.
        QVERIFY(f.messages.last.secondButtonIsDefault);
        QCOMPARE(Outline(f.store), "F(a G(b)) H(c) x y");
        f.treeView.Commands().Execute(Command::DeleteItem);
        QCOMPARE(f.tree.Rows(), "root .H .x .y 各種設定");
        // The list was showing F, which is gone, so it falls back to the parent.
        QCOMPARE(f.list.Rows(), "H x y");
    }

    void AnotherBookmarkFileStartsAtItsRoot()
    {
        ViewsFixture f;
        f.tree.Click("F");
        f.doc->File().OnNewDocument();
        QCOMPARE(f.doc->GetCurrentFavorite(), kRootId);
        // The title is read from the store afterwards, as the new document may bring its own.
        QCOMPARE(f.tree.Rows(), f.store.GetTitle(kRootId) + " 各種設定");
        QCOMPARE(f.list.Rows(), "");
    }

    void AnEntryThatMovesUpFirstIsNotShownByThat()
    {
        DocumentFixture f;
        for (const QString page : {"q", "z", "y", "x"})
            f.doc->AddToHistory(page, "http://" + page);
        f.Restart();
        f.doc->LoadHistory();
        const CItemImageList icons;
        CHistoryTreeView view(*f.doc, icons);
        for (const QString page : {"x", "y", "z", "w", "w"})
            f.doc->AddToHistory(page, "http://" + page);
        // The reloaded order is x y z q. Visiting x, the top entry, leaves a single x. While it is
        // being replaced y may come out on top for a moment, but that must not count as shown: the
        // old y and z stay when they are visited again. The second w replaces the first.
        QCOMPARE(Outline(f.doc->GetHistory(), f.doc->GetHistory().GetChild(kRootId)), "w z y x y z q");
    }

    void VisitDisplacesOnlyEntriesThatCountAsShown()
    {
        DocumentFixture f;
        for (const QString page : {"a", "b", "c"})
            f.doc->AddToHistory(page, "http://" + page);
        f.Restart();
        f.doc->LoadHistory();
        const CItemImageList icons;
        CHistoryTreeView view(*f.doc, icons);
        const auto visit = [&](const QString& page) {
            f.doc->AddToHistory(page, "http://" + page);
            return Outline(f.doc->GetHistory(), f.doc->GetHistory().GetChild(kRootId));
        };
        // The view is not shown yet. The old a, at the bottom, stays beside the new one, while c,
        // which was on top after loading, is displaced by its next visit.
        QCOMPARE(visit("a"), "a c b a");
        QCOMPARE(visit("c"), "c a b a");

        view.show();
        const ItemViewDriver history(view);
        history.ClickExpandButton(view.GetStore().GetTitle(view.GetStore().GetChild(kRootId)));
        // With the view visible and the branch open the older entries count as shown, so both
        // earlier entries for a make way for the new one.
        QCOMPARE(visit("a"), "a c b");

        // What the commands act on is what is highlighted, also when a visit takes the selected row away.
        history.Click("b");
        QCOMPARE(visit("b"), "b a c");
        QCOMPARE(history.Highlighted(), view.GetStore().GetTitle(view.GetCurrentItem()));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemTreeViewTest)
#include "item_tree_view_test.moc"
