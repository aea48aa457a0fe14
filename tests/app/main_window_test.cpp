// The main window's commands, panes, menus and bars.
#include "app/dialogs/about_dialogs.h"
#include "kit/hyper_link.h"
#include "kit/tool_bar_ex.h"
#include "tests/support/page_server.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/window_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QTreeWidget>

#include <set>

namespace {

// Goes depth first through LiveActions(). An action that leads to a submenu stands for the
// commands in that submenu and adds none of its own, and separators are passed over. Collecting
// into a set means a command listed in several menus is checked once.
void CollectCommands(CommandMenu& menu, std::set<Command>& commands)
{
    for (const QAction* action : menu.LiveActions()) {
        if (CommandMenu* submenu = CommandMenu::SubmenuOf(action))
            CollectCommands(*submenu, commands);
        else if (!action->isSeparator())
            commands.insert(CommandMenu::CommandOf(action));
    }
}

// The receiver is whatever widget has the focus at this moment, not one the caller names. That is
// the point of the clipboard test: the same key has to act differently as the focus moves.
// Something in the window must have the focus before this is called.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// True for the widget itself as well as for its descendants, because isAncestorOf() counts a
// widget as its own ancestor. When nothing has the focus the argument is null and the answer is
// false.
bool HasFocusWithin(const QWidget& widget)
{
    return widget.isAncestorOf(QApplication::focusWidget());
}

}  // namespace

// Each test gets a new window from init(), already showing a page titled "first" in its one tab,
// so the tab counts and indexes in the tests start from there. The page server belongs to the test
// object and is shared by the tests.
class MainWindowTest : public QObject {
    Q_OBJECT

    PageServer m_server;
    // Optional so that the window can be built and torn down around every test. It is declared
    // after the server, and so is destroyed before it.
    std::optional<WindowFixture> m_window;

    // The path comes from the title alone, so a second call with the same title asks for the same
    // path. Tests rely on this to use PageTitled("first") both to open a page and as the address
    // they expect later. Escaping lets a title such as "R&D" come back from the page unchanged.
    QString PageTitled(const QString& title)
    {
        return m_server.Serve('/' + QString::number(qHash(title)), "<title>" + title.toHtmlEscaped() + "</title>");
    }

    // Waits for the title and for the end of loading, since a title can arrive while the page is
    // still busy. The page is looked up again at every poll, so the wait follows a change of the
    // active tab.
    bool Shows(const QString& title)
    {
        const auto loaded = [&] { return m_window->Page().GetPageTitle() == title && !m_window->Page().GetBusy(); };
        return QTest::qWaitFor(loaded, WindowFixture::kPatience);
    }

    // Succeeds once the page that Page() returns carries the title, so it also shows that the new
    // tab has become the active one.
    bool OpenTab(const QString& title)
    {
        m_window->Frame().OpenURL(PageTitled(title), true);
        return Shows(title);
    }

    // Such as "panel tabs".
    QString ShownPanes()
    {
        // The order of this array fixes the order of the words in the result, and the expected
        // strings such as "panel list tabs" depend on it. A pane also counts as hidden when a
        // parent of it is hidden.
        const std::pair<const char*, const QWidget*> panes[] = {{"panel", &m_window->Panes().GetSidePanel()},
                                                                {"list", &m_window->Panes().GetListView()},
                                                                {"tabs", &m_window->Tabs()}};
        QStringList shown;
        for (const auto& [name, pane] : panes) {
            if (pane->isVisible())
                shown << name;
        }
        return shown.join(' ');
    }

private slots:
    void init()
    {
        m_window.emplace();
        QVERIFY(m_window->Start(PageTitled("first")));
        QVERIFY(Shows("first"));
    }

    void cleanup() { m_window.reset(); }

