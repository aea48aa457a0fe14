// The program's pictures. They are drawings, rendered when first painted and at the scale of the screen, so asking
// for an icon costs next to nothing.
#pragma once

#include <QIcon>
#include <QSize>

enum class Picture {
    Program,

    // The small buttons of the bars, 16 x 16. QIcon::Active is their look under the mouse.
    Go,
    Search,
    Find,
    Highlight,
    ClosePanel,

    // The tabs of the side panel, kItemIconSize.
    TreePage,
    ListPage,

    // The state in front of a tab's label, kTabStateSize.
    TabLocked,
    TabConnecting,
    TabLoading,
    TabUnseen,
    TabShiftLocked,
    TabBothLocked,

    // Beside the text of a message box.
    Information,
    Question,
    Warning,
    Error,

    // The panes of the status bar, kStatusIconSize.
    Images,
    Videos,
    Sounds,
    Scripts,
    Java,
    ActiveXDownload,
    ActiveXRun,
    Secure,
};

inline constexpr QSize kItemIconSize(16, 15);
inline constexpr QSize kTabStateSize(7, 16);
inline constexpr QSize kStatusIconSize(14, 14);

QIcon PictureIcon(Picture picture);
// The picture as it is while its switch is on; grey and struck through while it is off.
QIcon SwitchIcon(Picture picture, bool on);

// The built-in images of the toolbars. A button table gives a button's index in its strip.
enum class ToolStrip { Navigation, ViewMode, Favorites, Function };
enum class ToolSize { Small, Large };
enum class ToolLook { Normal, Hot, Disabled };

constexpr QSize ToolImageSize(ToolSize size)
{
    return size == ToolSize::Small ? QSize(16, 16) : QSize(22, 24);
}

int ToolImageCount(ToolStrip strip);
// Has the three looks as QIcon::Normal, Active and Disabled. Null for an index that has no picture.
QIcon ToolIcon(ToolStrip strip, int index);
