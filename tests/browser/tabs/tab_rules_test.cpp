// The decisions of the tabs that need no window: order, layout, labels, addresses and an item's settings.
#include "browser/page_address.h"
#include "browser/tabs/tab_label.h"
#include "browser/tabs/tab_layout.h"
#include "browser/tabs/tab_order.h"
#include "browser/tabs/tab_style.h"
#include "tests/support/widgets/widget_test_main.h"

class TabRulesTest : public QObject {
    Q_OBJECT

private slots:
    void PlacesNewTabs()
    {
        using enum TabOption;
        // Where two options are set, right of the active tab wins over the end, and the end over
        // the start. Left of the active tab means its own index, 2, which pushes it to 3. With no
        // tabs the active index is -1 and the answer 0.
        const struct {
            TabOptions options;
            int active, count, expected;
        } cases[] = {
            {AddAtEnd, 1, 4, 4},        {AddRightOfActive | AddAtEnd, 1, 4, 2},
            {AddAtStart, 2, 4, 0},      {AddAtStart | AddAtEnd, 2, 4, 4},
            {AddLeftOfActive, 2, 4, 2}, {{}, -1, 0, 0},
        };
        for (const auto& c : cases)
            QCOMPARE(NewTabIndex(c.options, c.active, c.count), c.expected);
    }

    void ChoosesTheTabAfterAClose()
    {
        using enum CloseActivation;
        // Expected indices count the tabs after the removal. Closing 1 with Right gives 1 again,
        // as the neighbour slides into the gap; closing the last, 3, falls back to 2. A previous
        // tab at 4 becomes 3 when 2 closes, one at 0 stays, and with none known (-1) the left
        // neighbour is taken. Closing the only tab gives -1.
        const struct {
            CloseActivation rule;
            int closing, previous, count, expected;
        } cases[] = {
            {Right, 1, 0, 4, 1},    {Right, 3, 0, 4, 2},    {Left, 2, 3, 4, 1},      {Left, 0, 3, 4, 0},
            {Previous, 2, 4, 5, 3}, {Previous, 2, 0, 5, 0}, {Previous, 2, -1, 5, 1}, {Left, 0, -1, 1, -1},
        };
        for (const auto& c : cases)
            QCOMPARE(TabAfterClose(c.rule, c.closing, c.previous, c.count), c.expected);
        // Settings may hold both options at once, and then Right wins.
        QCOMPARE(CloseActivationOf(TabOption::CloseActivatesRight | TabOption::CloseActivatesPrevious), Right);
    }

    void WrapsRowsIntoHalfOfTheRoomAtMost()
    {
        TabLayoutRequest request{
            .multiLine = true, .fixedWidth = true, .widths = std::vector(7, 100), .tabHeight = 20, .room = {350, 410}};
        // Three tabs of 100 fit into 350, so seven take three rows of 20. Tab 4 is the second in
        // the second row, hence its place at (100, 20).
        QCOMPARE(LayOutTabs(request).thickness, 60);
        QCOMPARE(LayOutTabs(request).tabs[4], QRect(100, 20, 100, 20));

        // Ten rows fill half of the room; what needs more scrolls, and leaves the page the other half.
        request.widths.resize(30, 100);
        // Half of 410 is 205, which holds ten whole rows of 20.
        QCOMPARE(LayOutTabs(request).thickness, 200);
        QCOMPARE(LayOutTabs(request).content.height(), 200);
        request.widths.resize(100, 100);
        QCOMPARE(LayOutTabs(request).thickness, 200);
        // 100 tabs at three a row make 34 rows, 680 high, behind the 200 that show.
        QCOMPARE(LayOutTabs(request).content.height(), 680);
        QCOMPARE(LayOutTabs(request).scrolling, Qt::Vertical);

        // Two rows at the least, as the scroll buttons take one.
        request.room.setHeight(50);
        // Half of 50 would hold a single row, so the minimum of two decides.
        QCOMPARE(LayOutTabs(request).thickness, 40);

        // One line ignores the room: 100 tabs of 100 give a width of 10000.
        request.multiLine = false;
        QCOMPARE(LayOutTabs(request).thickness, 20);
        QCOMPARE(LayOutTabs(request).content.width(), 10000);
    }

