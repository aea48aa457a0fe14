#include "app/integration/rules/browser_remote.h"

#include "platform/code_page.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kTimeout{10'000};
constexpr std::u16string_view kListedServices[] = {u"NETSCAPE", u"NETSCAPE6"};

constexpr std::size_t kMaxItemBytes = 255;
constexpr std::size_t kMaxFieldBytes = 255;
constexpr std::size_t kMaxReplyBytes = 32767;
constexpr std::size_t kMaxWindows = 500;
constexpr std::size_t kWindowIdBytes = 4;

bool IsLeadByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
}

// Little-endian. What a short reply lacks counts as zero.
std::uint32_t WindowIdAt(std::string_view reply, std::size_t index)
{
    const std::string_view bytes = reply.substr(std::min(index * kWindowIdBytes, reply.size()), kWindowIdBytes);
    std::uint32_t id = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        id = id << 8 | static_cast<unsigned char>(*byte);
    return id;
}

std::u16string WindowItem(std::uint32_t id)
{
    const std::string digits = std::to_string(static_cast<std::int32_t>(id));
    return {digits.begin(), digits.end()};
}

std::u16string PercentEncoded(char16_t ascii)
{
    constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
    return {u'%', kDigits[ascii / 16], kDigits[ascii % 16]};
}

// Takes the field up to its closing quote off the reply. A long one is cut between two characters.
std::u16string TakeField(std::string_view& reply)
{
    std::string field;
    std::size_t wholeSize = 0;
    while (!reply.empty() && reply.front() != '"') {
        if (reply.front() == '\\')
            reply.remove_prefix(1);
        const std::string_view character = reply.substr(0, !reply.empty() && IsLeadByte(reply.front()) ? 2 : 1);
        reply.remove_prefix(character.size());
        wholeSize += character.size();
        if (wholeSize <= kMaxFieldBytes)
            field += character;
    }
    return platform::DecodeCp932(field);
}

bool LooksLikeOption(std::u16string_view address)
{
    const auto first = std::ranges::find_if(address, [](char16_t character) { return character > u' '; });
    return first != address.end() && (*first == u'-' || *first == u'/');
}

}  // namespace

bool BrowserRemote::Start(const OutsideBrowser& browser, std::u16string_view address)
{
    return !LooksLikeOption(address) && platform::StartProgram(browser.name, {std::u16string(address)}, browser.window);
}

bool BrowserRemote::OpenInRunning(const OutsideBrowser& browser, std::u16string_view address) const
{
    if (!DdeOpenUrl(browser.name, address) && !Start(browser, address))
        return false;
    DdeActivate(browser.name);
    return true;
}

std::vector<platform::OutsidePage> BrowserRemote::ListBrowserWindows() const
{
    std::vector<platform::OutsidePage> pages = platform::ListShellPages();
    std::ranges::reverse(pages);
    for (const std::u16string_view service : kListedServices) {
        const std::vector<platform::OutsidePage> more = DdeListWindows(service);
        pages.insert(pages.begin(), more.begin(), more.end());
    }
    return pages;
}

std::uint32_t BrowserRemote::DdeActivate(std::u16string_view service) const
{
    const auto [client, conversation] = Connect(service, u"WWW_Activate");
    return conversation ? WindowIdAt(conversation->Request(u"0xFFFFFFFF,0x0", kTimeout).value_or(""), 0) : 0;
}

bool BrowserRemote::DdeOpenUrl(std::u16string_view service, std::u16string_view address) const
{
    const auto item = OpenUrlItem(address);
    if (!item)
        return false;
    if (const auto [client, conversation] = Connect(service, u"WWW_OpenURL"); conversation)
        conversation->Request(*item, kTimeout);
    else
        return false;
    DdeActivate(service);
    return true;
}

std::vector<platform::OutsidePage> BrowserRemote::DdeListWindows(std::u16string_view service) const
{
    auto [client, conversation] = Connect(service, u"WWW_ListWindows");
    const auto ids = conversation ? conversation->Request(u"0xFFFFFFFF", kTimeout) : std::nullopt;
    if (!ids)
        return {};
    conversation.reset();
    conversation = client->Connect(service, u"WWW_GetWindowInfo");

    std::vector<platform::OutsidePage> pages;
    for (std::size_t index = 0; conversation && index < kMaxWindows && WindowIdAt(*ids, index) != 0; ++index) {
        const auto reply = conversation->Request(WindowItem(WindowIdAt(*ids, index)), kTimeout);
        if (platform::OutsidePage page = ParseWindowInfo(reply.value_or("")); page != platform::OutsidePage())
            pages.push_back(std::move(page));
    }
    return pages;
}

std::optional<std::u16string> BrowserRemote::OpenUrlItem(std::u16string_view address)
{
    // Nothing in the address may end its field, or escape the quote that does.
    std::u16string item = u"\"";
    for (const char16_t& character : address) {
        const bool escapesQuote = character == u'\\' && &character == &address.back();
        if (character == u'"' || character < u' ' || escapesQuote)
            item += PercentEncoded(character);
        else
            item += character;
    }
    item += u"\",,0xFFFFFFFF,0x0,,,";

    const auto bytes = platform::EncodeCp932(item);
    if (!bytes || bytes->size() > kMaxItemBytes || platform::DecodeCp932(*bytes) != item)
        return std::nullopt;
    return item;
}

platform::OutsidePage BrowserRemote::ParseWindowInfo(std::string_view reply)
{
    reply = reply.substr(0, std::min(reply.find('\0'), kMaxReplyBytes));
    if (reply.starts_with('"'))
        reply.remove_prefix(1);
    platform::OutsidePage page;
    page.address = TakeField(reply);
    reply.remove_prefix(std::min(reply.find_first_not_of("\","), reply.size()));
    page.title = TakeField(reply);
    return page;
}

BrowserRemote::Connection BrowserRemote::Connect(std::u16string_view service, std::u16string_view topic) const
{
    Connection connection{platform::OpenDdeClient()};
    if (connection.client)
        connection.conversation = connection.client->Connect(service, topic);
    else
        m_onDdeFailure();
    return connection;
}
