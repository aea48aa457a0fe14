// The widget that shows one page: navigation, events, switches and page operations in our own types.
#pragma once

#include "browser/engine/page_types.h"
#include "store/download_flags.h"

#include <QWidget>

#include <functional>

class CHtmlControlSite;
class CHtmlOccManager;
class PageWidget;
class QMimeData;

// A view may be deleted at any time outside its own event handlers, also while it loads, shows a dialog or has an
// operation pending. Callbacks come later, from the event loop, and never once the view has gone.
class CHtmlViewEx : public QWidget {
    Q_OBJECT

public:
    // The manager must outlive the view. The view shows nothing until it navigates or is handed a new window.
    explicit CHtmlViewEx(CHtmlOccManager& manager, QWidget* parent = nullptr);
    ~CHtmlViewEx() override;

    // Takes what a user might type: a URL, an address without a scheme or a local path. An empty text does nothing.
    // OnBeforeNavigate2 follows from the event loop, never from within this call.
    void Navigate(const QString& address);
    // Asks OnNewWindow2 for a view and navigates that one, with this page as the referrer.
    void NavigateInNewWindow(const QString& url);
    void GoHome();
    void GoBack(int steps = 1);
    void GoForward(int steps = 1);
    void Refresh();
    void Stop();

    // The title; for a page without one, its address.
    QString GetLocationName() const;
    // While the first page is still to come, the address asked for; empty when there was none.
    QString GetLocationURL() const;
    // The address last given to Navigate; empty before.
    QString GetRequestedURL() const;
    // Whether a page has ever been shown, and not only asked for.
    bool HasShownPage() const;
    bool GetBusy() const;
    ReadyState GetReadyState() const;
    SecureLock GetSecureLock() const;
    bool CanGoBack() const;
    bool CanGoForward() const;
    // The nearest page comes first.
    QList<PageLink> GetTravelLog(TravelDirection direction, int limit) const;

    // Sound and silence act at once, the other switches on what is loaded from now on.
    void SetDownloadFlags(DownloadFlags flags);
    DownloadFlags GetDownloadFlags() const;
    // Whether links can find this view by the target name under which a page opened it. On at first.
    void SetRegisterAsBrowser(bool registered);
    void SetTextSize(TextSize size);
    TextSize GetTextSize() const { return m_textSize; }

    void Exec(PageCommand command);

    // These work with scripts switched off too, and descend into every frame of the page's own site.
    // Selects the next match, ignoring case; after the last one the first again.
    void FindText(const QString& text, std::function<void(bool found)> done = {});
    void HighlightText(const QString& text, const QString& style, const QString& id);
    void RemoveHighlight(const QString& id);
    void GetSelectedText(std::function<void(const QString&)> done);
    void ExtractLinks(Extraction what, std::function<void(const QList<PageLink>&)> done);

    // Runs a script beside the page's own: it sees the document, but not the page's variables.
    void Evaluate(const QString& script, std::function<void(const QVariant&)> done = {});

protected:
    // Events. Their bodies here do nothing and allow everything.

    // Answering false cancels the navigation, and the page stays as it is.
    virtual bool OnBeforeNavigate2(const Navigation& navigation);
    // Answers a view that has not navigated, which takes the new window and keeps its opener; null refuses it.
    virtual CHtmlViewEx* OnNewWindow2();
    // The page has called window.close.
    virtual void OnWindowClosing() {}
    virtual void OnDownloadBegin() {}
    // The address has changed, also within one document.
    virtual void OnNavigateComplete2() {}
    // Follows every OnDownloadBegin, and every Navigate or top-level navigation that was not refused, however it ended.
    // No longer busy.
    virtual void OnDownloadComplete() {}
    // Follows OnDownloadComplete when the top-level document has loaded; not after a failure, a stop or a download.
    virtual void OnDocumentComplete() {}
    // The navigation has turned out to be a file to save. The page stays as it was.
    virtual void OnFileDownload() {}
    virtual void OnTitleChange(const QString& /*title*/) {}
    virtual void OnStatusTextChange(const QString& /*text*/) {}
    virtual void OnProgressChange(int /*progress*/, int /*maximum*/) {}
    // CanGoBack or CanGoForward may have changed.
    virtual void OnCommandStateChange() {}
    virtual void OnSetSecureLockIcon(SecureLock /*lock*/) {}

    // Every press, release, double click and move over the page, before the page; true keeps it from the page.
    virtual bool OnPageMouseEvent(const QMouseEvent& event);
    // Asked after the right button's release has passed OnPageMouseEvent; false suppresses the page's menu.
    virtual bool OnContextMenu(Qt::KeyboardModifiers modifiers);
    // True keeps a drag from the page, so that it reaches the nearest ancestor that accepts drops.
    virtual bool LeavesDropToHost(const QMimeData& data) const;

    // Receives the keys that the page did not use.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CHtmlControlSite;
    friend class PageWidget;

    CHtmlOccManager& m_manager;
    CHtmlControlSite* m_site;  // the manager's, as it may have to outlive the view for a moment
    PageWidget* m_widget;
    TextSize m_textSize = TextSize::Medium;
};
