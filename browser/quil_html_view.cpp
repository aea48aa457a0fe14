/*
 * Holds one tab's page and turns the engine's notifications into tab states and signals.
 * OnBeforeNavigate2 may refuse a navigation or send it to a new window; the later notifications
 * mark the page as loaded, add it to the history and test its title. The view does not close or
 * activate itself: it sets a state and emits TabActionPending, and the listener acts. New tabs
 * come from the opener, through OnNewWindow2.
 */
#include "browser/quil_html_view.h"

#include "browser/page_address.h"
#include "browser/tabs/tab_opener.h"
#include "store/document.h"
#include "store/item_transfer.h"

#include <QMimeData>
#include <QTimer>

namespace {

constexpr std::pair<Command, PageCommand> kEditCommands[] = {
    {Command::Copy, PageCommand::Copy},   {Command::Cut, PageCommand::Cut},
    {Command::Paste, PageCommand::Paste}, {Command::SelectAll, PageCommand::SelectAll},
    {Command::Undo, PageCommand::Undo},
};

}  // namespace

// The rules and the event sink keep references to the document's settings, so the document must
// outlive the view.
CQuilHtmlView::CQuilHtmlView(CHtmlOccManager& engine, CQuilDoc& document, TabOpener& opener, QWidget* parent)
    : CHtmlViewEx(engine, parent), m_document(document), m_opener(opener), m_forceClose(document.Settings()),
      m_eventSink(document.Settings(), [this](Command command) { emit CommandPosted(command); }),
      m_autoRefresh([this] { Refresh(); }, [this] { emit StatesChanged(); })
{
    for (const auto& [command, pageCommand] : kEditCommands)
        m_commands.Add(command, [this, pageCommand = pageCommand] { Exec(pageCommand); });
    m_commands.Add(Command::FocusPage, [this] { PostFocus(); });
    ApplyProperty();
}

// A window that its opener has written into has no address either, but a title of its own.
bool CQuilHtmlView::IsBlank() const
{
    // An empty address is enough. At the blank page the title has to be the blank address too,
    // since another title means that something was written into the window.
    return GetPageURL().isEmpty() || (GetPageURL() == kBlankPage && GetPageTitle() == kBlankPage);
}

bool CQuilHtmlView::IsUnused() const
{
    return IsBlank() && !GetBusy();
}

// Emits nothing, unlike SetDownloadFlag, so callers that need the change shown must send a signal
// themselves.
void CQuilHtmlView::SetState(TabStates mask, bool on)
{
    m_state = on ? m_state | mask : m_state & ~mask;
}

void CQuilHtmlView::SetDownloadFlag(DownloadFlags mask, bool on)
{
    SetDownloadFlags(on ? GetDownloadFlags() | mask : GetDownloadFlags() & ~mask);
    emit StatesChanged();
}

void CQuilHtmlView::SetTabSettings(const TabSettings& settings)
{
    SetDownloadFlags(settings.downloads);
    // Only the bits in kChosenStates come from the settings; the tab's other states, such as a
    // running page's progress marks, keep their values outside that mask.
    m_state = (m_state & ~kChosenStates) | (settings.states & kChosenStates);
    emit LabelChanged(true);
    emit StatesChanged();
}

void CQuilHtmlView::ApplyProperty()
{
    SetTabSettings(DefaultTabSettings(m_document.Settings()));
}

void CQuilHtmlView::Open(const QString& address, const std::optional<TabSettings>& settings)
{
    if (address.isEmpty())
        return;
    // A shift-locked tab with a loaded page keeps it and opens the address elsewhere. Settings
    // without ShiftLocked override that: such a bookmark replaces the page here.
    const bool diverted = KeepsItsPage() && (!settings || settings->states.testFlag(TabState::ShiftLocked));
    // OnNewWindow2 gives null when no tab can be added, and then nothing is opened.
    if (CQuilHtmlView* const view = diverted ? OnNewWindow2() : this) {
        if (settings)
            view->SetTabSettings(*settings);
        view->Navigate(address);
    }
    // The address box may still show what was typed.
    if (diverted)
        emit AddressChanged();
}

QList<TravelEntry> CQuilHtmlView::BuildTravelMenu(TravelDirection direction) const
{
    // The length of the back range limits both directions, so the forward range must not be
    // shorter.
    constexpr int kLimit = CommandCount(Command::BackHistoryFirst, Command::BackHistoryLast);
    const Command first = direction == TravelDirection::Back ? Command::BackHistoryFirst : Command::ForwardHistoryFirst;
    QList<TravelEntry> entries;
    for (const PageLink& page : GetTravelLog(direction, kLimit))
        entries.append({CommandAt(first, int(entries.size())), page.title.isEmpty() ? page.url : page.title});
    return entries;
}

bool CQuilHtmlView::CanGoUp() const
{
    return ParentAddress(GetPageURL()).has_value();
}

void CQuilHtmlView::GoUpDirectory()
{
    if (const auto parent = ParentAddress(GetPageURL()))
        Open(*parent);
}

void CQuilHtmlView::PostFocus()
{
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, as the tab may have been hidden since the call.
        if (!isHidden())
            setFocus();
    });
}

