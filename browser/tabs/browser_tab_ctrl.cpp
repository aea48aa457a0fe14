/*
 * Creates and closes the browser tabs and keeps their labels, the window title and the stored list
 * of open pages in step with the views. AddTab connects a new view through Watch; its address,
 * status and state signals are passed on while its tab is active, and label changes run through
 * OnLabelChanged and UpdateTabs to Relabel. Requests to close or activate a tab arrive queued, and
 * ProcessPendingTabs settles them from the views' state flags. Indexes shift as tabs come and go,
 * so an index holds just until the next change.
 */
#include "browser/tabs/browser_tab_ctrl.h"

#include "base/message_boxes.h"
#include "browser/tabs/tab_clicks.h"
#include "browser/tabs/tab_drag.h"
#include "browser/tabs/tab_label.h"
#include "browser/tabs/tab_style.h"
#include "store/document.h"
#include "store/internet_settings.h"

#include <QWheelEvent>

namespace {

constexpr std::chrono::milliseconds kRelabelPause(250);

}  // namespace

CBrowserTabCtrl::CBrowserTabCtrl(CHtmlOccManager& engine, CQuilDoc& document, TabOpener& opener, QWidget* parent)
    : CViewTabCtrl(parent), m_engine(engine), m_document(document), m_opener(opener)
{
    Strip().SetIconSize(kTabStateSize);
    // The filter that is installed last comes first: a press that a click action takes starts no drag.
    new TabDrag(*this);
    new TabClicks(*this);
    connect(&document.GetServices().internet, &CInternetSettings::OfflineChanged, this, [this] { UpdateTabs(); });
}

QList<CQuilHtmlView*> CBrowserTabCtrl::GetHtmlViews() const
{
    QList<CQuilHtmlView*> views;
    for (int i = 0; i < GetTabCount(); ++i)
        views << GetHtmlView(i);
    return views;
}

QList<PageLink> CBrowserTabCtrl::GetPages() const
{
    QList<PageLink> pages;
    for (const CQuilHtmlView* view : GetHtmlViews())
        pages << view->GetPage();
    return pages;
}

void CBrowserTabCtrl::ApplySettings()
{
    const CPropertyStore& settings = m_document.Settings();
    CColorTabCtrl& strip = Strip();
    strip.SetPlacement(settings.GetTabPosition());
    strip.SetMultiLine(settings.tabOptions.testFlag(TabOption::MultiLine));
    // With 0 the strip sizes each tab by its label, so the stored width has no effect while the
    // option is off.
    strip.SetFixedTabWidth(settings.tabOptions.testFlag(TabOption::FixedWidth) ? settings.tabFixedWidth : 0);
    strip.SetTextColors(ToColor(settings.activeTabTextColor), ToColor(settings.inactiveTabTextColor));
    strip.SetBackColors(ToColor(settings.activeTabBackColor), ToColor(settings.inactiveTabBackColor));
    strip.SetFonts(ToFont(settings.activeTabFont), ToFont(settings.inactiveTabFont));
    UpdateTabs();
}

// Whatever the profile says, there is room for one tab.
bool CBrowserTabCtrl::IsFull() const
{
    return GetTabCount() >= std::max(m_document.Settings().maxTabNum, 1);
}

int CBrowserTabCtrl::AddTab(std::optional<int> index)
{
    if (IsFull()) {
        m_document.GetServices().messages.Tell(StringId::TooManyTabs);
        return kTabLimitReached;
    }
    auto* const view = new CQuilHtmlView(m_engine, m_document, m_opener, this);
    const int added = AddView(
        view, {}, index.value_or(NewTabIndex(m_document.Settings().tabOptions, GetSelectedIndex(), GetTabCount())));
    Watch(view);
    emit StatesChanged();
    return added;
}

void CBrowserTabCtrl::Watch(CQuilHtmlView* view)
{
    // Asks at the time of the signal whether the view's tab is active, so connections made once
    // stay right when the selection changes.
    const auto whileActive = [this, view](auto signal, auto report) {
        connect(view, signal, this, [this, view, report] {
            if (view == GetActiveHtmlView())
                report();
        });
    };
    whileActive(&CQuilHtmlView::AddressChanged, [this, view] { emit AddressChanged(view->GetPageURL()); });
    whileActive(&CQuilHtmlView::StatusTextChanged, [this, view] { emit StatusTextChanged(view->GetStatusText()); });
    whileActive(&CQuilHtmlView::StatesChanged, [this] { emit StatesChanged(); });
    connect(view, &CQuilHtmlView::LabelChanged, this, [this, view](bool urgent) { OnLabelChanged(view, urgent); });
    connect(view, &CQuilHtmlView::CommandPosted, this, &CBrowserTabCtrl::CommandPosted);
    // Queued, because CloseTab removes the view: a direct call would do so while the view is still
    // inside the code that emitted the signal.
    connect(view, &CQuilHtmlView::TabActionPending, this, &CBrowserTabCtrl::ProcessPendingTabs, Qt::QueuedConnection);
}

