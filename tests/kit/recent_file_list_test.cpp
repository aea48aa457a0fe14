/*
 * Checks the list of recent files on its own, written to a profile and read back, and in a menu,
 * where it fills the place of a placeholder entry.
 */
#include "base/ini_profile.h"
#include "kit/command_menu.h"
#include "kit/recent_file_list.h"
#include "tests/support/widgets/bar_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

class RecentFileListTest : public QObject {
    Q_OBJECT

private slots:
    void KeepsTheNewestFilesOnce()
    {
        IniProfile profile(QDir::home().filePath("unsaved.ini"));
        CRecentFileListEx list(3);
        // After four paths the list of three holds d, c, b. The last path is /c.kbm once cleaned,
        // so it moves to the front instead of being added: c, d, b.
        for (const char* path : {"/a.kbm", "/b.kbm", "/c.kbm", "/d.kbm", "/x/../c.kbm"})
            list.Add(path);
        list.WriteList(profile);
        QCOMPARE(profile.GetString("Recent File List", "File3"), "/b.kbm");
        list.Remove("/d.kbm");
        // Now one file shorter, so the File3 written before must not come back when the list is
        // read.
        list.WriteList(profile);

        CRecentFileListEx next(3);
        next.ReadList(profile);
        QCOMPARE(QStringList({next.At(0), next.At(1), next.At(2)}), QStringList({"/c.kbm", "/b.kbm", ""}));
    }

    void MenuShowsTheFilesInPlaceOfItsPlaceholder()
    {
        static constexpr MenuEntry kTable[] = {{Command::RecentFileFirst, u"-"}, {Command::Exit, u"終了"}};
        RecordingRoute recorder;
        CRecentFileListEx list(4);
        CommandMenu menu(kTable, recorder.route);
        // The function is run when the menu is brought up to date, so files added later appear
        // without building the menu again.
        menu.ExpandPlaceholder(Command::RecentFileFirst, [&](CommandMenu& filled) { list.UpdateMenu(filled); });
        menu.LiveActions();
        QCOMPARE(MenuTexts(menu), QStringList({"最近使ったﾌｧｲﾙ", "終了"}));

        list.Add("/home/someone/documents/bookmarks/old/links.kbm");
        list.Add("Q&A.kbm");
        // The newest file is first, so this is the one added before it, and its command is one
        // past RecentFileFirst.
        QAction* older = menu.LiveActions()[1];
        QCOMPARE(MenuTexts(menu), QStringList({"1 Q&A.kbm", "2 /home/.../old/links.kbm", "終了"}));
        QVERIFY(!older->icon().isNull());
        older->trigger();
        QCOMPARE(recorder.sent, Commands{CommandAt(Command::RecentFileFirst, 1)});
    }
};

QUILLMERE_WIDGET_TEST_MAIN(RecentFileListTest)
#include "recent_file_list_test.moc"
