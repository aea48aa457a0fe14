// What the window animation needs to know about the desktop.
#pragma once

#include <optional>

namespace platform {

// In device pixels; the right and bottom edges lie outside.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The taskbar's notification area without the clock. Nothing when the desktop does not tell, as on Linux.
std::optional<ScreenRect> NotificationAreaRect();

// Whether the user wants windows animated as they are minimised and restored.
bool IsWindowAnimationOn();

}  // namespace platform
