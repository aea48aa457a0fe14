// The command ids, and what the status bar and the tooltips say about each. Users' profiles hold these numbers
// (gestures, mouse buttons, toolbars), so they never change.
#pragma once

#include <QString>

enum class Command : qint32 {
    None = 0,

    // Search bar and other bar controls
    ProxyBox = 1078,
    Search = 1147,
    Go = 1149,
    FindSearchText = 1181,
    HighlightSearchText = 1182,

    // The first and last ids of the menus that are built while the program runs
    FavoriteFirst = 10000,
    FavoriteLast = 24999,
    LinkBarButtonFirst = 25000,
    LinkBarButtonLast = 25999,
    LinkBarMenuFirst = 26000,
    LinkBarMenuLast = 29999,
    OpenTabFirst = 30000,
    OpenTabLast = 30999,
    BackHistoryFirst = 31002,
    BackHistoryLast = 31011,
    ForwardHistoryFirst = 31012,
    ForwardHistoryLast = 31021,
    RecentClosedFirst = 33000,
    RecentClosedLast = 33015,
    RecentFileFirst = 57616,
    RecentFileLast = 57619,

    // Posted by the program to itself
    FavoriteMenuDone = 31000,
    RebuildFavoriteMenu = 31001,
    FocusPage = 32802,
    ProcessPendingTabs = 32870,

    // Bookmark files
    NewFile = 57600,
    OpenFile = 57601,
    SaveFile = 57603,
    SaveFileAs = 57604,
    ImportFavorites = 32828,
    ImportFavoritesFrom = 32910,
    ExportFavorites = 32929,
    ExportHtml = 32783,

    // Bookmark items
    MoveItemUp = 32784,
    MoveItemDown = 32785,
    OpenItem = 32788,
    OpenItemInNewTab = 32791,
    GetUrl = 32792,
    NewLink = 32793,
    NewFolder = 32794,
    DeleteItem = 32795,
    ItemProperties = 32796,
    ToggleLinkGroup = 32931,
    LinkBarPlaceholder = 32899,

    // Editing
    Copy = 57634,
    Cut = 57635,
    Paste = 57637,
    SelectAll = 57642,
    Undo = 57643,

    // Pages
    Forward = 32815,
    Back = 32816,
    Stop = 32817,
    Refresh = 32818,
    Home = 32819,
    UpDirectory = 32896,
    OpenLocation = 32875,
    UnloadPage = 32832,
    FindInPage = 32833,
    SavePage = 32835,
    PageSetup = 32836,
    PageProperties = 32837,
    ViewSource = 32839,
    PrintSetup = 57606,
    Print = 57607,
    PrintPreview = 57609,
    TextSizeMenu = 32780,
    TextLargest = 32855,
    TextLarge = 32856,
    TextMedium = 32857,
    TextSmall = 32858,
    TextSmallest = 32859,
    OpenSelectedText = 32893,
    SearchSelectedText = 32894,
    OpenClipboardText = 32912,
    AutoRefresh = 32927,

    // Tabs
    NewTab = 32823,
    CloseTab = 32824,
    NextTab = 32825,
    PreviousTab = 32826,
    CloseThisTab = 32843,
    RefreshThisTab = 32909,
    CloseAllTabs = 32844,
    CloseOtherTabs = 32911,
    CloseTabsToRight = 32926,
    RefreshAll = 32861,
    StopAll = 32862,
    MoveTabLeft = 32866,
    MoveTabRight = 32867,
    ClearRecentClosed = 32865,
    RecentClosedPlaceholder = 32869,
    OpenTabsPlaceholder = 32874,
    RestoreLastTabs = 32880,
    AddForceCloseTitle = 32871,
    AddForceCloseUrl = 32872,
    AddStartupUrl = 32879,

    // A tab's locks and switches
    TabLock = 32854,
    ShiftLock = 32868,
    BothLocks = 32873,
    InheritSettings = 32876,
    ToggleImages = 32852,
    ToggleVideos = 32847,
    ToggleSounds = 32853,
    ToggleScripts = 32848,
    ToggleJava = 32849,
    ToggleActiveXDownload = 32850,
    ToggleActiveXRun = 32851,
    ToggleSilent = 32878,
    MultimediaAllOn = 32887,
    MultimediaAllOff = 32890,
    SecurityAllOn = 32888,
    SecurityAllOff = 32891,

    // Cookies
    AllowCookies = 32881,
    BlockCookies = 32882,
    AskCookies = 32883,
    AllowSessionCookies = 32884,
    BlockSessionCookies = 32885,
    AskSessionCookies = 32886,

    // Link extraction
    ExtractLinks = 32914,
    ExtractSelectedLinks = 32915,
    ExtractImages = 32916,
    ExtractSelectedImages = 32917,
    ExtractDetailed = 32919,

    // The main window
    PreviewMode = 32811,
    EditMode = 32812,
    SurfingMode = 32813,
    NormalMode = 32822,
    FavoritesPanel = 32841,
    HistoryPanel = 32925,
    ToggleViewModeBar = 32814,
    ToggleNavigationBar = 32820,
    ToggleAddressBar = 32830,
    ToggleSearchBar = 32892,
    ToggleLinkBar = 32898,
    ToggleProxyBar = 32907,
    ToggleStatusBar = 59393,
    FocusAddress = 32863,
    FocusSearch = 32864,
    NextPane = 57680,
    PreviousPane = 57681,
    CustomizeToolBar = 57855,
    RestoreFromTray = 32930,
    ListSmallIcons = 59408,
    ListLargeIcons = 59409,
    ListCompact = 59410,
    ListDetails = 59411,
    ListLineUp = 59412,
    ListAutoArrange = 59413,

    // The program
    Options = 32800,
    InternetOptions = 32831,
    WorkOffline = 32838,
    Synchronize = 32860,
    UseOwnTabs = 32827,
    UseDefaultBrowser = 32807,
    UseExplorer = 32805,
    UseNetscape = 32806,
    CleanRegistry = 32920,
    Associate = 32921,
    Unassociate = 32923,
    ForceQuit = 32877,
    About = 57664,
    Exit = 57665,
    Help = 57670,
};

// The id `index` places after the first one of a range.
constexpr Command CommandAt(Command first, int index)
{
    return Command(qint32(first) + index);
}

// How many ids the range holds.
constexpr int CommandCount(Command first, Command last)
{
    return qint32(last) - qint32(first) + 1;
}

// The sentence for the status bar; empty for the ids that only the program itself sends.
QString CommandPrompt(Command command);
// The short name for tooltips, button labels and lists; empty likewise, and for the entries of the built menus.
QString CommandTip(Command command);
