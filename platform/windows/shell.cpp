#include "platform/shell.h"

#include "platform/windows/wide.h"

#include <filesystem>
#include <windows.h>

// This one needs <windows.h>.
#include <shellapi.h>

namespace platform {
namespace {

const wchar_t* NullIfEmpty(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str();
}

bool Execute(std::u16string_view target, std::u16string_view parameters, const std::wstring& folder, FirstWindow window)
{
    // The shell would take that for the current folder.
    if (target.empty())
        return false;
    const std::wstring file = Wide(target);
    const std::wstring arguments = Wide(parameters);
    SHELLEXECUTEINFOW request{
        .cbSize = sizeof request,
        .fMask = SEE_MASK_FLAG_NO_UI,
        .hwnd = GetActiveWindow(),
        .lpVerb = L"open",
        .lpFile = file.c_str(),
        .lpParameters = NullIfEmpty(arguments),
        .lpDirectory = NullIfEmpty(folder),
        .nShow = window == FirstWindow::Shown ? SW_SHOW : SW_HIDE,
    };
    return ShellExecuteExW(&request);
}

// Programs split their command line themselves. By the usual rules a backslash is special only before a quote.
std::u16string Quoted(const std::u16string& argument)
{
    if (!argument.empty() && argument.find_first_of(u" \t\r\n\v\"") == std::u16string::npos)
        return argument;
    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (const char16_t character : argument) {
        if (character == u'"')
            quoted.append(backslashes + 1, u'\\');
        backslashes = character == u'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, u'\\') + u'"';
}

}  // namespace

bool ShellOpen(std::u16string_view addressOrPath, FirstWindow window)
{
    // The shell puts the address between quotes into the handler's command line, which it must not get out of.
    std::u16string target;
    for (const char16_t character : addressOrPath)
        target += character == u'"' ? u"%22" : std::u16string(1, character);
    return Execute(target, {}, {}, window);
}

bool ShellOpenFile(std::u16string_view path, std::u16string_view parameters)
{
    return Execute(path, parameters, std::filesystem::path(Wide(path)).parent_path(), FirstWindow::Shown);
}

bool StartProgram(std::u16string_view name, const std::vector<std::u16string>& arguments, FirstWindow window)
{
    std::u16string line;
    for (const std::u16string& argument : arguments)
        line += (line.empty() ? u"" : u" ") + Quoted(argument);
    return Execute(name, line, {}, window);
}

}  // namespace platform
