/*
 * Opens addresses, bookmark items and dropped links in tabs. Whatever opens in a tab of its own by
 * address passes through OpenTab, which adds the tab, gives it its settings, starts the navigation
 * and then decides whether it comes to the front. A window that a page asks for takes
 * OpenForNewWindow instead, which hands back a view that has no address yet. OpenTab answers
 * kTabLimitReached when the strip is full, and the loops over bookmark items and dropped records
 * stop there.
 */
#include "browser/html_form_view.h"

#include "base/message_boxes.h"
#include "base/text_conv.h"
#include "browser/engine/html_occ_manager.h"
#include "browser/page_address.h"
#include "browser/tabs/tab_drag.h"
#include "platform/shell.h"
#include "store/document.h"
#include "store/item_transfer.h"

#include <QBoxLayout>
#include <QDropEvent>

namespace {

// Kept bytes become their percent-encoded bytes, as a bookmark's do when it is opened.
QStringList Addresses(const QList<StoredText>& urls)
{
    QStringList addresses;
    for (const StoredText& url : urls)
        addresses << url.ForAddress();
    return addresses;
}

// An empty address stands for the page of the new-tab command.
QStringList StartupAddresses(const CPropertyStore& settings, const QString& startupAddress)
{
    if (!startupAddress.isEmpty())
        return {startupAddress};
    QStringList addresses;
    // Restoring goes before the start-up pages, and an empty saved list does not fall back to
    // them: it ends in the single empty address below.
    if (settings.TestGeneral(General::RestoreLastTabs))
        addresses = Addresses(settings.lastOpenURLs);
    else if (settings.TestGeneral(General::StartupPages))
        addresses = Addresses(settings.startupURLs);
    // The list is never empty, so OnInitialUpdate asks for one tab at least.
    return addresses.isEmpty() ? QStringList{QString()} : addresses;
}

}  // namespace

// m_commands takes the strip by reference, so m_tabs has to stay declared before it. The lambda
// looks up the active view at each call, since that changes with every switch of tabs.
CHtmlFormView::CHtmlFormView(CHtmlOccManager& engine, CQuilDoc& document, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_document(document),
      m_tabs(new CBrowserTabCtrl(engine, document, *this, this)),
      m_commands(*m_tabs, TabCommandUse::ActiveTab, [this] { return GetActiveHtmlView(); })
{
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_tabs);
    setAcceptDrops(true);

    AddTabCommands();
    AddPageCommands();
    AddSearchCommands();
    AddCookieCommands();
    // Once: the engine's profile reports one agent for its whole life, so a new one waits for the next start.
    const CPropertyStore& settings = document.Settings();
    m_engine.SetUserAgent(settings.TestGeneral(General::OwnUserAgent) ? std::optional(settings.userAgent.Shown())
                                                                      : std::nullopt);
    // A virtual call from a constructor runs this class's version, never a later override; the
    // qualified name says so.
    CHtmlFormView::ApplyTabBarSettings();
}

CHtmlFormView::~CHtmlFormView() = default;

void CHtmlFormView::ApplyTabBarSettings()
{
    m_tabs->ApplySettings();
}

void CHtmlFormView::OnInitialUpdate(const QString& startupAddress)
{
    // Once a tab exists, a further call must not open the start-up pages again.
    if (m_tabs->GetTabCount() > 0)
        return;
    OpenInOrder(StartupAddresses(m_document.Settings(), startupAddress));
}

void CHtmlFormView::OnRestoreLastTabs()
{
    OpenInOrder(Addresses(m_document.Settings().lastOpenURLs));
}

// The first goes where new tabs go, and each of the others after the one before, so that the list keeps its order
// wherever new tabs are put.
void CHtmlFormView::OpenInOrder(const QStringList& addresses)
{
    // Empty for the first address. If that one lands at index 2, the next are asked for at 3 and
    // 4; an address that got no tab leaves the position as it was.
    std::optional<int> next;
    for (const QString& address : addresses) {
        if (const int index = OpenTab(address, std::nullopt, next); index >= 0)
            next = index + 1;
    }
}

// `url` is a copy because FixUrlScheme rewrites it in place.
void CHtmlFormView::OpenURL(QString url, bool newTab)
{
    CTextConv::FixUrlScheme(url);
    if (UsesActiveTab(newTab))
        GetActiveHtmlView()->Open(url);
    else
        OpenInNewTab(url);
}

int CHtmlFormView::OpenInNewTab(const QString& url)
{
    return OpenTab(url, std::nullopt);
}

int CHtmlFormView::OpenItemInNewTab(const LinkItem& item)
{
    return OpenTab(item.GetURL(), TabSettingsOf(item));
}

bool CHtmlFormView::OpenItem(const LinkTreeItem& item, OpenRequest request)
{
    if (item.GetType() == ItemType::Link)
        return OpenLink(item, request);
    // A copy, since the tree may change while a message is shown.
    const LinkTreeSnapshot favorites = m_document.GetFavorites().Snapshot();
    const ItemId first = item.GetChild();
    // `forceNew` is set for the children after the first, so that a later link cannot replace the
    // page that an earlier one has just opened in an unused active tab.
    for (ItemId id = first; id; id = favorites.GetNext(id)) {
        if (favorites.GetType(id) == ItemType::Link &&
            !OpenLink(*favorites.Find(id), {true, id != first, request.mayStartPrograms}))
            return false;
    }
    return true;
}