int CBrowserTabCtrl::ActivateTab(int index)
{
    const int before = SelectTab(index);
    // The tab was selected already, so no change of selection brings the reports and the focus;
    // they are given here.
    if (IsTab(index) && before == index)
        OnTabActivated();
    return before;
}

// Sends the whole state of the new active tab, because Watch held its signals back while it was in
// the background. A tab must be selected when this runs.
void CBrowserTabCtrl::OnTabActivated()
{
    CQuilHtmlView* const view = GetActiveHtmlView();
    emit ActiveViewChanged(view);
    emit AddressChanged(view->GetPageURL());
    emit StatusTextChanged(view->GetStatusText());
    emit StatesChanged();
    UpdateTabs(view);
    view->PostFocus();
}

void CBrowserTabCtrl::CloseTab(int index)
{
    CQuilHtmlView* const view = GetHtmlView(index);
    if (!view)
        return;
    CPropertyStore& settings = m_document.Settings();
    settings.AddRecentClosed(view->GetReportedTitle(), view->GetPageURL());
    // Keeps signals that the view emits during its removal from reaching this object.
    view->disconnect(this);
    SetCloseActivation(CloseActivationOf(settings.tabOptions));
    RemoveTab(index);
    // The count is 0 here, so IsFull is false even with a limit of 1.
    if (GetTabCount() == 0)
        m_opener.OpenInNewTab(kBlankPage);
    settings.StoreOpenTabs(GetPages());
    emit StatesChanged();
}

void CBrowserTabCtrl::CloseTabsRightOf(int index)
{
    // Each close moves the next tab down to index + 1: with five tabs and index 1, position 2 is
    // closed three times.
    while (IsTab(index) && IsTab(index + 1))
        CloseTab(index + 1);
}

void CBrowserTabCtrl::CloseOtherTabs(int index)
{
    // Selected first, so that the others are not shown one after the other as they go.
    if (SelectTab(index) < 0)
        return;
    // Each close at 0 moves the kept tab down by one. From index 2 it takes two closes to reach 0,
    // and the rest then lie to its right.
    for (int i = 0; i < index; ++i)
        CloseTab(0);
    CloseTabsRightOf(0);
}

void CBrowserTabCtrl::CloseAllTabs()
{
    CloseOtherTabs(GetTabCount() - 1);
    CloseTab(0);
}

// Goes by the flags and not by the sender, so one call settles the requests of several tabs. A tab
// marked for both is closed.
void CBrowserTabCtrl::ProcessPendingTabs()
{
    // The list is a snapshot; IndexOf finds a tab's current place, which an earlier close may have
    // shifted.
    for (CQuilHtmlView* view : GetHtmlViews()) {
        if (view->HasState(TabState::ClosePending)) {
            CloseTab(IndexOf(view));
        } else if (view->HasState(TabState::ActivateAtNavigation)) {
            view->SetState(TabState::ActivateAtNavigation, false);
            ActivateTab(IndexOf(view));
        }
    }
}

// A change that is not urgent and falls within the pause is dropped, not put off: of such changes
// at 0, 100 and 260 ms, the first and the last are shown. An urgent one is shown at once and
// starts the pause anew for the other tabs too.
void CBrowserTabCtrl::OnLabelChanged(CQuilHtmlView* view, bool urgent)
{
    if (!urgent && !m_relabelPause.hasExpired())
        return;
    m_relabelPause.setRemainingTime(kRelabelPause);
    UpdateTabs(view);
}

void CBrowserTabCtrl::UpdateTabs(CQuilHtmlView* view)
{
    if (const int index = IndexOf(view); index >= 0) {
        Relabel(index);
    } else {
        for (int i = 0; i < GetTabCount(); ++i)
            Relabel(i);
    }
    // Without tabs the stored list stays as it was, so applying settings to an empty strip does
    // not wipe it.
    if (GetTabCount() > 0)
        m_document.Settings().StoreOpenTabs(GetPages());
}

void CBrowserTabCtrl::Relabel(int index)
{
    CQuilHtmlView& view = *GetHtmlView(index);
    const bool active = index == GetSelectedIndex();
    // The active tab counts as seen once its page is no longer busy. The flag goes before LabelOf
    // reads the state, so this same label shows the change.
    if (active && !view.GetBusy())
        view.SetState(TabState::Unseen, false);

    const PageLink page = view.GetPage();
    const TabLabel label =
        LabelOf({page, view.GetReportedTitle(), view.GetState(), view.GetReadyState(), view.GetProgressPercent()});
    Strip().SetItem(index, {ShortenLabel(label.text, m_document.Settings()),
                            label.picture ? PictureIcon(*label.picture) : QIcon(),
                            page.title == page.url ? page.url : page.title + u'\n' + page.url});
    if (active)
        emit TitleChanged(WindowTitleOf(label.text, m_document.GetServices().internet.IsOffline()));
}

// A page that cannot scroll any further passes the wheel on to here.
void CBrowserTabCtrl::wheelEvent(QWheelEvent* event)
{
    const bool overStrip = Strip().rect().contains(Strip().mapFromGlobal(event->globalPosition().toPoint()));
    if (overStrip && !m_document.Settings().tabOptions.testFlag(TabOption::NoWheel))
        TurnWheel(*event);
}