    // Gathers commands from the menu bar, the accelerators and the tool bar tables, then demands
    // that each has a handler in at least one of two views, a prompt, and that hovering over it
    // puts this prompt in the status bar.
    void EveryCommandHasAHandlerAndAPrompt()
    {
        std::set<Command> commands;
        CollectCommands(*m_window->Frame().GetMenuBar().GetMenu(), commands);
        for (const Accelerator& accelerator : Accelerators())
            commands.insert(accelerator.command);
        const auto toolBars = m_window->Frame().GetReBar().findChildren<CToolBarEx*>();
        // Fixing the number keeps the loop below from passing without checking anything if the
        // tool bars were not found.
        QCOMPARE(toolBars.size(), 3);
        for (const CToolBarEx* toolBar : toolBars) {
            for (const TBBUTTONEX& button : toolBar->Table()) {
                // A button that is nothing but a drop-down has to be enabled, but it stays out of
                // the set and so needs neither a handler nor a prompt. Separators and the link
                // bar's placeholder are left out altogether.
                if (button.style == ButtonStyle::WholeDropDown)
                    QVERIFY(m_window->Route().State(button.command).enabled);
                else if (button.style != ButtonStyle::Separator && button.command != Command::LinkBarPlaceholder)
                    commands.insert(button.command);
            }
        }
        // A lower bound in place of an exact count: it catches a collection that came out nearly
        // empty, which would make the checks below pass for nothing, and still lets commands be
        // added.
        QVERIFY(commands.size() > 100);

        // Some commands belong to the active view: the page at first, then the favorites tree.
        std::set<Command> unhandled = commands;
        // Sending the step changes the active view, and then the commands handled there are struck
        // off. A command therefore needs a handler in one of the two states, and whatever is left
        // after both has none.
        for (const Command step : {Command::SurfingMode, Command::PreviousPane}) {
            m_window->Send(step);
            std::erase_if(unhandled, [this](Command command) { return m_window->Route().Handles(command); });
        }
        for (const Command command : commands) {
            const QByteArray id = QByteArray::number(int(command));
            QVERIFY2(!unhandled.contains(command), id);
            emit m_window->Route().Hovered(command);
            QVERIFY2(!CommandPrompt(command).isEmpty(), id);
            QCOMPARE(m_window->Bars().GetStatusBar().ShownMessage(), CommandPrompt(command));
        }
        // Hovering over no command brings back the idle text in place of the last prompt.
        emit m_window->Route().Hovered(Command::None);
        QCOMPARE(m_window->Bars().GetStatusBar().ShownMessage(), "レディ");
    }

    void ViewModeCommandsShowTheirPanes()
    {
        QCOMPARE(ShownPanes(), "tabs");
        // Every step starts from the panes that the previous one left, so the order matters.
        // Sending a mode or panel command a second time takes it back: HistoryPanel first turns
        // the open panel to the history, then hides the panel.
        const std::pair<Command, const char*> steps[] = {
            {Command::NormalMode, "panel list"},  // the mode that is on leads back, at first to the edit mode
            {Command::NormalMode, "tabs"},         {Command::PreviewMode, "panel list tabs"},
            {Command::FavoritesPanel, "tabs"},     {Command::FavoritesPanel, "panel tabs"},
            {Command::HistoryPanel, "panel tabs"}, {Command::HistoryPanel, "tabs"},
            {Command::EditMode, "panel list"},     {Command::EditMode, "tabs"},
        };
        for (const auto& [command, panes] : steps) {
            QVERIFY(m_window->Send(command));
            QCOMPARE(ShownPanes(), panes);
            // A command may hide the pane that had the focus. The focus then has to move to
            // something visible, or the keyboard would act on a hidden widget.
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
        }
        // The panel is hidden by now, yet it still knows its last page: hiding it does not reset
        // the choice.
        QCOMPARE(m_window->Panes().GetSidePanel().CurrentPage(), PanelPage::History);
        QVERIFY(m_window->Route().State(Command::NormalMode).checked);
        QVERIFY(HasFocusWithin(m_window->Page()));

        // What is extracted shows beside the page.
        QVERIFY(m_window->Send(Command::ExtractLinks));
        QCOMPARE(ShownPanes(), "panel tabs");
        QCOMPARE(m_window->Panes().GetSidePanel().CurrentPage(), PanelPage::Tools);

        m_window->Send(Command::PreviewMode);
        // The sizes are polled because the layout may settle some time after the command returns.
        QTRY_COMPARE(m_window->Panes().GetSidePanel().width(), 150);
        QTRY_COMPARE(m_window->Panes().GetListView().height(), 100);
    }

