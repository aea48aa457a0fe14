/*
 * Turns calls on the view into operations on its site, the engine page behind it, and hands the
 * results back in plain types. Addresses come in through UrlFromAddress and go out through
 * AddressOf. Whatever has to look into the page is built as a script with PageOperation and sent
 * through Evaluate, so its result comes later and not as a return value. Menu commands arrive in
 * Exec, and most of the keys in keyPressEvent end in the same public methods. The event methods at
 * the end are the defaults that apply where a derived view does not override them.
 */
#include "browser/engine/html_view_ex.h"

#include "browser/engine/address.h"
#include "browser/engine/dialogs/dialog_tools.h"
#include "browser/engine/dialogs/downloads.h"
#include "browser/engine/dialogs/find_dialog.h"
#include "browser/engine/dialogs/internet_options_dialog.h"
#include "browser/engine/dialogs/page_printer.h"
#include "browser/engine/dialogs/page_properties.h"
#include "browser/engine/dialogs/print_preview_dialog.h"
#include "browser/engine/from_event_loop.h"
#include "browser/engine/html_control_site.h"
#include "browser/engine/html_occ_manager.h"
#include "browser/engine/page_scripts.h"
#include "browser/engine/page_widget.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QWebEngineHistory>
#include <QWebEngineScript>

namespace {

// By TextSize. The whole page is scaled, since most pages fix the size of their text.
constexpr qreal kZoomFactors[] = {0.75, 0.9, 1.0, 1.25, 1.5};

}  // namespace

// The members are initialised in the order of their declaration, so the site exists before the
// widget that is given it. The view is still under construction when CreateSite receives it: a
// virtual call made now would reach the bodies in this class, not those of a derived one.
CHtmlViewEx::CHtmlViewEx(CHtmlOccManager& manager, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_site(manager.CreateSite(*this)), m_widget(new PageWidget(*this, *m_site))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_widget);
    setFocusProxy(m_widget);
}

// The site belongs to the manager and may live on, so it is detached before anything it could
// refer to goes. The widget is deleted here and not left to QWidget, which deletes its children
// only after this class's members have gone, while the widget still holds a reference to the view.
CHtmlViewEx::~CHtmlViewEx()
{
    m_site->Detach();
    delete m_widget;
}

void CHtmlViewEx::Navigate(const QString& address)
{
    // Text that gives no valid URL is reported in the status line, from within this call. Blank
    // text such as "  " trims to nothing and is passed over silently.
    if (const QUrl url = UrlFromAddress(address); url.isValid())
        m_site->Navigate(url);
    else if (!address.trimmed().isEmpty())
        OnStatusTextChange("アドレスが正しくありません: " + address);
}

void CHtmlViewEx::NavigateInNewWindow(const QString& url)
{
    // Unlike in Navigate, an invalid address is dropped without a message.
    if (const QUrl target = UrlFromAddress(url); target.isValid())
        m_site->NavigateInNewWindow(target);
}

void CHtmlViewEx::GoHome()
{
    // Goes through Navigate, so the stored start page may be written in any form that a user might
    // type.
    Navigate(m_manager.GetHomePage());
}

void CHtmlViewEx::GoBack(int steps)
{
    // Travel takes an offset from the current page, negative for back: GoBack(2) travels by -2.
    m_site->Travel(-steps);
}

void CHtmlViewEx::GoForward(int steps)
{
    m_site->Travel(steps);
}

void CHtmlViewEx::Refresh()
{
    m_site->Refresh();
}

void CHtmlViewEx::Stop()
{
    m_site->Stop();
}

QString CHtmlViewEx::GetLocationName() const
{
    return m_site->LocationName();
}

QString CHtmlViewEx::GetLocationURL() const
{
    return AddressOf(m_site->Location());
}

QString CHtmlViewEx::GetRequestedURL() const
{
    return AddressOf(m_site->Requested());
}

bool CHtmlViewEx::HasShownPage() const
{
    return m_site->history()->count() > 0;
}

bool CHtmlViewEx::GetBusy() const
{
    return m_site->IsBusy();
}

ReadyState CHtmlViewEx::GetReadyState() const
{
    return m_site->GetReadyState();
}

