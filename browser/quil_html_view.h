// The view of one browser tab: its state and switches, the shift lock, new windows, history recording, and the
// requests to close or activate the tab. Its ForceCloseRules decide which pages close it, its CDHTMLEventSink turns
// the mouse over the page into commands, and its AutoRefresh reloads the page on a timer.
#pragma once

#include "base/command_map.h"
#include "browser/auto_refresh.h"
#include "browser/engine/html_view_ex.h"
#include "browser/event_sink.h"
#include "browser/force_close_rules.h"
#include "browser/tabs/tab_state.h"

class CQuilDoc;
class TabOpener;

// An entry of the back or forward menu. The title is plain text from a page.
struct TravelEntry {
    Command command;
    QString title;
};

class CQuilHtmlView : public CHtmlViewEx {
    Q_OBJECT

public:
    CQuilHtmlView(CHtmlOccManager& engine, CQuilDoc& document, TabOpener& opener, QWidget* parent = nullptr);

    // The edit commands, and focusing the page.
    const CommandMap& Commands() const { return m_commands; }

    QString GetPageTitle() const { return GetLocationName(); }
    QString GetPageURL() const { return GetLocationURL(); }
    PageLink GetPage() const { return {GetPageTitle(), GetPageURL()}; }
    // The last title that a page reported; empty before the first.
    const QString& GetReportedTitle() const { return m_title; }
    const QString& GetStatusText() const { return m_statusText; }
    int GetProgressPercent() const { return m_progressPercent; }
    // A tab whose first address could not be opened is blank as well.
    bool IsBlank() const;
    // Whether the tab shows a finished blank page, which the next address may replace.
    bool IsUnused() const;

    TabStates GetState() const { return m_state; }
    // Whether any of the states is set.
    bool HasState(TabStates mask) const { return m_state.testAnyFlags(mask); }
    void SetState(TabStates mask, bool on);
    // Changes the states that the user chooses, and says so.
    void ChooseStates(TabStates states) { SetTabSettings({GetDownloadFlags(), states}); }
    bool IsDownloadFlagSet(DownloadFlags mask) const { return GetDownloadFlags().testAnyFlags(mask); }
    void SetDownloadFlag(DownloadFlags mask, bool on);
    TabSettings GetTabSettings() const { return {GetDownloadFlags(), m_state & kChosenStates}; }
    void SetTabSettings(const TabSettings& settings);
    // Takes the settings of a new tab.
    void ApplyProperty();

    // Opens an address that the user has chosen. The shift lock treats it as a followed link, unless `settings` lift
    // that lock. They go to the tab that shows the address.
    void Open(const QString& address, const std::optional<TabSettings>& settings = {});
    QList<TravelEntry> BuildTravelMenu(TravelDirection direction) const;
    bool CanGoUp() const;
    void GoUpDirectory();

    // Seconds between refreshes; 0 is off.
    int GetAutoRefresh() const { return m_autoRefresh.GetSeconds(); }
    void SetAutoRefresh(int seconds) { m_autoRefresh.SetSeconds(seconds); }
    // Switches auto refresh off, or asks for the interval and starts it.
    void OnAutoRefresh() { m_autoRefresh.Toggle(window()); }

    // Gives the page the focus once the current command has finished.
    void PostFocus();

signals:
    // What the tab's label shows has changed. Changes that are not urgent may be skipped.
    void LabelChanged(bool urgent);
    void AddressChanged();
    void StatusTextChanged();
    // The switches, the locks, the secure lock or the ways back and forward may have changed.
    void StatesChanged();
    // The tab is to be closed or activated, as its state says, but not from within this signal.
    void TabActionPending();
    // From a gesture or a mouse button; to be carried out later.
    void CommandPosted(Command command);

protected:
    bool OnBeforeNavigate2(const Navigation& navigation) override;
    CQuilHtmlView* OnNewWindow2() override;
    void OnWindowClosing() override;
    void OnDownloadBegin() override;
    void OnNavigateComplete2() override;
    void OnDownloadComplete() override;
    void OnDocumentComplete() override;
    void OnFileDownload() override;
    void OnTitleChange(const QString& title) override;
    void OnStatusTextChange(const QString& text) override;
    void OnProgressChange(int progress, int maximum) override;
    void OnCommandStateChange() override;
    void OnSetSecureLockIcon(SecureLock lock) override;
    bool OnPageMouseEvent(const QMouseEvent& event) override;
    bool OnContextMenu(Qt::KeyboardModifiers modifiers) override;
    bool LeavesDropToHost(const QMimeData& data) const override;

private:
    bool CheckForceCloseURL(const QString& url);
    bool KeepsItsPage() const;
    void RequestClose();
    void RequestActivationIfWaiting();

    CQuilDoc& m_document;
    TabOpener& m_opener;
    CommandMap m_commands;
    ForceCloseRules m_forceClose;
    CDHTMLEventSink m_eventSink;
    AutoRefresh m_autoRefresh;
    TabStates m_state = TabState::Unseen;
    QString m_title;
    QString m_statusText;
    int m_progressPercent = 0;
};
