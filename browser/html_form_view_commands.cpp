// The tab host's commands, beyond those that it shares with the tabs' context menu.
#include "browser/engine/html_occ_manager.h"
#include "browser/engine/zone_policy.h"
#include "browser/html_form_view.h"
#include "browser/page_dialogs.h"
#include "store/document.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// ToggleHighlight puts its marks into the page under this id and finds them by it again to remove
// them, so both calls must use the same one.
const QString kHighlightId = QStringLiteral("CHtmlView_Search");
const QString kHighlightStyle = QStringLiteral("color: white; background-color: darkblue");

// AddPageCommands makes a handler from each row, so a page command that needs nothing beyond Exec
// takes just a row here.
constexpr std::pair<Command, PageCommand> kPageCommands[] = {
    {Command::InternetOptions, PageCommand::InternetOptions},
    {Command::FindInPage, PageCommand::Find},
    {Command::Print, PageCommand::Print},
    {Command::PrintPreview, PageCommand::PrintPreview},
    {Command::PrintSetup, PageCommand::PrintSetup},
    {Command::PageSetup, PageCommand::PageSetup},
    {Command::PageProperties, PageCommand::Properties},
    {Command::SavePage, PageCommand::SaveAs},
    {Command::ViewSource, PageCommand::ViewSource},
};

// Each row serves both as the handler and as the check mark: the size that the active view reports
// decides which command is checked.
constexpr std::pair<Command, TextSize> kTextSizes[] = {
    {Command::TextLargest, TextSize::Largest},   {Command::TextLarge, TextSize::Large},
    {Command::TextMedium, TextSize::Medium},     {Command::TextSmall, TextSize::Small},
    {Command::TextSmallest, TextSize::Smallest},
};

// One policy for one kind of cookie. The command sets it, and is checked while it is in force.
struct CookieCommand {
    Command command;
    UrlAction action;
    UrlPolicy policy;
};

// The three rows that share an action exclude each other, since each has another policy to compare
// with the one in force. AddCookieCommands keeps references to these rows, so the table must have
// static storage.
constexpr CookieCommand kCookieCommands[] = {
    {Command::AllowCookies, UrlAction::Cookies, UrlPolicy::Allow},
    {Command::BlockCookies, UrlAction::Cookies, UrlPolicy::Disallow},
    {Command::AskCookies, UrlAction::Cookies, UrlPolicy::Query},
    {Command::AllowSessionCookies, UrlAction::SessionCookies, UrlPolicy::Allow},
    {Command::BlockSessionCookies, UrlAction::SessionCookies, UrlPolicy::Disallow},
    {Command::AskSessionCookies, UrlAction::SessionCookies, UrlPolicy::Query},
};

}  // namespace

void CHtmlFormView::AddTabCommands()
{
    // The handlers may keep this pointer: the strip is a child widget, which Qt deletes after the
    // members of this class, m_commands among them, are gone.
    CBrowserTabCtrl* const tabs = m_tabs;
    // OpenTab replaces the empty address with NewTabAddress().
    m_commands.Add(Command::NewTab, [this] { OpenInNewTab({}); });
    m_commands.Add(Command::RestoreLastTabs, [this] { OnRestoreLastTabs(); });
    // Here Undo becomes RecentClosedFirst, posted through the strip. The Undo that a view
    // registers for itself acts on its page instead.
    m_commands.Add(Command::Undo, [tabs] { tabs->PostCommand(Command::RecentClosedFirst); });
    // With two tabs closing is always enabled, with a single one just while it is not blank, as
    // closing a lone blank tab would change nothing for the user.
    m_commands.Add(Command::CloseTab, [tabs] { tabs->CloseActiveTab(); })
        .EnabledWhen(
            m_commands.Tab([tabs](const CQuilHtmlView& view) { return tabs->GetTabCount() > 1 || !view.IsBlank(); }));
    // The xor turns over the bits of kBothLocks and leaves the other states alone: with neither
    // lock on, both go on, and with both on, both go off.
    m_commands.AddForTab(Command::BothLocks,
                         [](CQuilHtmlView& view) { view.ChooseStates(view.GetState() ^ kBothLocks); });

    for (const auto& [command, step] : {std::pair(Command::NextTab, 1), std::pair(Command::PreviousTab, -1)}) {
        // `step = step` copies the number into the handler, which runs long after the loop's list
        // of pairs has gone.
        m_commands.Add(command, [tabs, step = step] {
            tabs->ActivateTab(TabAfterSteps(step, tabs->GetSelectedIndex(), tabs->GetTabCount()));
        });
    }
    for (const auto& [command, move] : {std::pair(Command::MoveTabLeft, &CViewTabCtrl::MoveLeft),
                                        std::pair(Command::MoveTabRight, &CViewTabCtrl::MoveRight)}) {
        m_commands.Add(command, [tabs, move = move] {
            // The strip is refreshed only when the move reports that it took place.
            if ((tabs->*move)(tabs->GetSelectedIndex()))
                tabs->UpdateTabs();
        });
    }
    for (const auto& [command, action] :
         {std::pair(Command::RefreshAll, &CHtmlViewEx::Refresh), std::pair(Command::StopAll, &CHtmlViewEx::Stop)}) {
        m_commands.Add(command, [tabs, action = action] {
            for (CQuilHtmlView* view : tabs->GetHtmlViews())
                (view->*action)();
        });
    }
    // Commands in the range count from 0, as tab indexes do, so the first one stands for the
    // leftmost tab.
    m_commands.AddRange(Command::OpenTabFirst, Command::OpenTabLast, [tabs](int index) { tabs->ActivateTab(index); })
        .CheckedWhen([tabs](int index) { return index == tabs->GetSelectedIndex(); });
}

