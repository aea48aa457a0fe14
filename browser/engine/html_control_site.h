// The page behind a view. It answers the engine's questions and turns what the engine reports into the view's events.
#pragma once

#include "browser/engine/dialogs/page_prompts.h"
#include "browser/engine/page_lock.h"
#include "browser/engine/page_types.h"
#include "store/download_flags.h"

#include <QElapsedTimer>
#include <QWebEnginePage>

#include <chrono>

class CHtmlViewEx;
class LocalFiles;
class NetworkGate;
class QMimeData;
class QWebEngineUrlRequestInfo;

// The engine may be waiting inside one of this page's functions, for a dialog, when the view is deleted. So the view
// only detaches itself, and the site goes once the engine has left it and has stopped drawing it.
class CHtmlControlSite : public QWebEnginePage {
public:
    CHtmlControlSite(QWebEngineProfile& profile, NetworkGate& gate, LocalFiles& files, CHtmlViewEx& view);
    ~CHtmlControlSite() override;

    void Detach();
    // How long the engine may still be drawing this page on a thread of its own. Deleting the page meanwhile can
    // crash the program: that thread may call into the part of the page that is being torn down.
    std::chrono::milliseconds DrawingLeft() const;

    // These wait for the route to the network. A later one takes the place of one that is still waiting.
    void Navigate(const QUrl& target, const QUrl& referrer = {});
    void Travel(int steps);
    void Refresh();
    void Stop();
    void NavigateInNewWindow(const QUrl& target);

    // As the user knows it.
    QUrl Location() const;
    QUrl Outward(const QUrl& url) const;
    const QUrl& Requested() const { return m_requested; }
    QString LocationName() const;
    // What the user knows a document by that the engine has given `title`.
    QString NameOf(const QString& title, const QUrl& url) const;
    bool IsBusy() const { return m_loading || m_waiting; }
    ReadyState GetReadyState() const;
    SecureLock GetSecureLock() const { return m_lock.State(); }

    // What a drag that the page has started may carry into the program.
    void CleanDrag(QMimeData& data) const;

    // False before the first page and after a crash, when the engine would answer nothing.
    bool HasDocument() const { return renderProcessPid() != 0; }

    void SetDownloadFlags(DownloadFlags flags);
    DownloadFlags GetDownloadFlags() const { return m_flags; }
    void SetKeepsTargetName(bool keeps) { m_keepsTargetName = keeps; }

    // `done` comes once from the event loop, even if the view has gone by then; with nothing when there is no page or
    // its renderer ends first.
    void MakePdf(const QPageLayout& paper, const QPageRanges& ranges, std::function<void(const QByteArray&)> done);

protected:
    bool acceptNavigationRequest(const QUrl& target, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& preset, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& chosen, const QStringList& types) override;

private:
    class EngineCall;
    class Interceptor;

    // What the view has said to the top-level navigation that the engine is about to report.
    enum class Answer { NotAsked, Allowed, Refused };

    void ForwardEvents();
    void AnswerQuestions();
    template <typename... Parameters, typename... Arguments>
    void Tell(void (CHtmlViewEx::*event)(Parameters...), Arguments&&... arguments);
    bool AskView(const QUrl& target, NavigationKind kind, bool topLevel = true);
    CHtmlControlSite* AskForNewWindow();

    void Schedule(bool needsNetwork, std::function<void()> action);
    void Load(const QUrl& target, const QUrl& referrer);
    void Adopt(QWebEngineNewWindowRequest& request);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void BeginLoad();
    void AbandonLoad();
    void EndLoad(bool complete);
    void ReportNothingLoaded();
    void OnRequest(QWebEngineUrlRequestInfo& request);
    void SetAwaitsPage(bool awaits);
    void ShowLock();
    void DeleteOnceSettled();

    NetworkGate& m_gate;
    LocalFiles& m_files;
    CHtmlViewEx* m_view;  // null once detached
    PagePrompts m_prompts;
    int m_openCalls = 0;

    DownloadFlags m_flags;
    bool m_keepsTargetName = true;

    std::function<void()> m_waiting;
    bool m_waitsForNetwork = false;
    QUrl m_requested;     // the address last asked for
    QUrl m_followedLink;  // the address last asked about, if it was a link
    QUrl m_referrer;      // for the request that Load has begun
    Answer m_answer = Answer::NotAsked;
    bool m_loading = false;
    bool m_hasNewTitle = false;  // the page that is loading has told its own
    bool m_awaitsPage = false;   // a page from the network is loading and has not arrived yet

    PageLock m_lock;
    bool m_shown = false;    // the page has been drawn, or may have been
    QElapsedTimer m_hidden;  // since the page was last hidden; invalid while it shows
};
