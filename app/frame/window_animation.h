// Lets a window grow out of the taskbar's notification area.
#pragma once

class QWidget;

// The window is in front afterwards; at once when the user has switched window animation off.
void AnimateFromTray(QWidget& window);
