/*
 * Sends made-up drag events to the tree and list views and checks the order of items afterwards,
 * the action the source is told of, and the modified state or the saved file. A tree is compared
 * as a line of text in which brackets hold a folder's contents. One helper packs items as the tree
 * itself does for a drag, and another plays enter, move and drop on a view, so most tests are a
 * single drop and a comparison.
 */
#include "tests/support/widgets/widget_test_main.h"
#include "views_fixture.h"

#include <QDrag>

namespace {

const QString kUnchanged = "F(a G(b)) H(c) x y";

// Answers the action that the source is told of.
Qt::DropAction Drop(const ItemViewDriver& view, QPoint point, const QMimeData& data, Qt::KeyboardModifiers keys = {},
                    Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, keys);
    QDragMoveEvent move(point, offered, &data, Qt::LeftButton, keys);
    QDropEvent drop(point, offered, &data, Qt::LeftButton, keys);
    // Keeps the order of a real drag, so whatever a view works out on enter and move is in place
    // at the drop.
    for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &drop})
        QApplication::sendEvent(view.Viewport(), event);
    // A drop event carries a proposed action from the start, so its action says something only if
    // the event was accepted.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

std::unique_ptr<QMimeData> Dragged(const LinkTreeEx& tree, const std::vector<ItemId>& ids)
{
    auto data = std::make_unique<QMimeData>();
    // The ids must not be empty, as the last of them is passed as the item under the mouse.
    tree.FillDataSource(*data, ids, ids.back());
    return data;
}

}  // namespace

