#include "app/integration/running_program.h"

#include "kit/artwork.h"
#include "platform/user_settings.h"

#include <QBuffer>

namespace {

std::string DrawIcon()
{
    constexpr QSize kSize(platform::kDesktopIconSize, platform::kDesktopIconSize);
    QBuffer png;
    PictureIcon(Picture::Program).pixmap(kSize, 1.0).save(&png, "PNG");
    return png.data().toStdString();
}

}  // namespace

Program RunningProgram()
{
    return {platform::ExecutablePath(), DrawIcon};
}
