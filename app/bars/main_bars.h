// The bars of the main window. This class makes them, gives them their bands, switches them on and off and keeps their
// state; each bar does its own work.
#pragma once

#include "app/bars/dialog_bars.h"
#include "app/bars/status_bar.h"
#include "kit/band_state.h"

class ActiveView;
class CFrameWndEx;
class CItemImageList;
class CLinkBar;
class CToolBarEx;

// The numbers by which the saved state names the bars.
enum class Bar : BandId {
    Navigation = 59392,
    Status = 59393,
    Address = 59397,
    ViewMode = 59408,
    Search = 59409,
    Link = 59410,
    Proxy = 59411,
};

class CMainBars : public QObject {
    Q_OBJECT

public:
    struct Context {
        CFrameWndEx& frame;  // becomes the parent of the bars
        CQuilDoc& document;
        CHtmlFormView& tabHost;
        const CItemImageList& icons;
        CommandRoute& route;
        ActiveView& activeView;  // the two edit boxes count as views
    };

    // The bars come back as they were saved.
    explicit CMainBars(const Context& context);

    const CommandMap& Commands() const { return m_commands; }
    const CommandMap& LinkBarCommands() const;

    AddressBar& GetAddressBar() const { return *m_address; }
    ProxyBar& GetProxyBar() const { return *m_proxy; }
    CQuilStatusBar& GetStatusBar() const { return *m_status; }

    bool IsBarVisible(Bar bar) const;
    // With the typed addresses.
    void SaveState() const;

signals:
    // A button of the navigation toolbar asks for its menu.
    void DropDown(Command button, const QRect& buttonOnScreen);

private:
    void AddBands();
    void AddCommands();
    void LoadState();
    void ShowBar(Bar bar, bool show);
    void BeginEditing(Bar bar, HistoryBox& box);

    CFrameWndEx& m_frame;
    CQuilDoc& m_document;
    CToolBarEx* m_navigation;
    CToolBarEx* m_viewModes;
    AddressBar* m_address;
    SearchBar* m_search;
    ProxyBar* m_proxy;
    CLinkBar* m_links;
    CQuilStatusBar* m_status;
    CommandMap m_commands;
};
