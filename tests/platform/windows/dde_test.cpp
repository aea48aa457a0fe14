#include "platform/dde.h"

#include "app/integration/rules/bookmark_file_type.h"
#include "app/integration/rules/browser_remote.h"
#include "platform/windows/hidden_window.h"
#include "platform/windows/wide.h"
#include "tests/platform/harness/peer.h"

#include <map>
#include <windows.h>

// These need <windows.h>.
#include <dde.h>
#include <ddeml.h>

using namespace std::literals;
using platform::OutsidePage;
using platform::Wide;

namespace {

// By topic and item. Window 8 gives no reply, and 5 lies beyond the list's end.
const std::map<std::u16string, std::string> kReplies = {
    {u"WWW_Activate 0xFFFFFFFF,0x0", "\x34\x12\0\0"s},
    {u"WWW_ListWindows 0xFFFFFFFF", "\7\0\0\0\x08\0\0\0\x09\0\0\0\xFE\xFF\xFF\xFF\0\0\0\0\5\0\0\0"s},
    {u"WWW_GetWindowInfo 7", "\"http://seven.test/\",\"\x8E\xB5\",\"\"\0"s},
    {u"WWW_GetWindowInfo 9", "\"\",\"\"\0"s},
    {u"WWW_GetWindowInfo -2", "\"http://last.test/\",\"\0"s},
};

std::u16string TextOf(ATOM atom)
{
    wchar_t text[256] = {};
    GlobalGetAtomNameW(atom, text, std::size(text));
    return platform::Utf16(text);
}

// Reports every request. It speaks the protocol's window messages itself, since a server made with Wine's DDE library
// follows each reply with an acknowledgement that clients take for the next one's.
class FakeBrowser {
public:
    explicit FakeBrowser(std::u16string service) : m_service(std::move(service)) {}

private:
    bool OnMessage(UINT message, WPARAM sender, LPARAM words)
    {
        const auto client = reinterpret_cast<HWND>(sender);
        if (message == WM_DDE_INITIATE && TextOf(LOWORD(words)) == m_service)
            Accept(client, TextOf(HIWORD(words)));
        else if (message == WM_DDE_REQUEST && LOWORD(words) == CF_TEXT)
            Answer(client, HIWORD(words));
        else if (message == WM_DDE_TERMINATE)
            PostMessageW(client, WM_DDE_TERMINATE, Self(), 0);
        return false;
    }

    void Accept(HWND client, const std::u16string& topic)
    {
        m_topics[client] = topic;
        SendMessageW(client, WM_DDE_ACK, Self(),
                     MAKELPARAM(GlobalAddAtomW(Wide(m_service).c_str()), GlobalAddAtomW(Wide(topic).c_str())));
    }

    void Answer(HWND client, ATOM item)
    {
        const std::u16string request = m_topics[client] + u' ' + TextOf(item);
        Peer::Report(request);
        if (!kReplies.contains(request)) {
            PostMessageW(client, WM_DDE_ACK, Self(), PackDDElParam(WM_DDE_ACK, 0, item));
            return;
        }
        std::string reply = kReplies.at(request);
        // The last window's title tells the services apart.
        if (request.ends_with(u"-2"))
            reply.insert(reply.end() - 1, m_service.begin(), m_service.end());
        const HGLOBAL memory = GlobalAlloc(GHND, offsetof(DDEDATA, Value) + reply.size());
        auto* data = static_cast<DDEDATA*>(GlobalLock(memory));
        data->fResponse = data->fRelease = true;
        data->cfFormat = CF_TEXT;
        std::ranges::copy(reply, data->Value);
        GlobalUnlock(memory);
        PostMessageW(client, WM_DDE_DATA, Self(), PackDDElParam(WM_DDE_DATA, reinterpret_cast<UINT_PTR>(memory), item));
    }

    WPARAM Self() const { return reinterpret_cast<WPARAM>(m_window.Handle()); }