// Answers false just for a full strip. A program that does not start is reported and still counts
// as handled, so a folder's other links go on opening.
bool CHtmlFormView::OpenLink(const LinkItem& link, OpenRequest request)
{
    // For `"/opt/tool" --fast` the file is /opt/tool and the parameters are --fast. When the
    // request may not start programs, the same address goes to a tab like any other.
    if (const auto local = request.mayStartPrograms ? LocalTargetOf(link.GetURL()) : std::nullopt) {
        if (!platform::ShellOpenFile(local->file.toStdU16String(), local->parameters.toStdU16String()))
            m_document.GetServices().messages.Tell(StringId::CannotRunFile);
    } else if (!request.forceNew && UsesActiveTab(request.newTab)) {
        GetActiveHtmlView()->Open(link.GetURL(), TabSettingsOf(link));
    } else {
        return OpenItemInNewTab(link) != kTabLimitReached;
    }
    return true;
}

// A new blank tab that is still on its way to the blank page is as unused as one that has arrived.
bool CHtmlFormView::UsesActiveTab(bool newTab) const
{
    // The answer is false when there is no tab, so a caller that gets true may use the active view
    // without a check.
    const CQuilHtmlView* const active = GetActiveHtmlView();
    const bool unused =
        active && (active->IsUnused() || (active->IsBlank() && active->GetRequestedURL() == kBlankPage));
    return active && (!newTab || unused);
}

QString CHtmlFormView::NewTabAddress() const
{
    const TabOptions options = m_document.Settings().tabOptions;
    // The blank page wins when both options are set, and the home page is the choice when neither
    // is.
    if (options.testFlag(TabOption::NewTabBlank))
        return kBlankPage;
    if (!options.testFlag(TabOption::NewTabCopiesAddress))
        return m_engine.GetHomePage();
    const QString current = GetActiveHtmlView() ? GetActiveHtmlView()->GetPageURL() : QString();
    return current.isEmpty() ? kBlankPage : current;
}

int CHtmlFormView::OpenTab(const QString& url, const std::optional<TabSettings>& settings, std::optional<int> index)
{
    // Blanks alone count as no address; any other address is passed on untrimmed.
    const QString address = url.trimmed().isEmpty() ? NewTabAddress() : url;
    const int added = m_tabs->AddTab(index);
    // There is no view when the strip was full; the caller learns that from the index.
    if (CQuilHtmlView* const view = m_tabs->GetHtmlView(added)) {
        // The settings go in before the navigation, so that the first page already loads under the
        // tab's own download flags.
        if (settings)
            view->SetTabSettings(*settings);
        view->Navigate(address);
        ActivateNewTab(added, Activation::Now);
    }
    return added;
}

CQuilHtmlView* CHtmlFormView::OpenForNewWindow(const CQuilHtmlView& opener)
{
    // The view below is used unchecked, so a full strip has to be turned away before AddTab.
    if (m_tabs->IsFull()) {
        PostTabLimitMessage();
        return nullptr;
    }
    const int index = m_tabs->AddTab();
    CQuilHtmlView* const view = m_tabs->GetHtmlView(index);
    if (opener.HasState(TabState::Inherit))
        view->SetTabSettings(opener.GetTabSettings());
    // The view has no address yet. Its first navigation is tested against the force-close rules
    // before it asks to be activated.
    ActivateNewTab(index, Activation::AtFirstNavigation);
    return view;
}

void CHtmlFormView::ActivateNewTab(int index, Activation when)
{
    CQuilHtmlView* const view = m_tabs->GetHtmlView(index);
    m_tabs->UpdateTabs(view);
    // A locked active tab stays in front and the new one waits behind it. The first test lets a
    // new tab through that is already the active one.
    if (view != GetActiveHtmlView() && GetActiveHtmlView()->HasState(TabState::Locked))
        return;
    if (when == Activation::Now) {
        m_tabs->ActivateTab(index);
        return;
    }
    // The flag is cleared on the other tabs, so of several windows opened in a row just the last
    // still asks to come forward.
    for (CQuilHtmlView* other : m_tabs->GetHtmlViews())
        other->SetState(TabState::ActivateAtNavigation, other == view);
}

// No modal box may open inside the engine's call, and a page that asks for many windows gets one message.
void CHtmlFormView::PostTabLimitMessage()
{
    // The flag stays set until the message box has been closed, so requests that arrive while it
    // is open add no second one.
    if (std::exchange(m_limitMessagePending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_document.GetServices().messages.Tell(StringId::TooManyTabs);
        m_limitMessagePending = false;
    });
}

void CHtmlFormView::PostFocusToPage()
{
    if (CQuilHtmlView* const view = GetActiveHtmlView())
        view->PostFocus();
}

void CHtmlFormView::UnloadActivePage()
{
    if (CQuilHtmlView* const view = GetActiveHtmlView())
        view->Exec(PageCommand::Unload);
}

void CHtmlFormView::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptLinkDrag(*event);
}

void CHtmlFormView::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptLinkDrag(*event);
}

void CHtmlFormView::dropEvent(QDropEvent* event)
{
    if (!AcceptLinkDrag(*event))
        return;
    const QMimeData& data = *event->mimeData();
    // Item records are taken before plain links because they carry the bookmark's tab settings,
    // which OpenItemInNewTab applies.
    if (!HasItemRecords(data)) {
        OpenOutsideLinks(data, *this);
        return;
    }
    for (const ItemRecord& record : GetItemRecords(data)) {
        // Records deeper than 1 are passed over, much as OpenItem leaves the contents of
        // subfolders alone.
        const bool opens = record.item.GetType() == ItemType::Link && record.depth <= 1;
        if (opens && OpenItemInNewTab(record.item) == kTabLimitReached)
            return;
    }
}