// Whether the shift lock sends what is opened here to a new tab. The link that made a new window is not yet its page.
bool CQuilHtmlView::KeepsItsPage() const
{
    // Both flags are required. While a page loads, or on a blank tab, addresses open in place even
    // under the lock.
    return m_state.testFlags(TabState::ShiftLocked | TabState::Complete) && !GetBusy() && !IsBlank();
}

bool CQuilHtmlView::CheckForceCloseURL(const QString& url)
{
    const bool unwanted = m_forceClose.ClosesURL(url);
    if (unwanted)
        RequestClose();
    return unwanted;
}

// Runs inside the engine's notifications, so it only leaves a mark and a signal; deleting the view
// here would pull it from under its caller.
void CQuilHtmlView::RequestClose()
{
    SetState(TabState::ClosePending, true);
    emit TabActionPending();
}

void CQuilHtmlView::RequestActivationIfWaiting()
{
    if (HasState(TabState::ActivateAtNavigation))
        emit TabActionPending();
}

bool CQuilHtmlView::OnBeforeNavigate2(const Navigation& navigation)
{
    // Comes first, so an unwanted address is refused before the tab asks to be activated or loses
    // its Complete state.
    if (navigation.topLevel && CheckForceCloseURL(navigation.url))
        return false;
    // topLevel is not asked, so a link followed inside a frame goes to a new window as well.
    if (navigation.kind == NavigationKind::Link && KeepsItsPage()) {
        NavigateInNewWindow(navigation.url);
        return false;
    }
    if (navigation.topLevel) {
        RequestActivationIfWaiting();
        // Suspends the shift lock until OnDownloadComplete sets the flag again.
        SetState(TabState::Complete, false);
        m_progressPercent = 0;
    }
    SetState(TabState::Unseen, true);
    emit LabelChanged(true);
    return true;
}

CQuilHtmlView* CQuilHtmlView::OnNewWindow2()
{
    CQuilHtmlView* const view = m_opener.OpenForNewWindow(*this);
    if (view)
        view->SetRegisterAsBrowser(!m_document.Settings().TestGeneral(General::NoTargetNames));
    return view;
}

void CQuilHtmlView::OnWindowClosing()
{
    RequestClose();
}

void CQuilHtmlView::OnDownloadBegin()
{
    emit LabelChanged(true);
}

void CQuilHtmlView::OnNavigateComplete2()
{
    // Asks once more in case the flag is still set; after it has been cleared this does nothing.
    RequestActivationIfWaiting();
    emit LabelChanged(true);
    emit AddressChanged();
    emit StatesChanged();
}

void CQuilHtmlView::OnDownloadComplete()
{
    SetState(TabState::Complete, true);
    emit LabelChanged(true);
}

void CQuilHtmlView::OnDocumentComplete()
{
    // A new document has no marks.
    SetState(TabState::Highlighted, false);
    m_document.AddToHistory(GetPageTitle(), GetPageURL());
}

// A tab that was opened for a file would stay empty.
void CQuilHtmlView::OnFileDownload()
{
    if (!HasShownPage())
        RequestClose();
}

void CQuilHtmlView::OnTitleChange(const QString& title)
{
    m_title = title;
    if (m_forceClose.ClosesTitle(title, GetPageURL()))
        RequestClose();
    // The address is tested again because it can differ from the one first asked for, for instance
    // after a redirect.
    CheckForceCloseURL(GetPageURL());
    emit LabelChanged(true);
}

void CQuilHtmlView::OnStatusTextChange(const QString& text)
{
    m_statusText = text;
    emit StatusTextChanged();
}

void CQuilHtmlView::OnProgressChange(int progress, int maximum)
{
    // Widened before multiplying: a progress of 30,000,000 times 100 would overflow an int. A
    // maximum of 0 counts as no progress.
    const qint64 percent = maximum == 0 ? 0 : qint64(progress) * 100 / maximum;
    // 50 of 200 gives 25 and 200 of 200 gives 100, but 300 of 200 comes to 150 and is shown as 99.
    // A negative result becomes 0.
    m_progressPercent = percent > 100 ? 99 : std::max(int(percent), 0);
    emit LabelChanged(false);
}

void CQuilHtmlView::OnCommandStateChange()
{
    emit StatesChanged();
}

void CQuilHtmlView::OnSetSecureLockIcon(SecureLock)
{
    emit StatesChanged();
}

bool CQuilHtmlView::OnPageMouseEvent(const QMouseEvent& event)
{
    return m_eventSink.OnMouseEvent(event);
}

bool CQuilHtmlView::OnContextMenu(Qt::KeyboardModifiers modifiers)
{
    return m_eventSink.OnContextMenu(modifiers);
}

// Local files stay with the page, which may want to upload them.
bool CQuilHtmlView::LeavesDropToHost(const QMimeData& data) const
{
    // Only the first address decides. When the data has links but no URL list, value(0) is an
    // empty URL, which is not a local file, so the host takes the drop.
    return HasItemRecords(data) || (HasOutsideLinks(data) && !data.urls().value(0).isLocalFile());
}