    std::u16string m_service;
    std::map<HWND, std::u16string> m_topics;
    platform::HiddenWindow m_window{L"FakeBrowser", {}, std::bind_front(&FakeBrowser::OnMessage, this)};
};

const PeerRole kBrowser(u"browser", [](const Texts& service) {
    const FakeBrowser browser(service[0]);
    Peer::Report(u"ready");
    Peer::Serve();
});

// Sends commands as the shell does.
const PeerRole kShell(u"shell", [](const Texts& commands) {
    DWORD instance = 0;
    const auto ignore = [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return HDDEDATA(); };
    DdeInitializeW(&instance, ignore, APPCMD_CLIENTONLY, 0);
    const auto name = [&](const wchar_t* text) { return DdeCreateStringHandleW(instance, text, CP_WINUNICODE); };
    const HCONV conversation = DdeConnect(instance, name(L"quillmere"), name(L"System"), nullptr);
    for (std::u16string command : commands) {
        const bool taken = DdeClientTransaction(reinterpret_cast<BYTE*>(command.data()), (command.size() + 1) * 2,
                                                conversation, nullptr, 0, XTYP_EXECUTE, 60'000, nullptr);
        Peer::Report(taken ? u"taken" : u"refused");
    }
    DdeUninitialize(instance);
});

class DdeTest : public PlatformTest {
protected:
    const BrowserRemote m_remote{[] { ADD_FAILURE() << "DDE is said to be unavailable"; }};
};

}  // namespace

TEST_F(DdeTest, ARunningBrowserIsGivenTheAddressAndBroughtToTheFront)
{
    const Peer browser(m_folder, kBrowser, {u"IEXPLORE"});
    browser.AwaitReports(1);

    EXPECT_TRUE(m_remote.OpenInRunning(kExplorer, u"http://a.test/表?X=1"));
    EXPECT_EQ(browser.AwaitReports(4), (Texts{u"ready", u"WWW_OpenURL \"http://a.test/表?X=1\",,0xFFFFFFFF,0x0,,,",
                                              u"WWW_Activate 0xFFFFFFFF,0x0", u"WWW_Activate 0xFFFFFFFF,0x0"}));
    EXPECT_EQ(m_remote.DdeActivate(u"IEXPLORE"), 0x1234u);
    EXPECT_EQ(m_remote.DdeActivate(u"NETSCAPE"), 0u);

    const std::u16string longest(234, u'a');
    EXPECT_TRUE(m_remote.DdeOpenUrl(u"IEXPLORE", longest));
    EXPECT_EQ(browser.AwaitReports(6).at(5), u"WWW_OpenURL \"" + longest + u"\",,0xFFFFFFFF,0x0,,,");
}

TEST_F(DdeTest, TheWindowsOfBothServicesAreListed)
{
    const Peer older(m_folder, kBrowser, {u"NETSCAPE"});
    const Peer newer(m_folder, kBrowser, {u"NETSCAPE6"});
    older.AwaitReports(1);
    newer.AwaitReports(1);

    const std::vector<OutsidePage> expected = {
        {u"七", u"http://seven.test/"},
        {u"NETSCAPE6", u"http://last.test/"},
        {u"七", u"http://seven.test/"},
        {u"NETSCAPE", u"http://last.test/"},
    };
    EXPECT_EQ(m_remote.ListBrowserWindows(), expected);
    EXPECT_EQ(older.AwaitReports(6), (Texts{u"ready", u"WWW_ListWindows 0xFFFFFFFF", u"WWW_GetWindowInfo 7",
                                            u"WWW_GetWindowInfo 8", u"WWW_GetWindowInfo 9", u"WWW_GetWindowInfo -2"}));
}

TEST_F(DdeTest, TheShellCanAskForABookmarkFileAndNothingElse)
{
    Texts files;
    const platform::DdeCommandServer server(u"quillmere", [&](std::u16string_view command) {
        const auto file = BookmarkFileType::FileInOpenCommand(command);
        if (file)
            files.push_back(*file);
        return file.has_value();
    });
    // Plain letters only: Wine guesses the encoding of a command, and wrongly so for Japanese.
    const Peer shell(m_folder, kShell,
                     {uR"([open("C:\my links.kbm")])", uR"([print("a")])", uR"([open("a")][open("b")])"});
    EXPECT_EQ(shell.AwaitReports(3), (Texts{u"taken", u"refused", u"refused"}));
    EXPECT_EQ(files, Texts{uR"(C:\my links.kbm)"});
}
