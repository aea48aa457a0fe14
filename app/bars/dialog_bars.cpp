/*
 * Lays out the address, search and proxy bars and carries out what the user enters in them. Most
 * controls only post a command to the route; the work itself is in Go, OnSearch and
 * ApplyChosenProxy, which the owner of the bars ties to those commands. The address box and the
 * tab host's search requests skip the route and call Go and OnSearch directly.
 */
#include "app/bars/dialog_bars.h"

#include "app/bars/web_search.h"
#include "base/command_route.h"
#include "browser/address_completion.h"
#include "browser/html_form_view.h"
#include "kit/flat_button.h"
#include "store/document.h"

#include <QHBoxLayout>

namespace {

// These are lower bounds for the size hint: if the controls of the address bar together ask for
// 450, the bar hints 450, otherwise 400.
constexpr int kAddressBarWidth = 400;
constexpr int kSearchBarWidth = 340;
constexpr int kProxyBarWidth = 125;

}  // namespace

CDialogBarEx::CDialogBarEx(CQuilDoc& document, CommandRoute& route, int naturalWidth)
    : m_document(document), m_route(route), m_naturalWidth(naturalWidth)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(1);
}

void CDialogBarEx::AddControl(QWidget* control, int stretch)
{
    // The cast holds because the constructor installs a QHBoxLayout. Adding a control also makes
    // it a child of the bar, which then owns it.
    static_cast<QHBoxLayout*>(layout())->addWidget(control, stretch);
}

void CDialogBarEx::AddButton(Picture picture, Command command)
{
    auto* button = new CFlatButton;
    button->SetIcon(PictureIcon(picture));
    button->DrawTransparent();
    // A click leaves the keyboard focus where it was, for instance in the edit box beside the
    // button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(CommandTip(command));
    button->setAccessibleName(CommandTip(command));
    connect(button, &QAbstractButton::clicked, this, Posts(command));
    AddControl(button);
}

std::function<void()> CDialogBarEx::Posts(Command command)
{
    // The closure keeps a pointer to the bar. The connections that use it name the bar as their
    // context, so they end with it.
    return [this, command] { m_route.Post(command); };
}

AddressBar::AddressBar(CQuilDoc& document, CommandRoute& route, CHtmlFormView& tabHost)
    : CDialogBarEx(document, route, kAddressBarWidth), m_tabHost(tabHost), m_box(new HistoryBox)
{
    AddControl(m_box, 1);
    AddButton(Picture::Go, Command::Go);
    EnableAutoComplete(m_box->lineEdit(), &document.GetHistory());
    // At once, before a page that is loading can put its own address into the box.
    connect(m_box, &HistoryBox::Entered, this, &AddressBar::Go);
    connect(m_box, &HistoryBox::Chosen, this, &AddressBar::Go);

    const CBrowserTabCtrl* tabs = &tabHost.GetTabCtrl();
    // A change of tab replaces even a half-typed address, whereas a new address within the tab,
    // handled below, leaves typing alone.
    connect(tabs, &CBrowserTabCtrl::ActiveViewChanged, this, &AddressBar::SyncAddressBar);
    connect(tabs, &CBrowserTabCtrl::AddressChanged, this, [this] {
        if (!m_box->IsBeingEdited())
            SyncAddressBar();
    });
}

void AddressBar::Go()
{
    const QString address = m_box->currentText().trimmed();
    if (address.isEmpty())
        return;
    m_box->AddHistory(address);
    const CBrowserTabCtrl& tabs = m_tabHost.GetTabCtrl();
    // The page in front and the number of tabs are noted before the open, to be compared
    // afterwards: 3 tabs that become 4 with the same page in front mean that the address went to a
    // tab behind.
    const CQuilHtmlView* const active = tabs.GetActiveHtmlView();
    const int count = tabs.GetTabCount();
    m_tabHost.OpenURL(address, Document().Settings().TestGeneral(General::NewTabFromAddress));
    // A tab that opened behind a locked one took the text; the box goes back to the page in front.
    if (tabs.GetActiveHtmlView() == active && tabs.GetTabCount() > count)
        SyncAddressBar();
    m_tabHost.PostFocusToPage();
}

// A tab without an address, such as one whose text was no address, empties the box.
void AddressBar::SyncAddressBar()
{
    // Without a page the address is empty. A text that is equal already is not set again, since
    // SetText would move the cursor to the start.
    const CQuilHtmlView* page = m_tabHost.GetActiveHtmlView();
    if (const QString url = page ? page->GetPageURL() : QString(); url != m_box->currentText())
        m_box->SetText(url);
}

SearchBar::SearchBar(CQuilDoc& document, CommandRoute& route, CHtmlFormView& tabHost)
    : CDialogBarEx(document, route, kSearchBarWidth), m_tabHost(tabHost), m_box(new HistoryBox),
      m_engines(new FolderBox(document, kWebSearchFolderId))
{
    AddControl(m_box, 1);
    AddControl(m_engines);
    AddButton(Picture::Search, Command::Search);
    AddButton(Picture::Find, Command::FindSearchText);
    AddButton(Picture::Highlight, Command::HighlightSearchText);
    connect(m_box, &HistoryBox::Entered, this, Posts(Command::Search));
    connect(m_engines, &QComboBox::activated, this, Posts(Command::Search));

    // The text is read when the tab host asks for it, so it is current without any notice on each
    // keystroke.
    tabHost.SetSearchTextSource([this] { return m_box->currentText(); });
    connect(&tabHost, &CHtmlFormView::SearchRequested, this, [this](const QString& text) {
        m_box->SetText(text);
        OnSearch();
    });
}

void SearchBar::OnSearch()
{
    // The text is not trimmed here, so only a wholly empty box stops the search.
    const QString text = m_box->currentText();
    if (text.isEmpty())
        return;
    m_box->AddHistory(text);

    // The text is in the history by now, so it is remembered even when no engine is there to
    // search with.
    const ItemId engine = m_engines->SelectedItem();
    if (engine == kNoItem)
        return;
    LinkTreeEx& favorites = Document().GetFavorites();
    const bool newTab = Document().Settings().TestGeneral(General::NewTabFromSearch);
    // One engine may yield several pages. Each is opened, but the visit is recorded once, for the
    // engine itself.
    for (const SearchPage& page : SearchPages(favorites, engine, text, newTab))
        m_tabHost.OpenItem(page.item, page.request);
    m_tabHost.PostFocusToPage();
    favorites.RecordVisit(engine);
    Document().UpdateAllViewsAndNotify();
}

ProxyBar::ProxyBar(CQuilDoc& document, CommandRoute& route)
    : CDialogBarEx(document, route, kProxyBarWidth), m_proxies(new FolderBox(document, kProxiesFolderId))
{
    AddControl(m_proxies, 1);
    connect(m_proxies, &QComboBox::activated, this, Posts(Command::ProxyBox));
    // QComboBox emits activated only for a choice by the user, so selecting the applied proxy here
    // does not post ProxyBox again.
    connect(&document.Opener(), &ItemOpener::ProxyApplied, m_proxies, &FolderBox::SelectItem);
}

void ProxyBar::ApplyChosenProxy()
{
    const ItemId proxy = m_proxies->SelectedItem();
    if (proxy == kNoItem)
        return;
    LinkTreeEx& favorites = Document().GetFavorites();
    favorites.RecordVisit(proxy);
    Document().OpenItem(favorites, proxy, false);
    Document().UpdateAllViewsAndNotify();
}
