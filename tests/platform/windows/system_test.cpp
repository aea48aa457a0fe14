#include "app/integration/rules/bookmark_file_type.h"
#include "platform/ole_server.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/taskbar.h"
#include "platform/user_settings.h"
#include "platform/windows/hidden_window.h"
#include "platform/windows/wide.h"
#include "tests/platform/harness/echo.h"

#include <ole2.h>

using namespace platform;

namespace {

using SystemTest = PlatformTest;

const PeerRole kSender(u"sender", [](const Texts& arguments) { SingleInstance(u"wire").HandOver(arguments[0]); });

const PeerRole kEmbedded(u"embedded", [](const Texts&) {
    Peer::Report(ServeOleClass(BookmarkFileType::kClassId) ? u"served" : u"failed");
});

}  // namespace

TEST_F(SystemTest, AHandOverIsSentAsBareBytesOfTheCodePage)
{
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"wire");
    std::optional<std::pair<ULONG_PTR, std::string>> sent;
    const HiddenWindow window(L"QuillmereMainWnd", L"wire", [&](UINT message, WPARAM, LPARAM address) {
        if (const auto* data = reinterpret_cast<COPYDATASTRUCT*>(address); message == WM_COPYDATA)
            sent = {data->dwData, {static_cast<char*>(data->lpData), data->cbData}};
        return message == WM_COPYDATA;
    });
    const Peer sender(m_folder, kSender, {u"表.kbm"});
    EXPECT_TRUE(WaitUntil([&] { return sent.has_value(); }));
    EXPECT_EQ(sent, std::pair(ULONG_PTR{1}, std::string("\x95\x5C.kbm")));
    CloseHandle(mutex);
}

TEST_F(SystemTest, AHandOverIsTakenFromWhoeverFindsTheWindowClass)
{
    SingleInstance instance(u"wire");
    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
    char bytes[] = "\x95\x5C.kbm and beyond";
    COPYDATASTRUCT data{.dwData = 77, .cbData = 6, .lpData = bytes};
    SendMessageW(FindWindowW(L"QuillmereMainWnd", nullptr), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(received, Texts{u"表.kbm"});
}

TEST_F(SystemTest, OnlyASessionThatReallyEndsIsHandled)
{
    int calls = 0;
    const TerminationWatcher watcher([&] { ++calls; });
    const HWND window = FindWindowW(L"QuillmereSessionWnd", nullptr);
    EXPECT_TRUE(SendMessageW(window, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(calls, 0);
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SystemTest, AnAddressReachesItsHandlerAsOneArgument)
{
    const Peer handler(m_folder, kEcho);
    const std::wstring command = Wide(u'"' + ExecutablePath() + u"\" " + handler.Parameters() + u" \"%1\"");
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L"quilltest", L"URL Protocol", REG_SZ, L"", sizeof L"");
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L"quilltest\\shell\\open\\command", nullptr, REG_SZ, command.c_str(),
                    (command.size() + 1) * sizeof(wchar_t));
    ASSERT_TRUE(ShellOpen(u"quilltest:a\" -evil \"b", FirstWindow::Hidden));
    EXPECT_EQ(handler.AwaitReports(1), Texts{u"quilltest:a%22 -evil %22b"});
}

TEST_F(SystemTest, ProxySettingsAreTheUsersInternetSettings)
{
    const RegistryKey key = UserKey(uR"(Software\Microsoft\Windows\CurrentVersion\Internet Settings)");
    m_registry.WriteString(key, u"ProxyServer", u"http=p:1");
    EXPECT_FALSE(ReadUserProxy(m_registry).value().enabled);

    m_registry.WriteNumber(key, u"ProxyEnable", 2);
    m_registry.WriteString(key, u"ProxyOverride", u"<local>");
    const UserProxy proxy = ReadUserProxy(m_registry).value();
    EXPECT_TRUE(proxy.enabled);
    EXPECT_EQ(proxy.server, u"http=p:1");
    EXPECT_EQ(proxy.bypass, u"<local>");
}

TEST_F(SystemTest, TheFavoritesFolderIsExpanded)
{
    EXPECT_EQ(UserFavoritesDirectory(m_registry), std::nullopt);
    constexpr wchar_t kStored[] = L"%QUILLMERE_PROFILE%\\お気に入り\\";
    SetEnvironmentVariableW(L"QUILLMERE_PROFILE", L"D:\\me");
    RegSetKeyValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
                    L"Favorites", REG_EXPAND_SZ, kStored, sizeof kStored);
    EXPECT_EQ(UserFavoritesDirectory(m_registry), u"D:\\me\\お気に入り");
}

TEST_F(SystemTest, TheNotificationAreaEndsWhereTheClockBegins)
{
    const auto makeWindow = [](const wchar_t* className, HWND parent, int left, int width) {
        const WNDCLASSW windowClass{.lpfnWndProc = DefWindowProcW, .lpszClassName = className};
        RegisterClassW(&windowClass);
        return CreateWindowExW(WS_EX_TOPMOST, className, L"", parent ? WS_CHILD : WS_POPUP, left, parent ? 0 : 500,
                               width, 30, parent, nullptr, nullptr, nullptr);
    };
    const HWND taskbar = makeWindow(L"Shell_TrayWnd", nullptr, 0, 800);
    makeWindow(L"TrayClockWClass", makeWindow(L"TrayNotifyWnd", taskbar, 600, 200), 140, 60);

    const ScreenRect area = NotificationAreaRect().value_or(ScreenRect());
    EXPECT_EQ(std::tuple(area.left, area.top, area.right, area.bottom), std::tuple(600, 500, 740, 530));
    DestroyWindow(taskbar);
}

// Not a PlatformTest: calls between processes need the system's own classes.
TEST(OleServerTest, ServesDocumentsUntilTheLastIsReleased)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "QuillmereTest-ole";
    remove_all(scratch);
    create_directory(scratch);
    const Peer server(scratch, kEmbedded, {});

    CLSID id;
    ASSERT_HRESULT_SUCCEEDED(CLSIDFromString(Wide(BookmarkFileType::kClassId).c_str(), &id));
    IDispatch* document = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&document))); }));
    UINT descriptions = 1;
    EXPECT_HRESULT_SUCCEEDED(document->GetTypeInfoCount(&descriptions));
    EXPECT_EQ(descriptions, 0u);
    EXPECT_EQ(server.AwaitReports(0), Texts());

    document->Release();
    EXPECT_EQ(server.AwaitReports(1), Texts{u"served"});
}
