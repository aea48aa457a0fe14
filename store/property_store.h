// Every setting of the user, in memory. Others read and change the fields in place.
#pragma once

#include "res/commands.h"
#include "store/download_flags.h"
#include "store/general_options.h"
#include "store/link_item.h"

#include <QMap>
#include <QStringList>

class Profile;

// The switches of the "TabProperty" setting.
enum class TabOption : quint32 {
    StartLocked = 0x1,
    LimitLabel = 0x2,
    NoWheel = 0x4,
    StripAtTop = 0x10,
    StripAtBottom = 0x20,
    StripAtRight = 0x40,
    AddAtEnd = 0x100,
    AddRightOfActive = 0x200,
    AddAtStart = 0x400,
    AddLeftOfActive = 0x800,
    CloseActivatesRight = 0x1000,
    CloseActivatesPrevious = 0x2000,
    MultiLine = 0x4000,
    FixedWidth = 0x8000,
    NewTabBlank = 0x10000,
    NewTabCopiesAddress = 0x20000,
    StartShiftLocked = 0x100000,
    StartInheriting = 0x200000,
};
Q_DECLARE_FLAGS(TabOptions, TabOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TabOptions)

enum class TabPlacement { Top = 16, Bottom = 32, Right = 64 };

// What a mouse button does on a tab.
enum class TabAction : qint32 {
    None = 0,
    Close = 1,
    TabLock = 2,
    Refresh = 3,
    ShiftLock = 4,
    BothLocks = 5,
    CloseOthers = 6,
    CloseAll = 7,
    Back = 8,
    Forward = 9,
    AddStartupUrl = 10,
    AddForceCloseUrl = 11,
    AddForceCloseTitle = 12,
};
// "TabRightClick" numbers the same list with the context menu put in at this place.
inline constexpr qint32 kTabRightClickMenu = 4;

enum class BrowserChoice : qint32 { OwnTabs = 0, DefaultBrowser = 1, Explorer = 2, Netscape = 3 };
enum class OpenMode : qint32 { LastFile = 0, None = 1, NamedFile = 2 };
enum class ViewMode : qint32 { Edit = 0, Preview = 1, Surfing = 2, Normal = 3 };

// 0x00BBGGRR
using ColorValue = quint32;

struct FontSetting {
    StoredText name;
    qint32 weight = 400;  // 700 is bold
    quint8 italic = 0;    // any but 0 is italic; the profile keeps the very number
    qint32 height = 0;    // pixels: of the characters when negative, of the line when positive; 0 is the default size
    qint32 width = 0;     // pixels of an average character; 0 is the natural width

    bool operator==(const FontSetting&) const = default;
};

// The defaults that depend on the desktop.
struct SystemLook {
    FontSetting guiFont;
    ColorValue buttonFace = 0xF0F0F0;
};

enum class SaveMoment { WhileRunning, AtExit };

class CPropertyStore {
public:
    static constexpr int kMaxRecentClosed = 16;

    void Load(const Profile& profile, const SystemLook& look);
    // Writes into the profile; CQuilDoc::SaveSettings also stores that. At the end the open tabs first count as
    // recently closed, as they are about to be.
    void Save(Profile& profile, SaveMoment moment = SaveMoment::WhileRunning);
    // For start-up, which needs these switches before there is a document.
    static GeneralOptions ReadGeneral(const Profile& profile);

    bool TestGeneral(GeneralOptions mask) const { return general.testAnyFlags(mask); }
    void SetGeneral(GeneralOptions mask, bool on) { general = on ? general | mask : general & ~mask; }

    TabPlacement GetTabPosition() const;
    void SetTabPosition(TabPlacement placement);

    void AddRecentClosed(const StoredText& title, const StoredText& url);
    int GetRecentClosedCount() const { return int(m_recentClosed.size()); }
    // As it reads, cut to the length that the menu shows. Entry 0 is the newest.
    QString GetRecentClosedTitle(int index) const;
    StoredText GetRecentClosedURL(int index) const { return m_recentClosed.value(index).url; }
    void ClearRecentClosed() { m_recentClosed.clear(); }

    // Empty texts, and those that the list holds already, are not added.
    void AddForceCloseTitle(const StoredText& pattern);
    void AddForceCloseURL(const StoredText& pattern);
    void AddStartupURL(const StoredText& url);
    void StoreOpenTabs(QList<PageLink> tabs) { m_openTabs = std::move(tabs); }

    void SetGesture(const QString& strokes, Command command) { gestures.insert(strokes, command); }
    void ClearGestures() { gestures.clear(); }

    GeneralOptions general;
    BrowserChoice useBrowser = BrowserChoice::OwnTabs;
    OpenMode openMode = OpenMode::LastFile;
    StoredText openFile;
    ViewMode viewMode = ViewMode::Normal;
    qint32 sortType = 0;  // a SortColumn; when negative, no sorting at load
    StoredText userAgent;
    qint32 recentCloseHistoryCount = 0;
    qint32 recentCloseHistoryStrCount = 0;
    qint32 historyPreservationDays = 0;
    qint32 historyMaxCount = 0;

    qint32 maxTabNum = 0;
    TabOptions tabOptions;
    DownloadFlags defaultDownloadFlags;
    qint32 tabLabelLimit = 0;
    qint32 tabFixedWidth = 0;
    ColorValue activeTabTextColor = 0;
    ColorValue activeTabBackColor = 0;
    ColorValue inactiveTabTextColor = 0;
    ColorValue inactiveTabBackColor = 0;
    FontSetting activeTabFont;
    FontSetting inactiveTabFont;

    qint32 tabRightClick = 0;  // see kTabRightClickMenu
    TabAction tabDoubleClick = TabAction::None;
    TabAction tabWheelClick = TabAction::None;
    TabAction tabShiftClick = TabAction::None;
    TabAction tabShiftWheelClick = TabAction::None;
    TabAction tabLeftWheelClick = TabAction::None;
    TabAction tabLeftRightClick = TabAction::None;

    // Inside pages. "W" is the wheel button and "R" the right one.
    Command browserWheelClick = Command::None;
    Command browserDoubleClick = Command::None;
    Command browserCtrlWClick = Command::None;
    Command browserCtrlRClick = Command::None;
    Command browserShiftWClick = Command::None;
    Command browserShiftRClick = Command::None;
    Command browserAltWClick = Command::None;
    Command browserAltRClick = Command::None;
    Command browserLeftWClick = Command::None;
    Command browserLeftRClick = Command::None;

    quint32 gestureSensitivity = 0;
    QMap<QString, Command> gestures;  // by strokes: "8" up, "2" down, "4" left, "6" right

    QList<StoredText> forceCloseTitles;
    QList<StoredText> forceCloseURLs;
    QList<StoredText> startupURLs;
    QList<StoredText> lastOpenURLs;  // as they were at the last exit

private:
    struct ClosedTab {
        StoredText title;
        StoredText url;
    };
    QList<ClosedTab> m_recentClosed;
    QList<PageLink> m_openTabs;
};
