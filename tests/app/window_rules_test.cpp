// The decisions behind the main window that need no window.
#include "app/bars/typed_urls.h"
#include "app/bars/web_search.h"
#include "app/command_line.h"
#include "app/frame/window_placement.h"
#include "app/menus/favorite_menu_plan.h"
#include "res/accelerators.h"
#include "res/item_menus.h"
#include "res/main_menu.h"
#include "res/tab_menu.h"
#include "tests/support/document_fixture.h"
#include "tests/support/own_process.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

#include <QKeySequence>

#include <sys/stat.h>

#include <map>

namespace {

// The keys that the entries name after their tab, such as "Ctrl+D,Ctrl+W", with the entry's command.
void CollectKeyNames(MenuTable table, std::vector<std::pair<Command, QString>>& names)
{
    // A submenu adds only what its own entries name, at whatever depth, and an entry without a tab
    // adds nothing. The part after the tab is split at every comma, so "Ctrl+D,Ctrl+W" gives two
    // pairs with the same command.
    for (const MenuEntry& entry : table) {
        if (entry.IsSubmenu())
            CollectKeyNames(entry.Entries(), names);
        else if (const qsizetype tab = entry.text.indexOf(u'\t'); tab >= 0)
            for (const QString& name : entry.text.mid(tab + 1).toString().split(u','))
                names.emplace_back(entry.command, name);
    }
}

// Such as "Ctrl+Shift+←".
QKeySequence KeysNamed(QString name)
{
    // The menus show arrow signs and short names, which become the words given to Qt, so
    // "Ctrl+Shift+←" turns into "Ctrl+Shift+Left". The replacement works on parts of the name: one
    // that already said "Delete" would become "Deleteete", so the menus must keep to the short
    // forms.
    for (const auto& [sign, word] :
         {std::pair("←", "Left"), {"→", "Right"}, {"↑", "Up"}, {"↓", "Down"}, {"Del", "Delete"}, {"Esc", "Escape"}})
        name.replace(sign, word);
    // PortableText reads the English key names whatever language the system runs in.
    return QKeySequence::fromString(name, QKeySequence::PortableText);
}

}  // namespace

