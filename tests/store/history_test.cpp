#include "tests/support/document_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

namespace {

struct ViewOfNewEntries : HistoryView {
    bool ShowsEntry(ItemId id) const override { return shown.contains(id); }
    void EntryFiled(ItemId id) override { shown << id; }

    QSet<ItemId> shown;
};

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void VisitsAreFiledUnderTodayAndSurviveARestart()
    {
        DocumentFixture f;
        ViewOfNewEntries view;
        f.doc->SetHistoryTreeView(&view);
        f.doc->Settings().historyMaxCount = 3;
        for (const QString page : {"a", "b", "c", "b", "😀"})
            f.doc->AddToHistory(page, "http://" + page);
        f.doc->AddToHistory("", "http://untitled");
        f.doc->AddToHistory("blank", "about:blank");

        f.Restart();
        QVERIFY(f.doc->LoadHistory());
        QCOMPARE(Outline(f.doc->GetHistory()), QDate::currentDate().toString("yyyy/MM/dd") + "(😀 b c)");
        QVERIFY(
            FileBytes(f.folder.filePath("history.dat")).startsWith(ShortText("Quillmere History") + ShortText("1.0")));
    }

    void OldDaysArePrunedOnLoading()
    {
        const ItemTime eightDaysAgo = CurrentItemTime() - 8 * kSecondsPerDay;
        const QList<HandRecord> days{
            {.child = 2},
            {.id = 2, .type = 1, .title = ShortText("kept"), .next = 3, .created = eightDaysAgo + 3600},
            {.id = 3, .type = 1, .title = ShortText("gone"), .created = eightDaysAgo}};
        DocumentFixture f;
        PutFile(f.folder.filePath("history.dat"), HandFile("Quillmere History", "1.0", days));
        QVERIFY(f.doc->LoadHistory());
        QCOMPARE(Outline(f.doc->GetHistory()), "kept");

        PutFile(f.folder.filePath("history.dat"), HandFile("Quillmere History", "2.0", days));
        QVERIFY(!f.doc->LoadHistory() && f.messages.texts.isEmpty());
        QCOMPARE(f.doc->GetHistory().GetTitle(kRootId) + Outline(f.doc->GetHistory()), "履歴");
    }
};

QUILLMERE_TEST_MAIN(HistoryTest)
#include "history_test.moc"
