// What the system has to say about the menus of a window.
#pragma once

#include <cstdint>

namespace platform {

// Whether the user wants access keys underlined at all times, and not only while the keyboard is in use.
bool AreKeyboardCuesOn();

// Has the system open the menu of a top-level window's caption, given the window's native handle. False where a
// program cannot ask for that, as on Linux.
bool OpenSystemMenu(std::uintptr_t window);

}  // namespace platform