// Qt Test runs each private slot as a test. The slots share no members: each builds the folder,
// document or registry it needs, so their order does not matter.
class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    void ArgumentMeansTheSameInAnyFolder()
    {
        // The current folder belongs to the whole process, and the relative names below depend on
        // it, so this test asks for a process and an empty folder of its own.
        IN_OWN_PROCESS({.inEmptyFolder = true});
        const QDir here = QDir::current();
        PutFile("page.html", "");
        PutFile("site.url", "[InternetShortcut]\r\nURL=http://site.test/\r\n");
        PutFile("device.url", "[InternetShortcut]\r\nURL=file:///dev/null\r\n");
        QDir().mkdir("folder.url");
        QDir().mkdir("docs");
        // Opening a pipe for reading waits until somebody opens it for writing, so the ending
        // .html must not be enough to have it opened.
        QVERIFY(mkfifo("pipe.html", 0600) == 0);

        // Each target has at most one member set. The first argument that is no switch counts, so
        // "/p" is passed over and "second" is ignored. The ending .kbm counts only in lower case
        // and only for files: "links.KBM" stays an address as typed, and so does the http address.
        // A shortcut is read first and its goal judged afterwards, which is why device.url ends as
        // the missing file /dev/null.
        const std::pair<QStringList, OpenTarget> cases[] = {
            {{}, {}},
            {{"/dde"}, {}},
            {{"example.test", "second"}, {.address = "example.test"}},
            {{"http://example.test/a.kbm"}, {.address = "http://example.test/a.kbm"}},
            {{"page.html"}, {.address = here.filePath("page.html")}},
            {{"links.kbm"}, {.bookmarkFile = here.filePath("links.kbm")}},
            {{"links.KBM"}, {.address = "links.KBM"}},
            {{"/p", "file:///data/my%20links.kbm"}, {.bookmarkFile = "/data/my links.kbm"}},
            {{"site.url"}, {.address = "http://site.test/"}},
            {{"device.url"}, {.missingFile = "/dev/null"}},
            // A folder shows its listing; a pipe or a device would hold the engine.
            {{"docs"}, {.address = here.filePath("docs")}},
            {{"folder.url"}, {.address = here.filePath("folder.url")}},
            {{QUrl::fromLocalFile(here.filePath("docs")).toString()},
             {.address = QUrl::fromLocalFile(here.filePath("docs")).toString()}},
            {{"pipe.html"}, {.missingFile = here.filePath("pipe.html")}},
            {{"file:///dev/null"}, {.missingFile = "/dev/null"}},
        };
        // All three members are compared, so a target that also fills a member it should leave
        // empty fails too.
        for (const auto& [arguments, expected] : cases) {
            const OpenTarget target = TargetOf(ParseCommandLine(arguments).argument);
            QCOMPARE(target.address, expected.address);
            QCOMPARE(target.bookmarkFile, expected.bookmarkFile);
            QCOMPARE(target.missingFile, expected.missingFile);
        }
        // Both leading signs are accepted, and both words set the same flag.
        QVERIFY(ParseCommandLine({"-embedding"}).embedded);
        QVERIFY(ParseCommandLine({"/Automation"}).embedded);
    }

    void RestoredWindowCanBeTakenByItsTitleBar()
    {
        // A primary screen and a smaller one at its right.
        const QList<QRect> screens{{0, 0, 1280, 900}, {1280, 0, 1024, 768}};
        // The width is 1280 + 1024 and the height that of the taller screen. Below the second
        // screen, from 768 to 900, lies a strip that belongs to the desktop but to no screen.
        const QSize desktop(2304, 900);
        // Each pair is the stored rectangle and the one to be shown. A size of 9100 is cut to the
        // desktop. A top at 880 would leave 20 pixels of the first screen, so it moves up to 868,
        // which leaves 32. At 1250 only 30 columns lie on the first screen and 770 on the second,
        // and the window moves to the second one's edge at 1280. The one at 1300, 850 lies in the
        // strip below the second screen, touches neither screen, and goes to the corner with its
        // size kept.
        const std::pair<QRect, QRect> cases[] = {
            {{30, 20, 800, 500}, {30, 20, 800, 500}},       {{1500, 100, 800, 500}, {1500, 100, 800, 500}},
            {{-100, -100, 9100, 9100}, {0, 0, 2304, 900}},  {{-300, 200, 800, 500}, {0, 200, 800, 500}},
            {{200, -50, 800, 500}, {200, 0, 800, 500}},     {{1100, 880, 700, 400}, {1100, 868, 700, 400}},
            {{1250, 300, 800, 500}, {1280, 300, 800, 500}}, {{1300, 850, 800, 500}, {0, 0, 800, 500}},
            {{5000, 5000, 800, 500}, {0, 0, 800, 500}},
        };
        for (const auto& [stored, shown] : cases)
            QCOMPARE(PlaceOnScreens(stored, screens, desktop), shown);
    }

    void MenuTextsNameTheKeysOfTheirCommands()
    {
        using enum Command;
        // Taken by the page itself, or no key at all.
        const std::map<QString, Command> notAccelerators{
            {"Alt+←", Back},
            {"Alt+→", Forward},
            {"Ctrl+F", FindInPage},
            {"Ctrl+A", SelectAll},
            {"Shift+Click", OpenItemInNewTab},
        };
        // A tab's menu names the keys that do the same to the active tab.
        const std::map<Command, Command> activeTab{{CloseThisTab, CloseTab}, {RefreshThisTab, Refresh}};

        std::vector<std::pair<Command, QString>> names;
        for (const MenuTable table : {MainMenuTable(), TabMenuTable(), FolderMenu(), LinkMenu(), LinkGroupMenu(),
                                      ProxyMenu(), SystemItemMenu()})
            CollectKeyNames(table, names);
        // The loop below would pass on an empty list, so this makes sure that the tables were
        // really walked.
        QVERIFY(names.size() > 60);
        for (const auto& [command, name] : names) {
            // Shown when a check fails: the command's number and the key name tell which menu
            // entry is wrong.
            const QByteArray entry = QByteArray::number(int(command)) + ' ' + name.toUtf8();
            // A name on the list of exceptions skips the accelerator table, but must still stand
            // beside its own command.
            if (const auto other = notAccelerators.find(name); other != notAccelerators.end()) {
                QVERIFY2(other->second == command, entry);
                continue;
            }
            const QKeySequence keys = KeysNamed(name);
            // The name must give exactly one key stroke that Qt knows. A misspelt name would
            // otherwise be looked up as an unknown key.
            QVERIFY2(keys.count() == 1 && keys[0].key() != Qt::Key_unknown, entry);
            // A key beside CloseThisTab must lead to CloseTab in the accelerator table. Commands
            // that are not in the map are expected as they are.
            const Command expected = activeTab.contains(command) ? activeTab.at(command) : command;
            QVERIFY2(AcceleratorCommand(AcceleratorTable::Full, keys[0]) == expected, entry);
        }
        // The other direction: an exception that reads as one key stroke must be absent from the
        // table, so a key that becomes an accelerator later has to leave the list.
        for (const auto& [name, command] : notAccelerators) {
            const QKeySequence keys = KeysNamed(name);
            QVERIFY(keys.count() != 1 || AcceleratorCommand(AcceleratorTable::Full, keys[0]) == None);
        }
    }

    void FavoritesMenuEndsWithItsCommandRange()
    {
        DocumentFixture f;
        const ItemId many = f.Add(kRootId, ItemType::Folder, "many");
        for (int i = 0; i < 20000; ++i)
            f.Add(many, ItemType::Link, "link");
        // Added after the links have used up the commands, so the top menu must end with "many"
        // alone.
        f.Add(kRootId, ItemType::Folder, "beyond the limit");

        const FavoriteMenuPlan plan = FillFavoriteMenu(f.doc->GetFavorites());
        QCOMPARE(plan.menus[0].size(), 1U);
        // Of the 20000 links 15000 get an item, and the last of them carries the last command of
        // the range. A longer plan would run into commands that mean something else.
        QCOMPARE(plan.items.size(), 15000U);
        QCOMPARE(plan.menus[1].back().command, Command::FavoriteLast);
    }

    void EngineGroupOpensEachOfItsLinks()
    {
        DocumentFixture f;
        const ItemId group = f.Add(kWebSearchFolderId, ItemType::Folder, "group");
        f.Add(group, ItemType::Folder, "skipped");
        const ItemId first = f.Add(group, ItemType::Link, "a", "http://a/?q=");
        f.Add(group, ItemType::Link, "b", "http://b/?q=");

        // Given a group, SearchPages makes a page for each link directly in it and passes over the
        // folder. Given a link, as at the end of this test, it makes that one page.
        const auto pages = SearchPages(f.doc->GetFavorites(), group, "x y", false);
        QCOMPARE(pages.size(), 2U);
        // The words are form-encoded, "x y" as "x+y", and put at the end of the link's address.
        QCOMPARE(pages[0].item.GetURL(), "http://a/?q=x+y");
        QVERIFY(pages[0].request.newTab && !pages[0].request.forceNew);
        // Only the second page has forceNew set, and both ask for a new tab although the last
        // argument is false.
        QVERIFY(pages[1].request.newTab && pages[1].request.forceNew);
        // The search address is made on the page's own item. The link in the document must stay as
        // it was, or the next search would add its words to the old ones.
        QCOMPARE(f.doc->GetFavorites().GetURL(first), "http://a/?q=");
        QVERIFY(!SearchPages(f.doc->GetFavorites(), first, "x", false).at(0).request.newTab);
    }

    void TypedAddressesUseOnlyTheFirst25Values()
    {
        platform::Registry registry;
        const auto key = platform::UserKey(u"Software\\Microsoft\\Internet Explorer\\TypedUrls");
        // Lies beyond the 25 values in use, so neither write may change or delete it.
        registry.WriteString(key, u"url26", u"theirs");
        QStringList typed;
        for (int i = 0; i < 30; ++i)
            typed << QString::number(i);

        // Of the values "0" to "29" those up to "24" are kept.
        WriteTypedUrls(registry, typed);
        QCOMPARE(ReadTypedUrls(registry), typed.first(25));
        // The empty text is left out, and "A" counts as a repeat of "a".
        WriteTypedUrls(registry, {"a", "", "b", "A"});
        QCOMPARE(ReadTypedUrls(registry), QStringList({"a", "b"}));
        // Left from the longer list of the first write, it must be deleted, or it would be read as
        // part of the shorter one.
        QVERIFY(!registry.ReadString(key, u"url5"));
        QVERIFY(registry.ReadString(key, u"url26") == u"theirs");
    }
};

// Q_OBJECT stands in a source file here, so moc's output is included below, after the class it
// describes.
QUILLMERE_TEST_MAIN(WindowRulesTest)
#include "window_rules_test.moc"
