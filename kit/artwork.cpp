/*
 * Turns a picture or a place in a toolbar strip into an icon. Both lead to a Drawing, which names
 * a shape and may add a tint and a badge, and DrawingIcon makes the icon from it. Pictures are
 * looked up in a switch, toolbar images by position in constant tables, so the order of a table is
 * part of its meaning.
 */
#include "kit/artwork.h"

#include "kit/drawing.h"

#include <span>

namespace {

using namespace tint;

Drawing DrawingOf(Picture picture)
{
    // There is no default label, so that compilers can warn when a new Picture has no case. A
    // value outside the enumeration falls through to the empty drawing at the end.
    switch (picture) {
        // clang-format off
    case Picture::Program:         return {"program"};
    case Picture::Go:              return {"go", kGreen};
    case Picture::Search:          return {"search"};
    case Picture::Find:            return {"find"};
    case Picture::Highlight:       return {"highlight", kAmber};
    case Picture::ClosePanel:      return {"close"};
    case Picture::TreePage:        return {"tree", kAmber};
    case Picture::ListPage:        return {"list"};
    case Picture::TabLocked:       return {"state_lock", kBlack};
    // Connecting, loading and unseen share one square, and the three locks share one shape: the
    // tint alone tells them apart.
    case Picture::TabConnecting:   return {"state_square", kRed};
    case Picture::TabLoading:      return {"state_square", kAmber};
    case Picture::TabUnseen:       return {"state_square", kBlue};
    case Picture::TabShiftLocked:  return {"state_lock", kRed};
    case Picture::TabBothLocked:   return {"state_lock", kBlue};
    case Picture::Information:     return {"message_information"};
    case Picture::Question:        return {"message_question"};
    case Picture::Warning:         return {"message_warning", kAmber};
    case Picture::Error:           return {"message_stop", kRed};
    case Picture::Images:          return {"status_image"};
    case Picture::Videos:          return {"status_video", kPurple};
    case Picture::Sounds:          return {"status_sound", kTeal};
    case Picture::Scripts:         return {"status_script", kAmber};
    case Picture::Java:            return {"status_applet", kBrown};
    case Picture::ActiveXDownload: return {"status_component_download", kIndigo};
    case Picture::ActiveXRun:      return {"status_component_run", kGreen};
    case Picture::Secure:          return {"status_lock", kAmber};
        // clang-format on
    }
    return {};
}

// These four stand both in the navigation strip and in the view mode strip, so a change here shows
// in both.
constexpr Drawing kNormalMode{"mode_normal"};
constexpr Drawing kSurfingMode{"mode_surfing"};
constexpr Drawing kPreviewMode{"mode_preview"};
constexpr Drawing kEditMode{"mode_edit"};
// Shared in the same way by the favorites and function strips, where they take places 0 and 1.
constexpr Drawing kNewLink{"link", kBlue, "badge_plus"};
constexpr Drawing kNewFolder{"folder", kAmber, "badge_plus"};

// Skin files have room for 40 images; the places that no button uses are empty.
constexpr Drawing kNavigationStrip[40] = {
    {"back"},
    {"forward"},
    {"stop", kRed},
    {"refresh", kGreen},
    {"home"},
    {"star", kAmber},
    {"tab", kBlue, "badge_plus"},
    {"tab", kBlue, "badge_cross"},
    kNormalMode,
    kSurfingMode,
    kPreviewMode,
    kEditMode,
    {"tabs", kBlue, "badge_stop"},
    {"tabs", kBlue, "badge_refresh"},
    {"chain", kBlue, "badge_forbid"},
    {"title", kBlue, "badge_forbid"},
    {"cut"},
    {"copy"},
    {"paste", kBrown},
    {"print"},
    {"folder_open", kAmber},
    {"folder", kAmber, "badge_up"},
    {"source"},
    {"gear", kGrey},
    {"globe", kBlue, "badge_gear"},
    {"clock"},
    {"text_size"},
    {"shift_lock", kRed},
    {"lock", kBlack},
    {"tabs", kBlue, "badge_cross"},
    {"close_others"},
    {"close_right"},
    {"offline"},
    {},
    {},
    {"auto_refresh", kGreen},
};

// Places 0 to 3 match places 8 to 11 of the navigation strip.
constexpr Drawing kViewModeStrip[] = {kNormalMode, kSurfingMode, kPreviewMode, kEditMode};

constexpr Drawing kFavoritesStrip[] = {kNewLink, kNewFolder, {"globe", kBlue, "badge_down"}};

constexpr Drawing kFunctionStrip[] = {
    kNewLink,
    kNewFolder,
    {"chain", kBlue, "badge_down"},
    {"selected_links", kBlue, "badge_down"},
    {"image", kBlue, "badge_down"},
    {"selected_images", kBlue, "badge_down"},
    {"chain", kBlue, "badge_filter"},
};

std::span<const Drawing> DrawingsOf(ToolStrip strip)
{
    // Indexed by the value of ToolStrip, so the order must be that of the enumeration. The spans
    // point to the constant tables above and stay valid after the return.
    constexpr std::span<const Drawing> kStrips[] = {kNavigationStrip, kViewModeStrip, kFavoritesStrip, kFunctionStrip};
    return kStrips[int(strip)];
}

}  // namespace

QIcon PictureIcon(Picture picture)
{
    return DrawingIcon(DrawingOf(picture));
}

QIcon SwitchIcon(Picture picture, bool on)
{
    // The off state keeps the shape alone and replaces tint and badge: Videos turns from purple to
    // grey and gains "status_off".
    return on ? PictureIcon(picture) : DrawingIcon({DrawingOf(picture).name, kGrey, "status_off"});
}

int ToolImageCount(ToolStrip strip)
{
    // Counts the empty places too: the navigation strip answers 40.
    return int(DrawingsOf(strip).size());
}

QIcon ToolIcon(ToolStrip strip, int index)
{
    if (index < 0 || index >= ToolImageCount(strip))
        return {};
    const Drawing& drawing = DrawingsOf(strip)[index];
    // A place within the range may still be empty, such as 33 in the navigation strip. It has no
    // name to draw, so the icon is null.
    return drawing.name ? DrawingIcon(drawing) : QIcon();
}
