// Conversion between UTF-16 and code page 932, the Japanese code page of our files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing when the code page lacks a character. Some characters map one way only, so success is no promise that
// the bytes convert back to the same text.
std::optional<std::string> EncodeCp932(std::u16string_view text);

// Bytes that mean nothing in the code page become a replacement character.
std::u16string DecodeCp932(std::string_view bytes);

}  // namespace platform
