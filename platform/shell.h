// Handing addresses and files to other programs. Nothing here goes through a command shell, and each function
// answers whether the other program was started; telling the user is the caller's part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A wish that the started program may ignore.
enum class FirstWindow { Shown, Hidden };

// Opens an address with the program that the system has for its scheme, or a file with the one for its type.
bool ShellOpen(std::u16string_view addressOrPath, FirstWindow window = FirstWindow::Shown);

// Runs a local file if it is a program, and otherwise opens it. `parameters` is the text as the user typed it:
// arguments between spaces, grouped by double quotes. Never call this with a path that came from a page.
bool ShellOpenFile(std::u16string_view path, std::u16string_view parameters = {});

// Starts a program that the system knows by this name. Each argument arrives as one, whatever it contains.
bool StartProgram(std::u16string_view name, const std::vector<std::u16string>& arguments,
                  FirstWindow window = FirstWindow::Shown);

}  // namespace platform
