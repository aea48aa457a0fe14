// Writes skin/default below the current folder from the drawings. The target regenerate_skin runs it in the sources.
#include "kit/drawing.h"
#include "kit/skin.h"

#include <QFile>
#include <QGuiApplication>

namespace {

bool WriteStrip(ToolStrip strip, ToolSize size)
{
    // The value of the look is the index into the strip's file names, so both must keep the same
    // order.
    for (const ToolLook look : {ToolLook::Normal, ToolLook::Hot, ToolLook::Disabled}) {
        QFile file(DefaultSkinFiles(strip, size)[int(look)]);
        // Flushing brings out a write error that the buffer would otherwise hide until the file
        // closes.
        if (!file.open(QIODevice::WriteOnly) || file.write(MakeSkinFile(strip, size, look)) < 0 || !file.flush())
            return false;
    }
    return true;
}

bool WriteSkin()
{
    for (const auto strip : {ToolStrip::Navigation, ToolStrip::ViewMode, ToolStrip::Favorites, ToolStrip::Function}) {
        // Stops at the first failure and leaves the files written so far in place.
        if (!WriteStrip(strip, ToolSize::Small) || !WriteStrip(strip, ToolSize::Large))
            return false;
    }
    constexpr QSize kTileSize(64, 64);
    const QImage tile = RenderDrawing({"bar_background"}, kTileSize, ToolLook::Normal);
    // RGB32 has no alpha channel, so the background tile is saved opaque.
    return tile.convertToFormat(QImage::Format_RGB32).save(kSkinBackgroundFile.toString());
}

}  // namespace

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    if (WriteSkin())
        return EXIT_SUCCESS;
    qCritical("Cannot write to skin/default.");
    return EXIT_FAILURE;
}
