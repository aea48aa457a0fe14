// Between our UTF-16 strings and the system's, which hold the same units in another type.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline std::wstring Wide(std::u16string_view text)
{
    return {text.begin(), text.end()};
}

inline std::u16string Utf16(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

}  // namespace platform
