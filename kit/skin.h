// A toolbar's images as the skin files give them. A file that the user has replaced wins; where a file is missing,
// damaged or still the one that ships with the program, the drawings are used, which are sharp at any scale.
#pragma once

#include "kit/artwork.h"

#include <QColor>
#include <QImage>
#include <QPalette>

#include <array>

inline constexpr QRgb kSkinMaskColor = qRgb(255, 0, 255);

// One file name for each ToolLook, in its order.
using SkinFiles = std::array<QString, 3>;

// The files of the default skin, relative to the program's folder: "skin/default/toolbar1_small_hot.bmp" and so on.
SkinFiles DefaultSkinFiles(ToolStrip strip, ToolSize size);
inline constexpr QStringView kSkinBackgroundFile = u"skin/default/back.bmp";

// The bitmap in a skin file; null when the file is missing, damaged or absurdly large. A relative name is looked for
// in the current folder, then beside the program.
QImage LoadSkinBitmap(const QString& file);
// The same for a background. In a bitmap with a colour table, the first pixel's colour and the three greys of a classic
// 3D frame stand for the colours of the window.
QImage LoadSkinBackground(const QString& file, const QPalette& palette);

class SkinnedStrip {
public:
    SkinnedStrip(ToolStrip strip, ToolSize size, const SkinFiles& files, QColor mask = kSkinMaskColor);

    // Has the three looks as QIcon::Normal, Active and Disabled, each of ToolImageSize.
    QIcon Icon(int index) const;

private:
    ToolStrip m_strip;
    ToolSize m_size;
    std::array<QImage, 3> m_replaced;  // by look; null where the drawings are used
};

// The content of a file of the default skin.
QByteArray MakeSkinFile(ToolStrip strip, ToolSize size, ToolLook look);