SecureLock CHtmlViewEx::GetSecureLock() const
{
    return m_site->GetSecureLock();
}

bool CHtmlViewEx::CanGoBack() const
{
    return m_site->history()->canGoBack();
}

bool CHtmlViewEx::CanGoForward() const
{
    return m_site->history()->canGoForward();
}

// Walks the engine's history away from the current entry, which is itself left out. With five
// entries, the current one at index 3 and a limit of 2, Back lists 2 and 1, while Forward lists 4
// and stops at the count. An empty history or a limit of 0 gives an empty list.
QList<PageLink> CHtmlViewEx::GetTravelLog(TravelDirection direction, int limit) const
{
    const QWebEngineHistory& history = *m_site->history();
    const int step = direction == TravelDirection::Back ? -1 : 1;
    QList<PageLink> log;
    for (int i = history.currentItemIndex() + step; i >= 0 && i < history.count() && log.size() < limit; i += step) {
        const QWebEngineHistoryItem item = history.itemAt(i);
        const QString address = AddressOf(m_site->Outward(item.url()));
        log.append({m_site->NameOf(item.title(), item.url()), address});
    }
    return log;
}

void CHtmlViewEx::SetDownloadFlags(DownloadFlags flags)
{
    m_site->SetDownloadFlags(flags);
}

DownloadFlags CHtmlViewEx::GetDownloadFlags() const
{
    return m_site->GetDownloadFlags();
}

void CHtmlViewEx::SetRegisterAsBrowser(bool registered)
{
    m_site->SetKeepsTargetName(registered);
}

void CHtmlViewEx::SetTextSize(TextSize size)
{
    m_textSize = size;
    // The enumerator's value is the index, so TextSize must keep the order and number of
    // kZoomFactors; a value outside 0 to 4 would read beyond the array.
    m_site->setZoomFactor(kZoomFactors[int(size)]);
}

void CHtmlViewEx::Exec(PageCommand command)
{
    switch (command) {
    case PageCommand::Cut:
        return m_site->triggerAction(QWebEnginePage::Cut);
    case PageCommand::Copy:
        return m_site->triggerAction(QWebEnginePage::Copy);
    case PageCommand::Paste:
        return m_site->triggerAction(QWebEnginePage::Paste);
    case PageCommand::SelectAll:
        return m_site->triggerAction(QWebEnginePage::SelectAll);
    case PageCommand::Undo:
        return m_site->triggerAction(QWebEnginePage::Undo);
    // Needs no answer, so nothing tells the caller when the handlers have run.
    case PageCommand::Unload:
        return Evaluate(PageOperation("runUnloadHandlers"));
    case PageCommand::Find:
        return FindDialog::Open(*this, *m_site);
    case PageCommand::ViewSource:
        // Pages that are neither from the network nor local files are passed over. The source
        // opens in whatever view OnNewWindow2 answers, so a view that keeps the default shows
        // none.
        if (const QUrl url = m_site->Outward(m_site->url()); IsNetworkUrl(url) || url.isLocalFile())
            NavigateInNewWindow("view-source:" + AddressOf(url));
        return;
    case PageCommand::SaveAs:
        // The document's type has to be known before saving, so the save starts only when the
        // script has answered. Without a document the answer is invalid and nothing is saved.
        return Evaluate("document.contentType", [this](const QVariant& type) {
            if (type.isValid())
                m_manager.GetDownloads().SavePage(*this, *m_site, GetLocationName(), type.toString());
        });
    case PageCommand::Properties:
        return ShowPageProperties(*this);
    case PageCommand::Print:
        m_manager.GetPrinter().Print(*this, *m_site);
        return;
    case PageCommand::PrintPreview:
        return ShowModal(new PrintPreviewDialog(m_manager.GetPrinter(), *m_site, *this));
    case PageCommand::PageSetup:
        m_manager.GetPrinter().SetUpPage(*this);
        return;
    case PageCommand::PrintSetup:
        m_manager.GetPrinter().SetUpPrinter(*this);
        return;
    case PageCommand::InternetOptions:
        return ShowModal(new InternetOptionsDialog(m_manager, GetLocationURL(), this));
    }
}

