/*
 * Checks that a rows model which lives through many store changes ends up with the same rows as
 * one built afresh. Random changes are made to the store, and after each run of them both models
 * are shown and compared by item and depth. The sequence repeats from run to run, because the
 * generator has a fixed seed.
 */
#include "panel/item_image_list.h"
#include "panel/views/item_rows_model.h"
#include "tests/support/document_fixture.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>

namespace {

QList<std::pair<ItemId, int>> RowsOf(const ItemRowsModel& model)
{
    QList<std::pair<ItemId, int>> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append({model.IdAt(model.index(row, 0)), model.DepthAt(model.index(row, 0))});
    return rows;
}

// Of ten draws, 0 to 2 insert a child, 3 and 4 a sibling, 5 and 6 flip the mark, 7 moves the item,
// 8 swaps folder and link group and 9 deletes. When the root is picked, 8 falls through to the
// last branch, whose condition fails as well, so the root keeps its type and stays.
void ChangeAtRandom(LinkTreeEx& store, QRandomGenerator& random)
{
    QList<ItemId> ids;
    store.ForEachInSubtree(kRootId, [&](ItemId id, const LinkItem&, int) { ids << id; });
    const ItemId id = ids[random.bounded(int(ids.size()))];
    const int change = random.bounded(10);
    if (change < 3)
        store.InsertItem({ItemType::Folder, "new"}, id, change == 0 ? kInsertFirst : kInsertLast);
    else if (change < 5)
        store.InsertItem({ItemType::Folder, "new"}, store.GetParent(id), id);
    else if (change < 7)
        store.SetMark(id, !store.IsMarked(id));
    else if (change == 7)
        random.bounded(2) ? store.MoveItemUp(id) : store.MoveItemDown(id);
    else if (change == 8 && id != kRootId)
        store.SetType(id, store.GetType(id) == ItemType::Folder ? ItemType::LinkGroup : ItemType::Folder);
    else if (id != kRootId)
        store.DeleteItem(id);
}

}  // namespace

class ItemRowsModelTest : public QObject {
    Q_OBJECT

private slots:
    // 600 is a multiple of both run lengths, so the last change is always checked: 600 comparisons
    // for single changes, 10 for runs of 60.
    void RowsThatFollowedChangesEqualFreshOnes_data()
    {
        QTest::addColumn<bool>("asTree");
        QTest::addColumn<int>("changesInRun");
        QTest::newRow("tree, singly") << true << 1;
        QTest::newRow("tree, long runs") << true << 60;
        QTest::newRow("folder, singly") << false << 1;
        QTest::newRow("folder, long runs") << false << 60;
    }

    void RowsThatFollowedChangesEqualFreshOnes()
    {
        QFETCH(bool, asTree);
        QFETCH(int, changesInRun);
        DocumentFixture fixture;
        LinkTreeEx& store = fixture.doc->GetFavorites();
        const CItemImageList icons;
        const RowLayout layout = asTree ? RowLayout::Tree : RowLayout::Folder;
        const auto show = [&](ItemRowsModel& model) { asTree ? model.ShowTree() : model.ShowFolder(kRootId, true); };

        ItemRowsModel following(store, icons, layout);
        // Attached before the first show, so the tester also watches the signals of the initial
        // fill.
        const QAbstractItemModelTester tester(&following);
        show(following);
        QRandomGenerator random(7);
        for (int change = 1; change <= 600; ++change) {
            ChangeAtRandom(store, random);
            if (change % changesInRun != 0)
                continue;
            ItemRowsModel fresh(store, icons, layout);
            show(fresh);
            // The long-lived model is shown again as well, so it has to be right after this call,
            // not necessarily between the changes of a run.
            show(following);
            QCOMPARE(RowsOf(following), RowsOf(fresh));
        }
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemRowsModelTest)
#include "item_rows_model_test.moc"
