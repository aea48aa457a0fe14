#include "platform/taskbar.h"

#include <iterator>
#include <string_view>
#include <windows.h>

// This one needs <windows.h>.
#include <shellapi.h>

namespace platform {
namespace {

ScreenRect ToScreenRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Narrows the area down while it walks the taskbar's windows.
BOOL CALLBACK VisitTaskbarChild(HWND child, LPARAM areaAddress)
{
    constexpr int kSameRowTolerance = 5;

    auto& area = *reinterpret_cast<RECT*>(areaAddress);
    wchar_t buffer[32];
    const std::wstring_view className(buffer, GetClassNameW(child, buffer, static_cast<int>(std::size(buffer))));
    if (className == L"TrayNotifyWnd")
        GetWindowRect(child, &area);
    if (className != L"TrayClockWClass")
        return TRUE;

    RECT clock{};
    GetWindowRect(child, &clock);
    if (clock.bottom >= area.bottom - kSameRowTolerance)
        area.right = clock.left;
    else
        area.top = clock.bottom;
    return FALSE;
}

// For a shell that only tells where its taskbar lies.
std::optional<ScreenRect> FarEndOfTaskbar()
{
    constexpr int kStartFromEnd = 100;
    constexpr int kEndFromEnd = 16;

    APPBARDATA taskbar{.cbSize = sizeof taskbar};
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &taskbar))
        return std::nullopt;
    const ScreenRect bar = ToScreenRect(taskbar.rc);
    if (taskbar.uEdge == ABE_LEFT || taskbar.uEdge == ABE_RIGHT)
        return ScreenRect{bar.left, bar.bottom - kStartFromEnd, bar.right, bar.bottom - kEndFromEnd};
    return ScreenRect{bar.right - kStartFromEnd, bar.top, bar.right - kEndFromEnd, bar.bottom};
}

}  // namespace

std::optional<ScreenRect> NotificationAreaRect()
{
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT area{};
    if (!taskbar || !GetWindowRect(taskbar, &area))
        return FarEndOfTaskbar();
    EnumChildWindows(taskbar, VisitTaskbarChild, reinterpret_cast<LPARAM>(&area));
    return ToScreenRect(area);
}

bool IsWindowAnimationOn()
{
    ANIMATIONINFO animation{.cbSize = sizeof animation};
    return SystemParametersInfoW(SPI_GETANIMATION, sizeof animation, &animation, 0) && animation.iMinAnimate != 0;
}

}  // namespace platform