void CHtmlViewEx::FindText(const QString& text, std::function<void(bool)> done)
{
    // The callback may be empty, as it is by default, and is tested for that. Without a document
    // the answer converts to false, the same as no match.
    Evaluate(PageOperation("findText", {text}), [done = std::move(done)](const QVariant& found) {
        if (done)
            done(found.toBool());
    });
}

void CHtmlViewEx::HighlightText(const QString& text, const QString& style, const QString& id)
{
    Evaluate(PageOperation("highlightText", {text, style, id}));
}

void CHtmlViewEx::RemoveHighlight(const QString& id)
{
    Evaluate(PageOperation("removeHighlight", {id}));
}

void CHtmlViewEx::GetSelectedText(std::function<void(const QString&)> done)
{
    // Here the callback is called untested, so it must not be empty. Without a document it
    // receives an empty text.
    Evaluate(PageOperation("selectedText"), [done = std::move(done)](const QVariant& text) { done(text.toString()); });
}

void CHtmlViewEx::ExtractLinks(Extraction what, std::function<void(const QList<PageLink>&)> done)
{
    // The flags are passed by position, so their order must agree with the script's parameters.
    // Each entry of the answer is a pair of text and address; value() gives an empty string where
    // one is missing, and an answer that is no list ends as an empty list.
    const QString script = PageOperation("extractLinks", {what.selectionOnly, what.images, what.links});
    Evaluate(script, [done = std::move(done)](const QVariant& pairs) {
        QList<PageLink> links;
        for (const QVariant& pair : pairs.toList()) {
            const QStringList texts = pair.toStringList();
            links.append({texts.value(0), AddressOf(texts.value(1))});
        }
        done(links);
    });
}

// Both branches answer through the same wrapper, so a caller is never called back from within its
// own call, even when there is no document to ask. It then gets an invalid QVariant, which the
// operations above turn into false, an empty text or an empty list.
void CHtmlViewEx::Evaluate(const QString& script, std::function<void(const QVariant&)> done)
{
    const auto answer = FromEventLoop<QVariant>(*this, std::move(done));
    if (m_site->HasDocument())
        m_site->runJavaScript(script, QWebEngineScript::ApplicationWorld, answer);
    else
        answer({});
}

bool CHtmlViewEx::OnBeforeNavigate2(const Navigation&)
{
    return true;
}

CHtmlViewEx* CHtmlViewEx::OnNewWindow2()
{
    return nullptr;
}

bool CHtmlViewEx::OnPageMouseEvent(const QMouseEvent&)
{
    return false;
}

bool CHtmlViewEx::OnContextMenu(Qt::KeyboardModifiers)
{
    return true;
}

bool CHtmlViewEx::LeavesDropToHost(const QMimeData&) const
{
    return false;
}

void CHtmlViewEx::keyPressEvent(QKeyEvent* event)
{
    // Lambdas wrap the methods because a plain pointer to GoBack or GoForward would lose the
    // default of one step.
    static const std::pair<QKeyCombination, void (*)(CHtmlViewEx&)> kKeys[] = {
        {Qt::ALT | Qt::Key_Left, [](CHtmlViewEx& view) { view.GoBack(); }},
        {Qt::ALT | Qt::Key_Right, [](CHtmlViewEx& view) { view.GoForward(); }},
        {Qt::Key_F5, [](CHtmlViewEx& view) { view.Refresh(); }},
        {Qt::Key_Escape, [](CHtmlViewEx& view) { view.Stop(); }},
        {Qt::CTRL | Qt::Key_F, [](CHtmlViewEx& view) { view.Exec(PageCommand::Find); }},
        {Qt::CTRL | Qt::Key_P, [](CHtmlViewEx& view) { view.Exec(PageCommand::Print); }},
    };
    // Arrow keys can carry the keypad modifier, which would spoil the comparison. The other
    // modifiers must match exactly: Ctrl+Shift+F does not open the find dialog.
    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    for (const auto& [keys, action] : kKeys) {
        // The engine is waiting for this call to return.
        if (keys == pressed)
            return QTimer::singleShot(0, this, [this, run = action] { run(*this); });
    }
    // The base class ignores the event, which lets it travel on to the parent widget.
    QWidget::keyPressEvent(event);
}
