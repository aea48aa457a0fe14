#include "platform/window_menus.h"

#include <windows.h>

namespace platform {

bool AreKeyboardCuesOn()
{
    const auto isOn = [](UINT setting) {
        BOOL on = FALSE;
        return SystemParametersInfoW(setting, 0, &on, 0) && on;
    };
    return isOn(SPI_GETUIEFFECTS) && isOn(SPI_GETKEYBOARDCUES);
}

bool OpenSystemMenu(std::uintptr_t window)
{
    return PostMessageW(reinterpret_cast<HWND>(window), WM_SYSCOMMAND, SC_KEYMENU, L' ');
}

}  // namespace platform