    void LabelsFollowThePage()
    {
        using enum TabState;
        const PageLink page{"Title", "http://a/"};
        // The old title stands in only while the page is Interactive; before that the progress
        // replaces it, and afterwards the page's own title does. Of the pictures, loading comes
        // before unseen, and unseen before the locks. A blank page shows its address without
        // progress even while it loads.
        const struct {
            TabStatus status;
            QString text;
            std::optional<Picture> picture;
        } cases[] = {
            {{page, "Old", {}, ReadyState::Loading, 30}, "Loading 30% ...", Picture::TabConnecting},
            {{page, "Old", {}, ReadyState::Interactive, 30}, "Old 30% ...", Picture::TabLoading},
            {{page, "Old", {}}, "Title", std::nullopt},
            {{page, "Old", Unseen | Locked}, "Title", Picture::TabUnseen},
            {{page, "Old", Locked}, "Title", Picture::TabLocked},
            {{page, "Old", ShiftLocked}, "Title", Picture::TabShiftLocked},
            {{page, "Old", kBothLocks}, "Title", Picture::TabBothLocked},
            {{{"", kBlankPage}, "", {}, ReadyState::Loading}, kBlankPage, Picture::TabConnecting},
        };
        for (const auto& c : cases) {
            QCOMPARE(LabelOf(c.status).text, c.text);
            QCOMPARE(LabelOf(c.status).picture, c.picture);
        }
    }

    void CutsLabelsBetweenCharacters()
    {
        CPropertyStore settings;
        settings.tabLabelLimit = 5;
        // The limit is already 5 here, but has no effect until LimitLabel is set.
        QCOMPARE(ShortenLabel("abcdefgh", settings), "abcdefgh");
        settings.tabOptions = TabOption::LimitLabel;
        QCOMPARE(ShortenLabel("abcdefgh", settings), "abcde...");
        QCOMPARE(ShortenLabel("a&cde", settings), "a&cde");
        // Wide characters count double: two make 4, a third would make 6 and is left out. The
        // emoji below does not fit into the 3 that remain after "ab" and goes as a whole, as half
        // a surrogate pair is no character.
        QCOMPARE(ShortenLabel("日本語", settings), "日本...");
        QCOMPARE(ShortenLabel("ab😀", settings), "ab...");
    }

    void FindsTheParentDirectory()
    {
        // Slashes after the question mark do not count, and an address that already ends in a
        // slash goes up one level. The root of a host has no parent.
        const std::pair<QString, QString> cases[] = {
            {"http://h/a/b.html", "http://h/a/"},
            {"http://h/a/", "http://h/"},
            {"http://h/a/b?to=/c/d", "http://h/a/"},
            {"http://h/", ""},
            {"http://h", ""},
            {"about:blank", ""},
        };
        for (const auto& [url, parent] : cases)
            QCOMPARE(ParentAddress(url).value_or(""), parent);
    }

    void TellsProgramsFromPages()
    {
        // The quotes around the program are dropped, while those within its arguments stay. No
        // target means a page: an HTML name in any case, a file address with a fragment, or a web
        // address, even one that contains a quoted path.
        const std::pair<QString, std::optional<LocalTarget>> cases[] = {
            {R"("C:\My Tools\run.exe" /s)", LocalTarget{R"(C:\My Tools\run.exe)", "/s"}},
            {R"("/opt/run" --name "a b")", LocalTarget{"/opt/run", R"(--name "a b")"}},
            {"/home/me/notes.txt", LocalTarget{"/home/me/notes.txt", ""}},
            {"/home/me/INDEX.HTML", std::nullopt},
            {"file:///home/me/index.html#top", std::nullopt},
            {R"(http://h/?q="/bin/sh" -c)", std::nullopt},
        };
        for (const auto& [address, target] : cases)
            QVERIFY2(LocalTargetOf(address) == target, qPrintable(address));
    }

    void CarriesSettingsInAnItem()
    {
        const TabSettings settings{Download::Videos | Download::NoScripts | Download::Silent,
                                   TabState::ShiftLocked | TabState::Inherit};
        LinkItem link = LinkOfTab({"Title", "http://a/"}, settings);
        // Pins the stored form, since other bits would change the meaning of items saved earlier.
        QCOMPARE(link.GetFlags().toInt(), 0xC08A0u);
        // The bits are already in the item, but count as its own settings only once OwnTabSettings
        // is set.
        QVERIFY(!TabSettingsOf(link));
        link.SetFlag(ItemFlag::OwnTabSettings, true);
        QVERIFY(TabSettingsOf(link) == settings);
    }

    void KeepsStoredColoursAndFonts()
    {
        // Red is the lowest byte: 0xFF8001 is red 01, green 80, blue FF.
        QCOMPARE(ToColor(0xFF8001), QColor(0x01, 0x80, 0xFF));
        QCOMPARE(ToColorValue(ToColor(0x123456)), 0x123456u);
        const FontSetting fonts[] = {
            {.name = "No Such Font", .weight = 700, .italic = true, .height = -17},
            // Bolded from the regular face, which is nowhere stored.
            {.name = QApplication::font().family(), .weight = 700, .height = -12},
        };
        // The way back must return the name that was asked for, not that of the font which stands
        // in when the family is not installed.
        for (const FontSetting& font : fonts)
            QVERIFY(ToFontSetting(ToFont(font)) == font);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(TabRulesTest)
#include "tab_rules_test.moc"
