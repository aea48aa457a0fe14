// Turns the SVG files of res/art into pictures. Every variant comes from one file by recolouring: a tint takes the
// place of the three blues that the file is drawn in, and the hot and disabled looks are made from the pixels.
#pragma once

#include "kit/artwork.h"

#include <QColor>
#include <QImage>

struct Tint {
    QRgb light;
    QRgb middle;
    QRgb dark;
};

namespace tint {
inline constexpr Tint kBlue{0xd8e9fc, 0x4f94e8, 0x2563b0};
inline constexpr Tint kAmber{0xffe6a1, 0xf9c440, 0xbf830c};
inline constexpr Tint kRed{0xfcd9d5, 0xe8584e, 0xb0322a};
inline constexpr Tint kOrange{0xfee0c2, 0xf5913a, 0xbc5d10};
inline constexpr Tint kLime{0xe8f4c4, 0xa4cc3e, 0x688c15};
inline constexpr Tint kGreen{0xd1efd6, 0x45b060, 0x247a3c};
inline constexpr Tint kTeal{0xc9efea, 0x2fb5a6, 0x147a70};
inline constexpr Tint kSky{0xdcf4fd, 0x6ccdf2, 0x2689b3};
inline constexpr Tint kIndigo{0xdcdefa, 0x6169d8, 0x3a409e};
inline constexpr Tint kPurple{0xecdcf9, 0xa866d9, 0x743aa1};
inline constexpr Tint kPink{0xfddeec, 0xf283b4, 0xbb437a};
inline constexpr Tint kBrown{0xeddfd1, 0xb0825a, 0x7a5331};
inline constexpr Tint kGrey{0xe4e8ed, 0x9aa5b3, 0x616d7d};
inline constexpr Tint kWhite{0xffffff, 0xf4f6f9, 0x8591a1};
inline constexpr Tint kBlack{0xb9c0ca, 0x48515e, 0x232932};
}  // namespace tint

// Files are named without folder and extension. A drawing without a name is empty.
struct Drawing {
    const char* name = nullptr;
    Tint tint = tint::kBlue;
    const char* badge = nullptr;  // laid over it, in its own colours
};

// The drawing as large as fits, in the middle of a transparent image.
QImage RenderDrawing(const Drawing& drawing, QSize pixels, ToolLook look);
// An icon that renders the drawing when it is needed, in the look that goes with the QIcon::Mode.
QIcon DrawingIcon(const Drawing& drawing);

// The bitmap with the pixels of one colour made transparent.
QImage WithoutColor(const QImage& bitmap, QColor mask);