    void ClipboardKeysFollowTheFocus()
    {
        const ItemId link = m_window->AddFavorite(kRootId, ItemType::Link, "link", "http://link.test/");
        m_window->Send(Command::EditMode);
        // Making the link current in the edit mode is enough for Ctrl+C to copy it, as the focus
        // is already in the side panel.
        m_window->Doc().SetCurrentFavorite(link);
        QVERIFY(HasFocusWithin(m_window->Panes().GetSidePanel()));
        PressKey(Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::clipboard()->text().contains("http://link.test/"));

        PressKey(Qt::Key_D, Qt::AltModifier);
        HistoryBox& address = m_window->Bars().GetAddressBar().Box();
        QTRY_VERIFY(address.hasFocus());
        PressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), PageTitled("first"));
        // With the focus in the box, Delete clears the text there and leaves the favorite alone.
        // The clipboard still holds the address from the Ctrl+C above, so Paste can put it back.
        PressKey(Qt::Key_Delete);
        QCOMPARE(address.currentText(), "");
        QVERIFY(m_window->Send(Command::Paste));
        QCOMPARE(address.currentText(), PageTitled("first"));
        // The menu entry stays enabled, while the key went to the box.
        QVERIFY(m_window->Route().State(Command::DeleteItem).enabled);
    }

    void PageThatOpensInTheEditModeLeavesTheFocus()
    {
        m_window->Send(Command::EditMode);
        // The page strip is hidden in this mode, but the tab still loads and becomes active. A
        // page that took the focus on loading would pull the keyboard away from the tree.
        QVERIFY(OpenTab("hidden"));
        QVERIFY(HasFocusWithin(m_window->Panes().GetSidePanel()));
    }

    void AddressBoxFollowsTheTabButNotOverTyping()
    {
        HistoryBox& address = m_window->Bars().GetAddressBar().Box();
        QCOMPARE(address.currentText(), PageTitled("first"));
        m_window->Send(Command::FocusAddress);
        QTest::keyClicks(&address, "half typed");
        m_window->Page().Navigate(PageTitled("moved on"));
        QVERIFY(Shows("moved on"));
        QCOMPARE(address.currentText(), "half typed");
        QVERIFY(address.hasFocus());

        // The third text differs from the first in case alone. After "a" and "b" the history is b,
        // a; the upper case address then replaces its earlier form and moves to the front, which
        // leaves two entries and not three.
        for (const QString& text : {PageTitled("a"), PageTitled("b"), PageTitled("a").toUpper()}) {
            address.SetText(text);
            m_window->Send(Command::Go);
        }
        QCOMPARE(address.History(), QStringList({PageTitled("a").toUpper(), PageTitled("b")}));
        // Choosing another tab, unlike loading a page in the current one, does replace what stands
        // in the box.
        m_window->Send(Command::OpenTabFirst);
        QCOMPARE(address.currentText(), PageTitled("moved on"));
    }

    void AddressBoxShowsTheAddressOfEachTabItSwitchesTo()
    {
        HistoryBox& address = m_window->Bars().GetAddressBar().Box();
        const auto enter = [&](const QString& text) {
            m_window->Send(Command::FocusAddress);
            QTest::keyClicks(&address, text);
            QTest::keyClick(&address, Qt::Key_Return);
        };
        // Words that are no address open a second tab, and the box is empty for it. Going to the
        // first tab and back shows that this emptiness belongs to the tab and is not a passing
        // state of the box.
        enter("keihi seisan");
        QCOMPARE(m_window->Tabs().GetTabCount(), 2);
        QCOMPARE(m_window->Tabs().GetSelectedIndex(), 1);
        QCOMPARE(address.currentText(), "");
        m_window->Send(Command::PreviousTab);
        QCOMPARE(address.currentText(), PageTitled("first"));
        m_window->Send(Command::NextTab);
        QCOMPARE(address.currentText(), "");

        // Behind a locked tab, the text goes to a tab that is not shown.
        m_window->Send(Command::PreviousTab);
        // The locked first tab stays selected while the count rises from 2 to 3. The box has to
        // drop the typed words and return to the address of the tab that is still shown.
        m_window->Send(Command::TabLock);
        enter("keihi seisan");
        QCOMPARE(m_window->Tabs().GetTabCount(), 3);
        QCOMPARE(m_window->Tabs().GetSelectedIndex(), 0);
        QCOMPARE(address.currentText(), PageTitled("first"));
    }

    void FavoritesMenuIsNeverStale()
    {
        const ItemId folder = m_window->AddFavorite(kRootId, ItemType::Folder, "Q&A");
        const ItemId gone = m_window->AddFavorite(folder, ItemType::Link, "gone", PageTitled("gone"));
        // A build is under way while the favorites change again.
        m_window->Send(Command::RebuildFavoriteMenu);
        // Deleting a link after the rebuild was asked for, then adding another, leaves a menu that
        // is right only if it reflects the last change: "gone" must be absent and "kept" present.
        m_window->Doc().GetFavorites().DeleteItem(gone);
        const ItemId kept = m_window->AddFavorite(folder, ItemType::Link, "kept", PageTitled("kept"));

        CommandMenu& menu = m_window->Menu(MainMenu::Favorites);
        // The folder is the one favorite at the root, so it comes fifth, after four other entries,
        // and is found at index 4. Its ampersand is doubled because a single one would mark a
        // mnemonic.
        QCOMPARE(menu.actions().size(), 5);
        QCOMPARE(menu.actions().last()->text(), "Q&&A");
        const QList<QAction*> entries = menu.SubmenuAt(4)->LiveActions();
        QCOMPARE(entries.size(), 1);
        entries[0]->trigger();
        QVERIFY(Shows("kept"));
        QCOMPARE(m_window->Tabs().GetTabCount(), 2);
        // Opening a favorite from the menu counts as a visit, and the new count alone makes the
        // favorites file modified.
        QCOMPARE(m_window->Doc().GetFavorites().Find(kept)->GetVisitCount(), 1);
        QVERIFY(m_window->Doc().File().IsModified());
    }

    void TabMenusListOpenAndClosedTabs()
    {
        // Asks for the submenu's actions anew at each call, since closing, reopening and the
        // settings change them between the checks.
        const auto closedTabs = [this] { return m_window->Menu(MainMenu::Tab).SubmenuAt(0)->LiveActions(); };
        QCOMPARE(closedTabs().size(), 3);
        QVERIFY(!closedTabs().last()->isEnabled());

        QVERIFY(OpenTab("R&D"));
        const QAction* listed = m_window->Menu(MainMenu::Window).actions().last();
        // The number is the tab's position and its mnemonic, so the second tab reads "&2", while
        // the ampersand of the title is doubled to show as itself.
        QCOMPARE(listed->text(), "&2 R&&D");
        QVERIFY(listed->isChecked());

        m_window->Send(Command::CloseTab);
        QCOMPARE(closedTabs().last()->text(), "&1 R&&D");
        m_window->Send(Command::Undo);
        QVERIFY(Shows("R&D"));

        for (const char* title : {"a", "b", "c"})
            m_window->Doc().Settings().AddRecentClosed(title, PageTitled(title));
        // Three titles are remembered but two may be listed. They make four entries together with
        // two that are no titles, the first of which empties the list. A limit of 0 leaves the
        // submenu without any entries.
        m_window->Doc().Settings().recentCloseHistoryCount = 2;
        QCOMPARE(closedTabs().size(), 4);
        closedTabs().first()->trigger();
        QCOMPARE(m_window->Doc().Settings().GetRecentClosedCount(), 0);
        m_window->Doc().Settings().recentCloseHistoryCount = 0;
        QVERIFY(closedTabs().isEmpty());
    }

    void BackButtonDropsDownTheEarlierPages()
    {
        for (const char* title : {"second", "third"}) {
            m_window->Page().Navigate(PageTitled(title));
            QVERIFY(Shows(title));
        }
        QStringList entries;
        // The operator has to exist before the menu opens, because the menu runs its own event
        // loop and the emit does not return until something has been chosen. The other tests with
        // dialogs keep the same order.
        const ModalOperator user({ChooseFromMenu({"first"}, &entries)});
        emit m_window->Bars().DropDown(Command::Back, QRect(0, 0, 20, 20));
        // The entries run from the latest page back to the earliest and leave out the current one,
        // "third". Choosing "first" goes back two pages at once.
        QCOMPARE(entries, QStringList({"second", "first"}));
        QVERIFY(Shows("first"));
    }

    void StatusBarShowsAndTogglesTheSwitchesOfTheActiveTab()
    {
        const CQuilStatusBar& bar = m_window->Bars().GetStatusBar();
        const auto buttons = bar.findChildren<QAbstractButton*>();
        // "+" where the content is allowed.
        const auto shown = [&] {
            QStringList panes;
            for (const QAbstractButton* button : buttons)
                panes << button->toolTip() + (button->isChecked() ? '+' : '-');
            return panes.join(' ');
        };
        QCOMPARE(shown(), "Images+ Movie+ Sound+ Script+ Java+ DLActiveX+ RunActiveX+");
        // The two groups of flags work in opposite directions. Multimedia flags allow their
        // content, so those three stay "+", while security flags forbid theirs, so the other four
        // turn to "-".
        m_window->Page().SetDownloadFlags(kMultimediaFlags | kSecurityFlags);
        m_window->Route().Invalidate();
        QTRY_COMPARE(shown(), "Images+ Movie+ Sound+ Script- Java- DLActiveX- RunActiveX-");

        QAbstractButton* scripts = buttons[3];
        // The icon is kept as an image so that the picture before the click can be compared with
        // the one after it.
        const QImage blocked = scripts->icon().pixmap(kStatusIconSize).toImage();
        QTest::mouseClick(scripts, Qt::LeftButton);
        // The click must clear this one flag on the page itself, and the neighbouring switches
        // must stay as they were.
        QVERIFY(!m_window->Page().IsDownloadFlagSet(Download::NoScripts));
        QCOMPARE(shown(), "Images+ Movie+ Sound+ Script+ Java- DLActiveX- RunActiveX-");
        QVERIFY(scripts->icon().pixmap(kStatusIconSize).toImage() != blocked);
        // A new tab brings its own switches, all allowed, which shows that the bar follows the
        // active tab.
        m_window->Send(Command::NewTab);
        QTRY_COMPARE(shown(), "Images+ Movie+ Sound+ Script+ Java+ DLActiveX+ RunActiveX+");

        // An unencrypted page shows no lock; an empty pane follows it.
        auto labels = bar.findChildren<QLabel*>();
        // Sorted by position, because the order in which children are found need not be their
        // order on the screen.
        std::ranges::sort(labels, {}, &QWidget::x);
        const QLabel* lock = labels.value(labels.size() - 2);
        const QLabel* end = labels.value(labels.size() - 1);
        QCOMPARE(lock->toolTip(), "No Security");
        QVERIFY(lock->pixmap().isNull());
        QVERIFY(lock->x() > buttons.last()->geometry().right());
        QVERIFY(end->text().isEmpty() && end->pixmap().isNull() && end->toolTip().isEmpty());
        QCOMPARE(end->width(), 15);
        QVERIFY(end->x() > lock->geometry().right());
    }

    void ProxyBoxAppliesItsChoiceAndFollowsTheFolder()
    {
        LinkItem proxy(ItemType::Proxy, "office");
        proxy.SetProxyDefinition({ProxyServer{"proxy.test", "8080"}}, false, true);
        const ItemId id = m_window->Doc().GetFavorites().InsertItem(proxy, kProxiesFolderId, kInsertLast);
        m_window->Doc().UpdateAllViewsAndNotify();
        QVERIFY(!m_window->Bars().IsBarVisible(Bar::Proxy));
        m_window->Send(Command::ToggleProxyBar);

        FolderBox& box = m_window->Bars().GetProxyBar().Proxies();
        // The proxy was inserted last, so End selects it. The choice has to reach the internet
        // service without any further confirmation.
        QTest::keyClick(&box, Qt::Key_End);
        QTRY_COMPARE(m_window->Doc().GetServices().internet.GetProxy().list, proxy.GetProxyList());
        const auto panes = m_window->Bars().GetStatusBar().findChildren<QLabel*>();
        // Exactly one pane may name the proxy; which one it is does not matter here.
        QCOMPARE(std::ranges::count(panes, "Proxy:" + proxy.GetProxyList(), &QLabel::text), 1);

        m_window->Doc().GetFavorites().DeleteItem(id);
        m_window->Doc().UpdateAllViewsAndNotify();
        // With the chosen proxy deleted, the box falls back to its first entry.
        QCOMPARE(box.currentIndex(), 0);
    }

    void UrlListTakesOpenPagesIntoTheFavorites()
    {
        const LinkTree& favorites = m_window->Doc().GetFavorites();
        const auto press = [](const char* button) {
            return [button](QWidget& dialog) { ClickButton(dialog, button); };
        };
        {
            // A single page needs no list.
            const ModalOperator user({press("OK"), AnswerMessage("いいえ")});
            m_window->Send(Command::GetUrl);
            QVERIFY(user.IsDone());
            QCOMPARE(favorites.GetURL(favorites.GetLastChild(kRootId)), PageTitled("first"));
        }

        QVERIFY(OpenTab("second"));
        // OK with one row selected opens the sheet for that page, and the operator's second step
        // closes it while this step is still inside ClickButton(). The list must then still be
        // open, so that all rows can be taken in a second attempt.
        const auto pickAll = [](QWidget& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>();
            // Cancelling the sheet for one page leads back to the list.
            list->setCurrentItem(list->topLevelItem(0));
            ClickButton(dialog, "OK");
            QVERIFY(dialog.isVisible());
            list->selectAll();
            ClickButton(dialog, "OK");
        };
        const ModalOperator user({pickAll, &QWidget::close, AnswerMessage("いいえ")});
        m_window->Send(Command::GetUrl);
        QVERIFY(user.IsDone());
        // One page came from the single-page case above and two from the list: "first" is now
        // there twice, with "second" after it.
        QCOMPARE(favorites.GetChildCount(kRootId), 3);
        QCOMPARE(favorites.GetTitle(favorites.GetLastChild(kRootId)), "second");
    }

    void ExportDialogChoosesWhatIsWritten()
    {
        m_window->AddFavorite(kRootId, ItemType::Link, "outside", "http://outside.test/");
        const ItemId folder = m_window->AddFavorite(kRootId, ItemType::Folder, "folder");
        m_window->AddFavorite(folder, ItemType::Link, "inside", "http://inside.test/");
        // The folder must be current before the command is sent, as the dialog exports what lies
        // below the selected folder.
        m_window->Doc().SetCurrentFavorite(folder);

        const QTemporaryDir target;
        const auto choose = [](QWidget& dialog) {
            for (const char* button :
                 {"選択したフォルダ以下をエクスポート", "ルートフォルダはエクスポートしない", "次へ"})
                ClickButton(dialog, button);
        };
        const ModalOperator user({choose, ChooseFile(target.path()), AnswerMessage("OK")});
        m_window->Send(Command::ExportFavorites);
        // "outside" is absent because it lies beside the chosen folder, and the name has no
        // "folder/" in front because the folder itself was left out.
        QCOMPARE(FilesBelow(target.path()), QStringList{"inside.url"});
    }

    // No program here synchronises what is kept for working offline, and the user is told so.
    void SynchronisingSaysThatItCannotBeDone()
    {
        QString text;
        const ModalOperator user({AnswerMessage("OK", &text)});
        m_window->Send(Command::Synchronize);
        QTRY_VERIFY(user.IsDone());
        QCOMPARE(text, "このシステムでは同期できません。");
    }

    void WindowComesBackFromTheTray()
    {
        m_window->Frame().showMinimized();
        m_window->Send(Command::RestoreFromTray);
        QTRY_VERIFY(!m_window->Frame().isMinimized());
    }

    void AboutDialogOpensItsLinkInATab()
    {
        // No later step closes the dialog, so the click on the link has to do that as well as open
        // the tab.
        const ModalOperator user(
            {[](QWidget& dialog) { QTest::mouseClick(dialog.findChild<CHyperLink*>(), Qt::LeftButton); }});
        m_window->Send(Command::About);
        QCOMPARE(m_window->Tabs().GetTabCount(), 2);
        QTRY_VERIFY(m_window->Page().GetPageURL().endsWith("/Help/about.html"));
    }

    void AboutAndHelpKeepTheirSizeWhereverTheProgramLies()
    {
        // Both dialogs are built for a folder with a very short path and for one of more than 200
        // characters. A layout that took its width from the path would give different size hints.
        const auto sizes = [](const QString& folder) {
            const HelpPages pages{folder, [](const QString&) {}};
            return std::pair(CAboutDlg(pages, nullptr).sizeHint(), CHelpDlg(pages, nullptr).sizeHint());
        };
        QCOMPARE(sizes("/q"), sizes("/opt/" + QString(200, u'x') + "/quillmere"));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
