#include "platform/code_page.h"

#include "platform/windows/wide.h"

#include <windows.h>

namespace platform {
namespace {

// By its number, because the system's own code page is this one only on a Japanese Windows.
constexpr UINT kCodePage = 932;
constexpr std::size_t kMaxBytesPerCharacter = 2;

}  // namespace

std::optional<std::string> EncodeCp932(std::u16string_view text)
{
    if (text.empty())
        return std::string();
    std::string bytes(text.size() * kMaxBytesPerCharacter, '\0');
    BOOL substituted = FALSE;
    bytes.resize(WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, Wide(text).c_str(), static_cast<int>(text.size()),
                                     bytes.data(), static_cast<int>(bytes.size()), nullptr, &substituted));
    if (substituted || bytes.empty())
        return std::nullopt;
    return bytes;
}

std::u16string DecodeCp932(std::string_view bytes)
{
    const int size = static_cast<int>(bytes.size());
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(kCodePage, 0, bytes.data(), size, text.data(), size));
    return Utf16(text);
}

}  // namespace platform
