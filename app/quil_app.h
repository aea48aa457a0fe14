// The application: it makes the document, the engine and the main window, joins them, and takes them down in order.
#pragma once

#include "app/bookmark_files.h"
#include "app/dialogs/window_dialogs.h"
#include "app/frame/main_frame.h"
#include "app/integration/browser_bridge.h"
#include "app/integration/system_integration.h"
#include "app/program_storage.h"
#include "browser/engine/html_occ_manager.h"
#include "kit/widget_message_boxes.h"
#include "kit/win_app_ex.h"
#include "panel/editors/item_property_sheets.h"
#include "panel/item_image_list.h"
#include "panel/system_clipboard.h"
#include "store/document.h"
#include "store/internet_settings.h"

class QSessionManager;
struct OpenTarget;

class CQuilApp : public QObject, public CWinAppEx {
public:
    explicit CQuilApp(ProgramStorage& storage);
    // Stores the settings, the history and the recent files.
    ~CQuilApp() override;

    // Shows the main window with what the argument names. False when that is a bookmark file that cannot be opened.
    bool InitInstance(const QString& argument);
    // The argument of a later start. An empty one only brings the window to the front.
    void OnHandOver(const QString& argument);
    // For the end of the desktop session: stores what can be stored without a question, except the state of the bars.
    void SaveSession();

    CQuilDoc& GetDocument() { return m_document; }
    CMainFrame& GetMainFrame() { return *m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the window, then opens the usual bookmark file unless told otherwise, and lets the pages be asked for.
    void FinishStart(bool openStartupFile);
    void OnSessionEnding(QSessionManager& session);
    void DeleteStrayNullKey();
    void TellIfMissing(const OpenTarget& target);
    // A failure has been reported.
    void FlushRegistry();

    ProgramStorage& m_storage;
    WidgetMessageBoxes m_messages;
    CInternetSettings m_internet;
    // The main frame shows them, and the item sheets offer them as choices.
    CItemImageList m_icons;
    ItemPropertySheets m_sheets;
    SystemClipboard m_clipboard;
    CBrowserBridge m_browsers;
    SystemIntegration m_integration;
    // Before the document, so that the user's data is stored before the engine is asked to stop.
    CHtmlOccManager m_engine;
    CQuilDoc m_document;
    BookmarkFiles m_files;
    std::unique_ptr<CMainFrame> m_frame;
    std::optional<WindowDialogs> m_dialogs;  // with the frame
    bool m_started = false;                  // the window has been shown
};