class ItemDropTest : public QObject {
    Q_OBJECT

private slots:
    void ItemsOfTheSameTreeMove_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("inTree");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("outline");
        // The percentage is the height within the row. On a link in the tree, 40 puts the item
        // before it and 60 after it.
        QTest::newRow("upper half of a link") << "y" << true << "x" << 40 << "F(a G(b)) H(c) y x";
        QTest::newRow("lower half of a link") << "y" << true << "a" << 60 << "F(a y G(b)) H(c) x";
        QTest::newRow("top of a folder") << "y" << true << "H" << 10 << "F(a G(b)) y H(c) x";
        // A folder in the tree has three zones: 10 is before it, 30 already inside it at the end
        // of its contents, and 90 after it.
        QTest::newRow("middle of a folder") << "y" << true << "H" << 30 << "F(a G(b)) H(c y) x";
        QTest::newRow("bottom of a folder") << "F" << true << "H" << 90 << "H(c) F(a G(b)) x y";
        QTest::newRow("onto itself") << "F" << true << "F" << 50 << kUnchanged;
        QTest::newRow("onto a descendant") << "F" << true << "G" << 50 << kUnchanged;
        // Dropping an item on the folder it is already in does not even move it to the end.
        QTest::newRow("onto its own folder") << "a" << true << "F" << 50 << kUnchanged;
        // Without a target the drop goes to an empty place and the percentage is unused. The tree
        // refuses it there, while the list, further down, appends to the folder it shows.
        QTest::newRow("below the tree") << "a" << true << "" << 0 << kUnchanged;
        QTest::newRow("several") << "H y" << true << "G" << 50 << "F(a G(b H(c) y)) x";
        // One item that cannot go there stops the whole drop, so y stays where it is as well.
        QTest::newRow("several, the first into itself") << "F y" << true << "G" << 50 << kUnchanged;
        // Rows of the list have no zones: a link row takes the items before it even at 90 percent,
        // and a folder row takes them inside even at 10.
        QTest::newRow("link row") << "x y" << false << "a" << 90 << "F(x y a G(b)) H(c)";
        QTest::newRow("folder row") << "x" << false << "G" << 10 << "F(a G(b x)) H(c) y";
        QTest::newRow("below the list") << "x" << false << "" << 0 << "F(a G(b) x) H(c) y";
        QTest::newRow("up row") << "a" << false << "上へ.." << 50 << kUnchanged;
    }

    void ItemsOfTheSameTreeMove()
    {
        QFETCH(QString, dragged);
        QFETCH(bool, inTree);
        QFETCH(QString, target);
        QFETCH(int, percent);
        QFETCH(QString, outline);
        ViewsFixture f;
        // Makes the list show the contents of F, which the list cases rely on.
        f.tree.Click("F");
        // Cleared after the setup, so that only the drop can set it again.
        f.doc->File().SetModified(false);
        std::vector<ItemId> ids;
        for (const QString& title : dragged.split(' '))
            ids.push_back(f.Id(title));

        const ItemViewDriver& view = inTree ? f.tree : f.list;
        const QPoint point = target.isEmpty() ? view.EmptyPoint() : view.PointOn(target, percent);
        // The packed data is a temporary that lives to the end of this statement, and so through
        // all three events.
        const Qt::DropAction action = Drop(view, point, *Dragged(f.store, ids));
        QCOMPARE(Outline(f.store), outline);
        QCOMPARE(action, outline == kUnchanged ? Qt::IgnoreAction : Qt::MoveAction);
        QCOMPARE(f.doc->File().IsModified(), outline != kUnchanged);
    }

    void CtrlAndOtherSourcesCopy()
    {
        ViewsFixture f;
        ViewsFixture otherWindow;
        // A different window handle changes the source tag, so items from this fixture count as
        // coming from elsewhere.
        otherWindow.doc->SourceTag().SetWindowHandle(2);
        LinkTreeEx& history = f.doc->GetHistory();
        const ItemId visit = history.InsertItem({ItemType::Link, "visit"}, kRootId, kInsertLast);

        const QPoint point = f.list.PointOn("H");
        // Three reasons to copy: the Ctrl key, another tree of the same document, and the same
        // kind of tree in another window. The last two need no key.
        QCOMPARE(Drop(f.list, point, *Dragged(f.store, {f.Id("x")}), Qt::ControlModifier), Qt::CopyAction);
        QCOMPARE(Drop(f.list, point, *Dragged(history, {visit})), Qt::CopyAction);
        QCOMPARE(Drop(f.list, point, *Dragged(otherWindow.store, {otherWindow.Id("y")})), Qt::CopyAction);
        QCOMPARE(Outline(f.store), "F(a G(b)) H(c x visit y) x y");
        QVERIFY(history.Contains(visit));
    }

    void LinksOfOtherProgramsBecomeItemsAndStayWithTheirSource()
    {
        ViewsFixture f;
        QMimeData data;
        data.setText("no link");
        QCOMPARE(Drop(f.tree, f.tree.PointOn("H"), data), Qt::IgnoreAction);

        data.setUrls({QUrl("http://p/"), QUrl("http://q/")});
        // The links are taken although the source hears that nothing happened. It offers only a
        // move, and if told of one it might delete its originals.
        QCOMPARE(Drop(f.tree, f.tree.PointOn("x", 10), data, {}, Qt::MoveAction), Qt::IgnoreAction);
        QCOMPARE(f.list.Rows(), "F H http://p/ http://q/ x y");

        data.setUrls({QUrl("http://r/")});
        // The HTML names the same address and supplies the title: the image is left out and &amp;
        // becomes a plain ampersand.
        data.setHtml("<a href='http://r/'><img src=r.png>R&amp;D</a>");
        QCOMPARE(Drop(f.list, f.list.PointOn("H"), data), Qt::CopyAction);
        QCOMPARE(Outline(f.store, f.Id("H")), "c R&D");
    }

    void MoveIsSavedWhole()
    {
        ViewsFixture f;
        f.dialogs.savePath = f.folder.filePath("saved.kbm");
        QVERIFY(f.doc->File().Save());
        // From here on the drop itself triggers saving, so the test does not save again.
        f.doc->Settings().general |= General::SaveAtEveryChange;
        Drop(f.tree, f.tree.PointOn("H"), *Dragged(f.store, {f.Id("x")}));

        // Reads the file back from disk. Had it been written between adding x to H and taking it
        // from its old place, x would appear twice.
        QVERIFY(f.doc->File().OnOpenDocument(*f.dialogs.savePath));
        QCOMPARE(Outline(f.store), "F(a G(b)) H(c x) y");
    }

    // The number before the source tag: the folder that a list shows, as when copying, or the item dragged from a tree.
    void DragsNameTheirSource()
    {
        ViewsFixture f;
        f.tree.Click("F");
        const auto dragFrom = [](const ItemViewDriver& view, const QString& title) {
            const QPoint point = view.PointOn(title);
            QTest::mousePress(view.Viewport(), Qt::LeftButton, {}, point);
            // A list starts its drag at the second move.
            for (const int step : {1, 3})
                QTest::mouseMove(view.Viewport(), point + QPoint(0, step * QApplication::startDragDistance()));
            QTest::mouseRelease(view.Viewport(), Qt::LeftButton, {}, point);
            const QDrag* drag = view.Viewport()->window()->findChild<QDrag*>();
            const QString tag = drag ? drag->mimeData()->data(kSourceTagFormat) : QString();
            // Deleted so that the next search through the window's children cannot find this drag
            // again.
            delete drag;
            return tag.section(':', 0, 0);
        };
        f.list.Select({"a", "G"});
        // Two items are selected, and the number is that of the folder around them, not of the row
        // where the drag began.
        QCOMPARE(dragFrom(f.list, "G"), QString::number(f.Id("F")));
        QCOMPARE(dragFrom(f.tree, "H"), QString::number(f.Id("H")));
    }

    void MoveThatRunsOutOfIdsChangesNothing()
    {
        ViewsFixture f;
        ItemId last = kNoItem;
        // Adds links until no id is left; the loop ends when the answer is zero, and the last
        // valid id is kept.
        while (const ItemId id = f.Add(kLinkBarFolderId, ItemType::Link, {}))
            last = id;
        // One id becomes free again, while F with a, G and b makes four items. A move that needs
        // new ids thus cannot be completed and must leave nothing behind.
        f.store.DeleteItem(last);

        QCOMPARE(Drop(f.list, f.list.PointOn("H"), *Dragged(f.store, {f.Id("F")})), Qt::IgnoreAction);
        QCOMPARE(Outline(f.store), kUnchanged);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemDropTest)
#include "item_drop_test.moc"
