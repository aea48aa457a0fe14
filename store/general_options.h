// The switches of the "GeneralProperty" setting.
#pragma once

#include <QFlags>

// Each switch is one bit of the stored number, so changing a value would give existing settings
// another meaning. StartupPages with RestoreLastTabs is stored as 0x600000. The bits 0x800, 0x8000
// and 0x100000 have no name here.
enum class General : quint32 {
    NewTabFromTree = 0x10,
    NewTabFromList = 0x20,
    NewTabFromMenu = 0x40,
    NewTabFromAddress = 0x80,
    NewTabFromRecentClosed = 0x100,
    NewTabFromSearch = 0x200,
    NewTabFromLinkBar = 0x400,
    ListOutsideBrowsers = 0x1000,
    NoUpRow = 0x2000,
    CollapseChildren = 0x4000,
    TitleRules = 0x10000,
    CloseOnTitleRule = 0x20000,
    UrlRules = 0x40000,
    CloseOnUrlRule = 0x80000,
    StartupPages = 0x200000,
    RestoreLastTabs = 0x400000,
    FoldersFirst = 0x800000,
    LinksFirst = 0x1000000,
    SeveralInstances = 0x2000000,
    NoDefaultBrowserQuestion = 0x4000000,
    BrowserLikeFrame = 0x8000000,
    OwnUserAgent = 0x10000000,
    NoTargetNames = 0x20000000,
    SaveAtEveryChange = 0x40000000,
    // The top bit, which is why the underlying type must be unsigned.
    MouseGestures = 0x80000000,
};
Q_DECLARE_FLAGS(GeneralOptions, General)
Q_DECLARE_OPERATORS_FOR_FLAGS(GeneralOptions)
