#include "platform/code_page.h"

#include <bit>
#include <iconv.h>

namespace platform {
namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
// Not SHIFT_JIS, which turns the backslash and the tilde into other signs.
constexpr const char* kCodePage = "CP932";

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as far as it can, takes that much off `input`, and answers how many bytes it wrote.
    std::size_t Convert(std::string_view& input, void* output, std::size_t room)
    {
        if (!IsOpen() || input.empty())
            return 0;
        char* in = const_cast<char*>(input.data());
        char* out = static_cast<char*>(output);
        std::size_t inLeft = input.size();
        std::size_t outLeft = room;
        iconv(m_handle, &in, &inLeft, &out, &outLeft);
        input.remove_prefix(input.size() - inLeft);
        return room - outLeft;
    }

private:
    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    iconv_t m_handle;
};

}  // namespace

std::optional<std::string> EncodeCp932(std::u16string_view text)
{
    thread_local Converter converter(kCodePage, kUtf16);
    std::string_view input(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    std::string bytes(input.size(), '\0');
    bytes.resize(converter.Convert(input, bytes.data(), bytes.size()));
    if (!input.empty())
        return std::nullopt;
    return bytes;
}

std::u16string DecodeCp932(std::string_view bytes)
{
    thread_local Converter converter(kUtf16, kCodePage);
    std::u16string text(bytes.size(), u'\0');
    std::size_t length = 0;
    while (!bytes.empty()) {
        length += converter.Convert(bytes, &text[length], (text.size() - length) * sizeof(char16_t)) / sizeof(char16_t);
        if (!bytes.empty()) {
            text[length++] = u'\uFFFD';
            bytes.remove_prefix(1);
        }
    }
    text.resize(length);
    return text;
}

}  // namespace platform