void CHtmlFormView::AddPageCommands()
{
    m_commands.AddForTab(Command::Home, [this](CQuilHtmlView& view) { view.Open(m_engine.GetHomePage()); });
    m_commands.AddForTab(Command::Refresh, &CQuilHtmlView::Refresh);
    m_commands.AddForTab(Command::Stop, &CQuilHtmlView::Stop);
    // CanGoUp and GoUpDirectory both ask ParentAddress, so the command is enabled just when there
    // is somewhere to go.
    m_commands.AddForTab(Command::UpDirectory, &CQuilHtmlView::GoUpDirectory)
        .EnabledWhen(m_commands.Tab(&CQuilHtmlView::CanGoUp));
    m_commands.AddForTab(Command::OpenLocation, [this](CQuilHtmlView&) { OpenLocation(); });
    m_commands.Add(Command::OpenClipboardText,
                   [this] { OpenURL(QGuiApplication::clipboard()->text().trimmed(), true); });

    // The index starts at 0 while GoBack counts steps: the first entry goes back 1 page, the third
    // 3. BuildTravelMenu numbers its entries in the same order.
    m_commands.AddRange(Command::BackHistoryFirst, Command::BackHistoryLast, [this](int index) {
        if (CQuilHtmlView* const view = GetActiveHtmlView())
            view->GoBack(index + 1);
    });
    m_commands.AddRange(Command::ForwardHistoryFirst, Command::ForwardHistoryLast, [this](int index) {
        if (CQuilHtmlView* const view = GetActiveHtmlView())
            view->GoForward(index + 1);
    });

    // `page` is copied into the handler, since the binding lasts for one turn of the loop.
    for (const auto& [command, page] : kPageCommands)
        m_commands.AddForTab(command, [page = page](CQuilHtmlView& view) { view.Exec(page); });
    for (const auto& [command, size] : kTextSizes) {
        m_commands.AddForTab(command, [size = size](CQuilHtmlView& view) { view.SetTextSize(size); })
            .CheckedWhen(
                m_commands.Tab([size = size](const CQuilHtmlView& view) { return view.GetTextSize() == size; }));
    }
}

void CHtmlFormView::AddSearchCommands()
{
    m_commands.AddForTab(Command::FindSearchText, [this](CQuilHtmlView& view) {
        // With an empty search box nothing is searched for, yet the focus still moves to the page.
        if (const QString text = m_searchText(); !text.isEmpty())
            view.FindText(text);
        view.PostFocus();
    });
    m_commands.AddForTab(Command::HighlightSearchText, [this](CQuilHtmlView& view) { ToggleHighlight(view); });

    // Wraps an action on text into a tab command that first asks the page for its selection. The
    // answer may come after the handler has returned, so `use` is copied into the callback and not
    // referred to.
    const auto withSelection = [this](std::function<void(const QString&)> use) {
        return [this, use](CQuilHtmlView& view) {
            // A tab that has just been closed may still answer.
            view.GetSelectedText([this, use, &view](const QString& text) {
                // Only the address of `view` is compared here; the view itself may no longer
                // exist, and must not be touched before this test.
                if (m_tabs->IndexOf(&view) >= 0)
                    use(text);
            });
        };
    };
    m_commands.AddForTab(Command::OpenSelectedText,
                         withSelection([this](const QString& text) { OpenURL(text.trimmed(), true); }));
    m_commands.AddForTab(Command::SearchSelectedText,
                         withSelection([this](const QString& text) { emit SearchRequested(text); }));
}

void CHtmlFormView::AddCookieCommands()
{
    // For AskCookies the handler sets Cookies to Query, and the command shows as checked as long
    // as the zone policy gives Query back.
    for (const CookieCommand& cookie : kCookieCommands) {
        m_commands
            .Add(cookie.command, [this, &cookie] { m_engine.GetZonePolicy().SetPolicy(cookie.action, cookie.policy); })
            .CheckedWhen(
                [this, &cookie] { return m_engine.GetZonePolicy().GetPolicy(cookie.action) == cookie.policy; });
    }
}

void CHtmlFormView::ToggleHighlight(CQuilHtmlView& view)
{
    const bool shown = view.HasState(TabState::Highlighted);
    const QString text = m_searchText();
    // Text is needed only to switch the marks on. They can be switched off after the search box
    // has been emptied.
    if (!shown && text.isEmpty())
        return;
    // The removal runs in both directions, so new marks never lie on top of old ones with the same
    // id.
    view.RemoveHighlight(kHighlightId);
    if (!shown)
        view.HighlightText(text, kHighlightStyle, kHighlightId);
    // The flag must follow the marks, because the next call reads it to choose the direction.
    // OnDocumentComplete clears it when a new document has replaced the marked one.
    view.SetState(TabState::Highlighted, !shown);
    view.PostFocus();
}

// Registered with AddForTab, so it runs for an active tab.
void CHtmlFormView::OpenLocation()
{
    COpenLocationDlg dialog(m_document.GetHistory(), window());
    // The active view is looked up after the dialog has closed, because exec() runs an event loop
    // in which tabs may change.
    if (dialog.exec() == QDialog::Accepted)
        GetActiveHtmlView()->Open(dialog.GetLocation());
}
