/*
 * Files page visits in a document's history, restarts the fixture and checks what history.dat and
 * the reloaded tree hold. Restart() ends one run, which saves its visits if it may, and begins the
 * next with the same folder. LoadHistory() has to come first in a run that finds a file, because
 * its outcome decides whether that file may be replaced, is moved aside or is left alone. It
 * reports nothing itself: TellAboutHistory() shows the message later, and once. Files that the
 * program would not write itself are built from HandRecords.
 */
#include "tests/support/document_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/own_process.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

// Counts an entry as shown from the moment it is filed, so entries loaded from the file stay
// unshown to it.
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
        // With a maximum of 3, the second visit moves b to the front instead of adding it twice,
        // and the last visit pushes out a, which leaves 😀 b c.
        for (const QString page : {"a", "b", "c", "b", "😀"})
            f.doc->AddToHistory(page, "http://" + page);
        // Neither a page without a title nor about:blank may turn up in the outline below.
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
        // The limit lies between the two days: one is an hour short of eight days old and stays,
        // the other is a full eight days old by the time it is loaded and goes.
        const ItemTime eightDaysAgo = CurrentItemTime() - 8 * kSecondsPerDay;
        const QList<HandRecord> days{
            {.child = 2},
            {.id = 2, .type = 1, .title = ShortText("kept"), .next = 3, .created = eightDaysAgo + 3600},
            {.id = 3, .type = 1, .title = ShortText("gone"), .created = eightDaysAgo}};
        DocumentFixture f;
        PutFile(f.folder.filePath("history.dat"), HandFile("Quillmere History", "1.0", days));
        QVERIFY(f.doc->LoadHistory());
        QCOMPARE(Outline(f.doc->GetHistory()), "kept");
    }

    // Also entries that an earlier run filed and that no view has shown.
    void NoDayKeepsMoreThanTheMaximum()
    {
        const ItemTime now = CurrentItemTime();
        const QByteArray today = QDate::currentDate().toString("yyyy/MM/dd").toLatin1();
        QList<HandRecord> records{{.child = 2}};
        // Ids follow the position in the list, so the record with id n is at index n - 1. Today
        // becomes 2 with entries 3 to 6, yesterday 7 with entries 8 to 11. The links between days
        // work for two days, as the first is always taken to be the neighbour.
        const auto addDay = [&records](const QByteArray& title, ItemTime created, const QByteArray& entries) {
            const ItemId day = ItemId(records.size() + 1);
            if (day > 2)
                records[1].next = day;
            records << HandRecord{.id = day,
                                  .type = 1,
                                  .title = ShortText(title),
                                  .child = day + 1,
                                  .parent = 1,
                                  .prev = day > 2 ? 2u : 0u,
                                  .created = created};
            for (qsizetype n = 0; n < entries.size(); ++n) {
                // Entries form a chain that ends in 0 on both sides: e is 3 with next 4 and no
                // prev, h is 6 with prev 5 and no next.
                const ItemId id = day + 1 + ItemId(n);
                records << HandRecord{.id = id,
                                      .type = 2,
                                      .title = ShortText(entries.mid(n, 1)),
                                      .url = ShortText("http://" + entries.mid(n, 1)),
                                      .parent = day,
                                      .next = n + 1 < entries.size() ? id + 1 : 0,
                                      .prev = n > 0 ? id - 1 : 0};
            }
        };
        addDay(today, now, "efgh");
        addDay("yesterday", now - kSecondsPerDay, "abcd");

        DocumentFixture f;
        PutFile(f.folder.filePath("history.dat"), HandFile("Quillmere History", "1.0", records));
        // Has to be set before loading, which already cuts both days to three entries from the
        // end: h and d go.
        f.doc->Settings().historyMaxCount = 3;
        QVERIFY(f.doc->LoadHistory());
        QCOMPARE(Outline(f.doc->GetHistory()), today + "(e f g) yesterday(a b c)");

        ViewOfNewEntries view;
        f.doc->SetHistoryTreeView(&view);
        f.doc->AddToHistory("i", "http://i");
        // The limit must hold with a view and without one: i is filed under the view, j after it
        // is detached, and f and g have dropped out by the end.
        f.doc->SetHistoryTreeView(nullptr);
        f.doc->AddToHistory("j", "http://j");
        f.Restart();
        QVERIFY(f.doc->LoadHistory());
        QCOMPARE(Outline(f.doc->GetHistory()), today + "(j i e) yesterday(a b c)");
    }

    void AFileThatCannotBeReadIsKeptAsideWholeAndANewHistoryStarts()
    {
        DocumentFixture f;
        for (const QString page : {"a", "b", "c"})
            f.doc->AddToHistory(page, "http://" + page);
        f.Restart();
        const QString path = f.folder.filePath("history.dat");
        const QByteArray sound = FileBytes(path);
        QByteArray renamed = sound;
        // Changes one letter of the class name, to LinkXreeItem, and keeps the length, so that
        // nothing but the name is wrong.
        renamed[renamed.indexOf("LinkTreeItem") + 4] = 'X';
        const std::pair<QString, QByteArray> files[] = {
            {"cut by a byte", sound.chopped(1)},
            {"another class", renamed},
            {"another version", HandFile("Quillmere History", "2.0", {{}})},
            {"another program", HandFile("QuillmereDocument", "1.0", {{}})},
        };

        QStringList kept;
        for (const auto& [damage, bytes] : files) {
            PutFile(path, bytes);
            QVERIFY(!f.doc->LoadHistory());
            // Loading is silent; of the two calls that follow, the first tells and the second must
            // add nothing.
            QVERIFY(f.messages.texts.isEmpty());
            f.doc->TellAboutHistory();
            f.doc->TellAboutHistory();
            // The first copy is named history.dat.damaged, the later ones get -2, -3 and -4, since
            // the size is read before the name is appended.
            kept << path + ".damaged" + (kept.isEmpty() ? QString() : '-' + QString::number(kept.size() + 1));
            QCOMPARE(FileBytes(kept.last()), bytes);
            QCOMPARE(f.messages.texts.size(), 1);
            QVERIFY(f.messages.texts[0].contains(QDir::toNativeSeparators(kept.last())));
            // Just the root with its usual title is left, also where some records could be read
            // before the damage.
            QCOMPARE(f.doc->GetHistory().GetTitle(kRootId) + Outline(f.doc->GetHistory()), "履歴");
            f.messages.texts.clear();

            f.doc->AddToHistory(damage, "http://new");
            f.Restart();
            QVERIFY(f.doc->LoadHistory());
            QCOMPARE(Outline(f.doc->GetHistory()), QDate::currentDate().toString("yyyy/MM/dd(") + damage + ')');
        }
        // Looks at all copies again after the last round, since a later one must not have
        // overwritten an earlier one.
        for (const auto& [damage, bytes] : files)
            QCOMPARE(FileBytes(kept.takeFirst()), bytes);
        QVERIFY(f.messages.texts.isEmpty());
    }

    void AFileThatThisRunHasNotReadIsLeftAsItIs()
    {
        // The first run finds no file and may write one without loading. The second finds that
        // file but does not load it, so its visit to b must not reach the disk.
        DocumentFixture f;
        f.doc->AddToHistory("a", "http://a");
        f.Restart();
        const QByteArray before = FileBytes(f.folder.filePath("history.dat"));
        f.doc->AddToHistory("b", "http://b");
        f.Restart();
        QCOMPARE(FileBytes(f.folder.filePath("history.dat")), before);
    }

    // It may still hold a history, which the visits of this run must not replace; the user learns why they are lost.
    void WhatCannotBeOpenedIsToldOfOnceAndLeftAlone()
    {
        DocumentFixture f;
        const QString path = f.folder.filePath("history.dat");
        // Opening a pipe for reading can wait forever for a writer, and /dev/zero has no end, so
        // the kind of file has to be noticed before any reading.
        const std::pair<const char*, std::function<bool()>> cases[] = {
            {"folder", [&] { return QDir().mkdir(path); }},
            {"pipe", [&] { return mkfifo(QFile::encodeName(path), 0600) == 0; }},
            {"link to a device", [&] { return QFile::link("/dev/zero", path); }},
        };
        for (const auto& [form, make] : cases) {
            // Comes before the restart, because the run that is ending still holds its visit and
            // would save it to a free path, where nothing could then be made.
            QVERIFY2(make(), form);
            f.Restart();
            QVERIFY2(!f.doc->LoadHistory(), form);
            f.doc->TellAboutHistory();
            f.doc->TellAboutHistory();
            QCOMPARE(f.messages.texts,
                     QStringList(Text(StringId::HistoryLeftAlone).arg(QDir::toNativeSeparators(path))));
            f.messages.texts.clear();
            f.doc->AddToHistory("a", "http://a");
            // The save fails without a message, as the user has already been told why.
            QVERIFY2(!f.doc->SaveHistory(), form);
            QVERIFY2(f.messages.texts.isEmpty(), form);
            QVERIFY2(!QFileInfo(path).isFile() || QFileInfo(path).isSymLink(), form);
            // Removes the pipe or the link itself, not the device it points to; a folder needs
            // rmdir.
            QVERIFY2(QFile::remove(path) || QDir().rmdir(path), form);
        }
        // Once it has gone, the visits of the run are kept after all.
        f.Restart();
        QVERIFY(f.doc->LoadHistory());
        f.doc->TellAboutHistory();
        QVERIFY(f.messages.texts.isEmpty());
        // The root, the day and the page a, which the last run saved on ending because the path
        // was free again.
        QCOMPARE(f.doc->GetHistory().GetItemCount(), 3);
    }

    // Nobody else may read the addresses, whatever the umask lets others do.
    void TheFileIsTheOwnersAlone()
    {
        // The umask belongs to the whole process. At 0 it takes no permission away, so the narrow
        // ones must come from the save.
        IN_OWN_PROCESS({.umask = 0});
        DocumentFixture f;
        const QString path = f.folder.filePath("history.dat");
        f.doc->AddToHistory("a", "http://a");
        QVERIFY(f.doc->SaveHistory());
        // Opens the existing file to reading and writing by everyone, to show that a save narrows
        // an old file as well as a new one.
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6666)));
        QVERIFY(f.doc->LoadHistory());
        QVERIFY(f.doc->SaveHistory());
        QCOMPARE(std::filesystem::status(path.toStdString()).permissions(),
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    void AFailedSaveShowsTheFilesOwnError()
    {
        DocumentFixture f;
        // False because there is no file yet, which does not forbid saving. A folder that appears
        // at the path afterwards is therefore an error to report, unlike one met while loading.
        QVERIFY(!f.doc->LoadHistory());
        const QString path = f.folder.filePath("history.dat");
        f.doc->AddToHistory("a", "http://a");
        {
            const FullDisk full;
            QVERIFY(!f.doc->SaveHistory());
        }
        QVERIFY(QDir().mkpath(path));
        QVERIFY(!f.doc->SaveHistory());
        // The visit outlives both failed saves and is written once the path is free.
        QVERIFY(QDir().rmdir(path) && f.doc->SaveHistory());

        QCOMPARE(f.messages.texts.size(), 2);
        for (const QString& text : f.messages.texts) {
            QVERIFY2(text.startsWith(QDir::toNativeSeparators(path)), qPrintable(text));
            QVERIFY(!text.contains(Text(StringId::SaveDocumentFailed)));
        }
        // A full disk and a folder in the way must give different texts, so the cause is not lost.
        QVERIFY(f.messages.texts[0] != f.messages.texts[1]);
    }
};

QUILLMERE_TEST_MAIN(HistoryTest)
#include "history_test.moc"
