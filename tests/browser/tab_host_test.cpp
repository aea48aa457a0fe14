// Opening, closing and moving tabs, and the tab host's commands.
#include "tab_host_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QClipboard>

// Commands go through the route of the fixture, while addresses and items are mostly handed to the
// host itself. Labels() tells the order, the selection and the loading state in one string.
// EVENTUALLY stands where the engine has to answer first, and a plain QCOMPARE on the labels where
// the result must already be there.
class TabHostTest : public QObject {
    Q_OBJECT

private slots:
    void OpensTheStartUpTabs_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QString>("lastTabs");
        QTest::addColumn<bool>("withAddress");
        QTest::addColumn<quint32>("tabOptions");  // 0 for the usual ones
        QTest::addColumn<QString>("expected");
        const quint32 both = (General::RestoreLastTabs | General::StartupPages).toInt();
        // An address that was passed in wins over both lists.
        QTest::newRow("the address alone") << both << "LM" << true << 0u << "[X]";
        QTest::newRow("the last tabs") << both << "LM" << false << 0u << "L [M]";
        // With both options set, an empty list of last tabs gives a blank tab, and the start-up
        // pages do not step in.
        QTest::newRow("no last tabs") << both << "" << false << 0u << "[about:blank]";
        QTest::newRow("the start-up pages") << quint32(General::StartupPages) << "LM" << false << 0u << "S [T]";
        QTest::newRow("neither") << 0u << "LM" << false << 0u << "[about:blank]";
        // Lists keep their order wherever new tabs go.
        QTest::newRow("the last tabs, new tabs first")
            << both << "LMN" << false << quint32(TabOption::AddAtStart) << "L M [N]";
        QTest::newRow("the start-up pages, new tabs left")
            << quint32(General::StartupPages) << "" << false << quint32(TabOption::AddLeftOfActive) << "S [T]";
    }

    void OpensTheStartUpTabs()
    {
        QFETCH(quint32, options);
        QFETCH(QString, lastTabs);
        QFETCH(bool, withAddress);
        QFETCH(quint32, tabOptions);
        QFETCH(QString, expected);
        TabHostFixture f;
        f.settings.general = GeneralOptions::fromInt(options);
        if (tabOptions)
            f.settings.tabOptions = TabOptions::fromInt(tabOptions);
        // The start-up pages are set for every row, so the rows without S and T also show that
        // they were passed over.
        f.settings.startupURLs = {f.Page("S"), f.Page("T")};
        for (const QChar letter : lastTabs)
            f.settings.lastOpenURLs << f.Page(letter);
        f.host.OnInitialUpdate(withAddress ? f.Page("X") : QString());
        EVENTUALLY_EQUAL(f.Labels(), expected);
    }

    // The tabs of the last exit come back together in their order, where new tabs go; later tabs go there too.
    void RestoresTheLastTabsInTheirOrder_data()
    {
        QTest::addColumn<quint32>("tabOptions");
        QTest::addColumn<QString>("expected");
        // B goes before A, then L and M go before both as one block, giving L [M] B A, and N goes
        // in front of that.
        QTest::newRow("at the start") << quint32(TabOption::AddAtStart) << "[N] L M B A";
        // After the restore the tabs read L [M] B A. M is active, so N lands between L and M.
        QTest::newRow("left of the active tab") << quint32(TabOption::AddLeftOfActive) << "L [N] M B A";
        QTest::newRow("right of the active tab") << quint32(TabOption::AddRightOfActive) << "A B L M [N]";
    }

    void RestoresTheLastTabsInTheirOrder()
    {
        QFETCH(quint32, tabOptions);
        QFETCH(QString, expected);
        TabHostFixture f;
        f.settings.tabOptions = TabOptions::fromInt(tabOptions);
        // The list is filled before A and B open, and opening them must not change what the
        // command restores.
        f.settings.lastOpenURLs = {f.Page("L"), f.Page("M")};
        f.LoadTabs("AB");
        f.route.Send(Command::RestoreLastTabs);
        f.Load(f.Page("N"));
        EVENTUALLY_EQUAL(f.Labels(), expected);
    }

    void ReusesAFinishedBlankTabOnlyOnce()
    {
        TabHostFixture f;
        f.Load(kBlankPage);
        // A single blank tab has nothing to close, so the command is disabled.
        QVERIFY(!f.route.State(Command::CloseTab).enabled);
        // The address lacks its first letter, as when it was copied a little short, and must still
        // lead to A.
        f.host.OpenURL(f.Page("A").mid(1), true);
        // A is still loading here, but the blank tab already belongs to it, so B needs a tab of
        // its own.
        f.host.OpenURL(f.Page("B"), true);
        EVENTUALLY_EQUAL(f.Labels(), "A [B]");
        // False loads the page into the active tab, whatever that shows.
        f.host.OpenURL(f.Page("C"), false);
        EVENTUALLY_EQUAL(f.Labels(), "A [C]");
    }

    void AnAddressThatLoadsNothingLeavesNoTabLoading()
    {
        TabHostFixture f;
        // No page comes of this address, so the tab must fall back to its blank label, and then
        // serve for A.
        f.host.OpenURL("http://", true);
        EVENTUALLY_EQUAL(f.Labels(), "[about:blank]");
        f.host.OpenURL(f.Page("A"), true);
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
        // The script leaves the page as it is. A percent sign appears in the labels only while a
        // tab loads, so its absence means that the tab is idle.
        f.host.OpenURL("javascript:void(0)", true);
        EVENTUALLY(!f.Labels().contains('%'));
        f.host.OpenURL(f.Page("B"), true);
        // Stop follows at once, perhaps before the load of B has really begun.
        f.route.Send(Command::Stop);
        EVENTUALLY(!f.Labels().contains('%'));
    }

    void AnAddressGoesIntoTheNewBlankTabThatIsStillOnItsWay()
    {
        TabHostFixture f;
        f.settings.tabOptions = TabOption::NewTabBlank | TabOption::AddAtEnd;
        f.LoadTabs("X");
        f.route.Send(Command::NewTab);
        // The blank page itself is still loading, which sets this case apart from a blank tab that
        // has finished.
        QVERIFY(f.Active().GetBusy());
        f.host.OpenURL(f.Page("A"), true);
        // A third tab would mean that the unfinished blank one was not taken for the address.
        EVENTUALLY_EQUAL(f.Labels(), "X [A]");
    }

    void ATabOpenedForADownloadGoesAgain()
    {
        TabHostFixture f;
        // Each of the two downloads asks for a file name, and both dialogs are answered with no
        // choice. The operator has to exist before the first one opens.
        const ModalOperator user({ChooseFile(""), ChooseFile("")});
        const QString file = f.server.ServeResponse("/file.bin", {"data", "application/octet-stream"});
        f.LoadTabs("A");
        f.host.OpenURL(file, true);
        // The tab made for the file has shown no page, so it goes and A is selected again.
        EVENTUALLY(f.server.Count("/file.bin") == 1 && f.Labels() == u"[A]");
        // A tab that has shown a page keeps it.
        f.host.OpenURL(file, false);
        // The tab is checked only after the second dialog, because until then the download could
        // still change it.
        EVENTUALLY(user.IsDone() && !f.Active().GetBusy());
        QCOMPARE(f.Labels(), "[A]");
        QCOMPARE(f.Active().GetPageURL(), f.server.Url("/A"));
    }

    void ShowsTheTitleWhileTheRestOfAPageLoads()
    {
        TabHostFixture f;
        // The picture is held back so that the page has its title but cannot finish.
        f.server.Hold("/picture");
        f.host.OpenInNewTab(f.Page("A", "<img src='" + f.server.ServeImage("/picture") + "'>"));
        // The label has to be there as soon as the tab is opened, before the engine has answered.
        QCOMPARE(f.Labels(), "[Loading 0% ...]");
        EVENTUALLY(f.Labels().contains(QRegularExpression(R"(\[A \d+% ...\])")));
        f.server.Release("/picture");
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
    }

    void TheNewTabCommandFollowsTheSettings()
    {
        TabHostFixture f;
        f.engine.SetHomePage(f.Page("Home"));
        f.LoadTabs("A");
        // The options change between the commands without any waiting, so each command must read
        // them when it is sent. First the address of A is copied to the end, giving A [A].
        f.settings.tabOptions = TabOption::NewTabCopiesAddress | TabOption::AddAtEnd;
        f.route.Send(Command::NewTab);
        // The blank tab goes to the start and becomes active, so the next one, placed to its
        // right, ends up second.
        f.settings.tabOptions = TabOption::NewTabBlank | TabOption::AddAtStart;
        f.route.Send(Command::NewTab);
        // With neither of the two new-tab options set, the home page is opened.
        f.settings.tabOptions = TabOption::AddRightOfActive;
        f.route.Send(Command::NewTab);
        EVENTUALLY_EQUAL(f.Labels(), "about:blank [Home] A A");

        // Four tabs are open, so the limit is reached exactly. The caller gets a special value
        // instead of a tab, and the user gets the message.
        f.settings.maxTabNum = 4;
        QCOMPARE(f.host.OpenInNewTab(f.Page("B")), kTabLimitReached);
        QCOMPARE(f.messages.texts, QStringList("これ以上タブを開くことはできません。"));
    }

    void MovesAndClosesTabs()
    {
        using enum Command;
        TabHostFixture f;
        f.LoadTabs("ABCDEF");
        // Each step starts from the result of the one before, beginning with F selected. Moving
        // right at the end changes nothing, while NextTab and PreviousTab wrap around. CommandAt
        // counts from 0, so 3 selects D. Closing D selects its left neighbour B.
        const std::pair<Command, QString> steps[] = {
            {MoveTabRight, "A B C D E [F]"}, {NextTab, "[A] B C D E F"},
            {PreviousTab, "A B C D E [F]"},  {CommandAt(OpenTabFirst, 3), "A B C [D] E F"},
            {MoveTabLeft, "A B [D] C E F"},  {CloseTab, "A [B] C E F"},
            {NextTab, "A B [C] E F"},        {CloseTabsToRight, "A B [C]"},
            {PreviousTab, "A [B] C"},        {CloseOtherTabs, "[B]"},
            {CloseAllTabs, "[about:blank]"},
        };
        for (const auto& [command, expected] : steps) {
            f.route.Send(command);
            EVENTUALLY_EQUAL(f.Labels(), expected);
            // The labels only describe the strip, so this checks that the selected page is really
            // the one on view.
            QVERIFY(f.Active().isVisible());
        }
        QString closed;
        for (int i = 0; i < f.settings.GetRecentClosedCount(); ++i)
            closed += f.settings.GetRecentClosedTitle(i);
        // The last closed comes first. D went first, then E and F to the right of C, then A and C
        // around B, and B last.
        QCOMPARE(closed, "BCAFED");
    }

    void ReturnsToTheTabViewedBeforeWhereverItHasMoved()
    {
        TabHostFixture f;
        f.settings.tabOptions = TabOption::CloseActivatesPrevious | TabOption::AddAtEnd;
        f.LoadTabs("ABCDE");
        f.tabs.ActivateTab(1);
        // Five tabs have the indexes 0 to 4, so -1 and 5 must do nothing, and 0 closes A.
        for (const int index : {-1, 5, 0})
            f.tabs.CloseTab(index);
        QCOMPARE(f.Labels(), "[B] C D E");
        f.tabs.CloseActiveTab();
        // E was viewed before B. It has moved from index 4 to 2 by now, so it must be remembered
        // as a tab and not by its index.
        QCOMPARE(f.Labels(), "C D [E]");

        // Once the tab viewed before has gone, the left neighbour follows.
        f.LoadTabs("FG");
        f.tabs.ActivateTab(1);
        // Index 4 is G, the tab viewed before D. With it gone, closing D falls back to C on the
        // left.
        f.tabs.CloseTab(4);
        f.tabs.CloseActiveTab();
        QCOMPARE(f.Labels(), "[C] E F");
    }

    void RemembersTheOpenTabsInTheirOrder()
    {
        TabHostFixture f;
        f.LoadTabs("ABC");
        // C moves before B, giving A [C] B, and closing A leaves C B. That is neither the order of
        // opening nor the order of the alphabet.
        f.route.Send(Command::MoveTabLeft);
        f.tabs.CloseTab(0);
        f.doc->SaveSettings();
        // A fresh store reads the profile, so the check covers what was written and not what is
        // still in memory.
        CPropertyStore next;
        next.Load(f.profile, {});
        QCOMPARE(next.lastOpenURLs, QList<StoredText>({f.Page("C"), f.Page("B")}));
    }

    void ReportsOnTheActiveTabOnly()
    {
        TabHostFixture f;
        QSignalSpy titles(&f.tabs, &CBrowserTabCtrl::TitleChanged);
        QSignalSpy addresses(&f.tabs, &CBrowserTabCtrl::AddressChanged);
        f.LoadTabs("A");
        // The lock keeps A selected, so B loads in the background.
        f.route.Send(Command::TabLock);
        const CQuilHtmlView& behind = f.Load(f.Page("B"));
        QCOMPARE(f.Labels(), "[A] B");
        // The signals from loading B must not have changed the title or the address on show.
        QCOMPARE(titles.last()[0], "A - Quillmere");
        QCOMPARE(addresses.last()[0], f.Page("A"));
        // A page that loaded behind is marked until its tab is selected.
        QVERIFY(behind.HasState(TabState::Unseen));

        f.route.Send(Command::NextTab);
        QCOMPARE(addresses.last()[0], f.Page("B"));
        QVERIFY(!behind.HasState(TabState::Unseen));
        // No tab changes here, so the title has to be sent again because of the connection alone.
        f.internet.SetOffline(true);
        QCOMPARE(titles.last()[0], "B - Quillmere - [ オフライン作業 ]");
    }

    void OpensEachLinkOfAGroupWithItsOwnSettings()
    {
        TabHostFixture f;
        // The first link of the group takes over this blank tab, which is why only two tabs
        // remain.
        f.Load(kBlankPage);
        LinkTreeEx& favorites = f.doc->GetFavorites();
        const ItemId group = f.Add(kRootId, ItemType::LinkGroup, "Group");
        // The script would change the title to Ran. The label A therefore shows that scripts were
        // off before the page ran.
        LinkItem guarded(ItemType::Link, "A", f.Page("A", "<script>document.title = 'Ran'</script>"));
        guarded.SetFlags(WithTabDownloads(guarded.GetFlags() | ItemFlag::OwnTabSettings | ItemFlag::ShiftLock,
                                          kMultimediaFlags | Download::NoScripts));
        favorites.InsertItem(guarded, group, kInsertLast);
        f.Add(group, ItemType::Link, "B", f.Page("B"));

        f.host.OpenItem(*favorites.Find(group), {});
        EVENTUALLY_EQUAL(f.Labels(), "A [B]");
        QVERIFY(f.tabs.GetHtmlView(0)->GetTabSettings() == TabSettingsOf(guarded));
        // B has no settings of its own and must get the defaults, not those of the link opened
        // before it.
        QVERIFY(f.Active().GetTabSettings() == DefaultTabSettings(f.settings));
    }

    void OnlyFavoritesStartPrograms()
    {
        TabHostFixture f;
        f.LoadTabs("A");
        QFile program(f.folder.filePath("tool"));
        QVERIFY(program.open(QFile::WriteOnly));
        // The script makes a directory named after itself and its first argument, which leaves a
        // trace of each run.
        program.write("#!/bin/sh\nmkdir \"$0-$1\"\n");
        // Closing the file writes out the script before anything can start it.
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

        // The history entry names the same program with another argument, so a run from there
        // would leave a directory of its own.
        f.doc->AddToHistory("Tool", '"' + program.fileName() + "\" history");
        LinkTreeEx& history = f.doc->GetHistory();
        f.doc->OpenItem(history, history.GetChild(history.GetChild(kRootId)), true);
        // The entry was treated as an address and got a tab.
        QCOMPARE(f.tabs.GetTabCount(), 2);

        // The semicolon must arrive as part of the argument. A shell would end the command there.
        f.doc->OpenItem(f.doc->GetFavorites(), f.Add(kRootId, ItemType::Link, "", '"' + program.fileName() + "\" a;b"),
                        true);
        EVENTUALLY(QFile::exists(program.fileName() + "-a;b"));
        // By now the favorite's program has run, so one started earlier from the history would
        // have had time to leave its trace.
        QVERIFY(!QFile::exists(program.fileName() + "-history"));
        QCOMPARE(f.tabs.GetTabCount(), 2);

        f.doc->OpenItem(f.doc->GetFavorites(), f.Add(kRootId, ItemType::Link, "", f.folder.filePath("missing")), true);
        QCOMPARE(f.messages.texts, QStringList("ファイルを実行できませんでした。"));
    }

    void TravelsSeveralPagesAtOnce()
    {
        TabHostFixture f;
        f.LoadTabs("A");
        QVERIFY(!f.route.State(Command::Back).enabled);
        for (const QString title : {"B", "C", "D"}) {
            f.host.OpenURL(f.Page(title), false);
            // Each page must have arrived before the next is opened, so that each gets its own
            // place in the tab's travel list.
            EVENTUALLY_EQUAL(f.Labels(), '[' + title + ']');
        }
        const QList<TravelEntry> back = f.Active().BuildTravelMenu(TravelDirection::Back);
        QCOMPARE(back.size(), 3);
        // The nearest page comes first, so the entries are C, B and A.
        QCOMPARE(back[2].title, "A");
        // Each entry carries the command that leads to it, here three pages back in one go.
        f.route.Send(back[2].command);
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
        // From A the pages ahead are B, C and D, so index 1 is C.
        f.route.Send(f.Active().BuildTravelMenu(TravelDirection::Forward).at(1).command);
        EVENTUALLY_EQUAL(f.Labels(), "[C]");
    }

    void SwitchesActOnTheActiveTabAlone()
    {
        TabHostFixture f;
        f.LoadTabs("AB");
        for (const Command command :
             {Command::ToggleImages, Command::ToggleSilent, Command::TabLock, Command::BothLocks})
            f.route.Send(command);
        // Images are off, the tab is silent, and BothLocks, sent after TabLock, leaves only the
        // shift lock.
        const TabSettings expected{Download::Videos | Download::Sounds | Download::Silent, TabState::ShiftLocked};
        QVERIFY(f.Active().GetTabSettings() == expected);
        QVERIFY(!f.route.State(Command::ToggleImages).checked);
        // B is the last tab, so this wraps around to A, where images must still be on.
        f.route.Send(Command::NextTab);
        QVERIFY(f.route.State(Command::ToggleImages).checked);
    }

    void UsesTheSearchTextTheSelectionAndTheClipboard()
    {
        TabHostFixture f;
        const QString url = f.Page("B");
        // The search text is the address of B, so the same words can be highlighted, searched for
        // and opened.
        f.host.SetSearchTextSource([&] { return url; });
        f.Load(f.Page("A", "see " + url));
        const auto marks = [&] { return f.Evaluate("document.querySelectorAll('#CHtmlView_Search').length").toInt(); };
        // The command is a switch: it marks the one match, removes the mark and sets it again.
        for (const int expected : {1, 0, 1}) {
            f.route.Send(Command::HighlightSearchText);
            EVENTUALLY_EQUAL(marks(), expected);
        }
        // The marks go with the old document. The next command must therefore mark again and not
        // take the text for marked.
        f.route.Send(Command::Refresh);
        EVENTUALLY(f.server.Count("/A") == 2 && !f.Active().GetBusy());
        f.route.Send(Command::HighlightSearchText);
        EVENTUALLY_EQUAL(marks(), 1);

        QSignalSpy searches(&f.host, &CHtmlFormView::SearchRequested);
        // Finding the text also selects it, and the next two commands work on that selection.
        f.route.Send(Command::FindSearchText);
        f.route.Send(Command::SearchSelectedText);
        f.route.Send(Command::OpenSelectedText);
        EVENTUALLY_EQUAL(f.Labels(), "A [B]");
        QCOMPARE(searches.at(0).at(0), url);

        // The line break at the end must not become part of the address.
        QGuiApplication::clipboard()->setText(f.Page("C") + '\n');
        f.route.Send(Command::OpenClipboardText);
        EVENTUALLY_EQUAL(f.Labels(), "A B [C]");
    }

    void OpensALocationInTheActiveTab()
    {
        TabHostFixture f;
        f.LoadTabs("A");
        // The browse button opens a file dialog on top of this one. Nothing is chosen there, so
        // the typed address must still be in the field when the open button is clicked.
        const auto typeAndBrowse = [&](QWidget& dialog) {
            dialog.findChild<QLineEdit*>()->setText(f.Page("B"));
            ClickButton(dialog, "参照");
            ClickButton(dialog, "開く");
        };
        // The steps are listed in the order in which the dialogs appear, and the operator must be
        // ready before the command opens the first.
        ModalOperator user({typeAndBrowse, ChooseFile({})});
        f.route.Send(Command::OpenLocation);
        EVENTUALLY_EQUAL(f.Labels(), "[B]");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(TabHostTest)
#include "tab_host_test.moc"
