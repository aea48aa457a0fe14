// Opening a file for reading only when it is a plain one. What was opened is asked, not the path: a pipe or a device
// put in the file's place between a look and the open could otherwise hold the reader for ever.
#pragma once

#include <string>

namespace platform {

// A descriptor of the C library, which QFile can take over, or -1 when the file cannot be opened or is no plain file.
int OpenPlainFile(const std::u16string& path);

}  // namespace platform
