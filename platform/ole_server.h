// What the program does when the system has started it on behalf of another program.
#pragma once

#include <string_view>

namespace platform {

// Offers objects of the class, given as "{...}", and returns when the last one has been released or nobody has come
// for one in a while. False, at once, when the class cannot be offered, as on Linux.
bool ServeOleClass(std::u16string_view classId);

}  // namespace platform
