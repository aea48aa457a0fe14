// What a browser view and the rest of the program tell each other about pages, in types that need no engine.
#pragma once

#include "store/link_item.h"

#include <QList>
#include <QString>

inline const QString kBlankPage = QStringLiteral("about:blank");

enum class NavigationKind {
    Link,     // followed by the user
    Program,  // Navigate or GoHome
    Form,
    Redirect,  // by the server, a refresh header or a script
    Reload,
    History,  // back or forward
    Other,    // such as a frame that loads by itself
};

struct Navigation {
    QString url;
    NavigationKind kind = NavigationKind::Program;
    bool topLevel = true;
};

enum class ReadyState { Uninitialized = 0, Loading = 1, Interactive = 3, Complete = 4 };

enum class SecureLock { Unsecure = 0, Mixed = 1, Secure = 2 };

enum class TextSize { Smallest = 0, Small = 1, Medium = 2, Large = 3, Largest = 4 };

enum class TravelDirection { Back, Forward };

enum class PageCommand {
    Cut,
    Copy,
    Paste,
    SelectAll,
    Undo,
    Find,  // the find dialog
    ViewSource,
    SaveAs,
    Properties,
    Print,
    PrintPreview,
    PageSetup,
    PrintSetup,
    InternetOptions,
    Unload,  // runs the page's unload handlers; the page stays
};

// What to collect from a page.
struct Extraction {
    bool selectionOnly = false;
    bool images = false;
    bool links = false;
};
