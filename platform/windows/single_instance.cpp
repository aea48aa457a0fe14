#include "platform/single_instance.h"

#include "platform/code_page.h"
#include "platform/windows/hidden_window.h"
#include "platform/windows/wide.h"

#include <cstring>
#include <deque>

namespace platform {
namespace {

// Other programs find us by this class. Qt names the classes of its windows itself, so a hidden window stands in for
// the frame.
constexpr wchar_t kWindowClass[] = L"QuillmereMainWnd";
constexpr UINT kDeliverMessage = WM_APP;

// An argument travels in code page 932, and the receiver takes it so under any tag but the second, which is for text
// that the code page cannot hold.
constexpr ULONG_PTR kCodePageTag = 1;
constexpr ULONG_PTR kUtf16Tag = 0x51553136;

constexpr ULONGLONG kFindPatienceMs = 3000;
constexpr DWORD kFindPauseMs = 20;
constexpr UINT kAnswerPatienceMs = 30'000;

// The first instance makes its mutex a moment before its window.
HWND FindPatiently(const std::wstring& name)
{
    for (const ULONGLONG deadline = GetTickCount64() + kFindPatienceMs; GetTickCount64() < deadline;) {
        if (const HWND window = FindWindowW(kWindowClass, name.c_str()))
            return window;
        Sleep(kFindPauseMs);
    }
    return nullptr;
}

std::pair<ULONG_PTR, std::string> Pack(std::u16string_view argument)
{
    if (const auto bytes = EncodeCp932(argument); bytes && DecodeCp932(*bytes) == argument)
        return {kCodePageTag, *bytes};
    return {kUtf16Tag, {reinterpret_cast<const char*>(argument.data()), argument.size() * sizeof(char16_t)}};
}

std::u16string Unpack(const COPYDATASTRUCT& data)
{
    if (!data.lpData)
        return {};
    if (data.dwData != kUtf16Tag)
        return DecodeCp932({static_cast<const char*>(data.lpData), data.cbData});
    std::u16string text(data.cbData / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data.lpData, text.size() * sizeof(char16_t));
    return text;
}

}  // namespace

struct SingleInstance::State {
    void OpenWindow()
    {
        if (!window)
            window = std::make_unique<HiddenWindow>(kWindowClass, name, std::bind_front(&State::OnMessage, this));
    }

    bool OnMessage(UINT message, WPARAM, LPARAM data)
    {
        if (message == WM_COPYDATA)
            waiting.push_back(Unpack(*reinterpret_cast<const COPYDATASTRUCT*>(data)));
        else if (message != kDeliverMessage)
            return false;
        while (receiver && !ending && !waiting.empty()) {
            const std::u16string argument = std::move(waiting.front());
            waiting.pop_front();
            receiver(argument);
        }
        return true;
    }

    std::wstring name;
    HANDLE mutex = nullptr;
    bool first = true;
    bool ending = false;
    Receiver receiver;
    std::deque<std::u16string> waiting;
    std::unique_ptr<HiddenWindow> window;
};

SingleInstance::SingleInstance(std::u16string_view name) : m_state(std::make_unique<State>())
{
    m_state->name = Wide(name);
    m_state->mutex = CreateMutexW(nullptr, FALSE, m_state->name.c_str());
    m_state->first = GetLastError() != ERROR_ALREADY_EXISTS;
    if (m_state->first)
        m_state->OpenWindow();
}

SingleInstance::~SingleInstance()
{
    CloseHandle(m_state->mutex);
}

bool SingleInstance::IsFirst() const
{
    return m_state->first;
}

HandOverResult SingleInstance::HandOver(std::u16string_view argument)
{
    const HWND window = m_state->first ? nullptr : FindPatiently(m_state->name);
    if (!window)
        return HandOverResult::Nobody;
    // Only the process that the user has just started may say who comes to the front.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);

    auto [tag, bytes] = Pack(argument);
    COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), bytes.data()};
    const auto sender = reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr));
    // A receiver that is only slow, with a question on the screen for instance, still has the argument.
    const bool taken = SendMessageTimeoutW(window, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                           kAnswerPatienceMs, nullptr) != 0 ||
                       GetLastError() == ERROR_TIMEOUT;
    return taken ? HandOverResult::Taken : HandOverResult::Nobody;
}

void SingleInstance::Listen(Receiver receiver)
{
    m_state->receiver = std::move(receiver);
    // A further instance keeps the mutex alive when the first one ends, so it must be found as well.
    m_state->OpenWindow();
    PostMessageW(m_state->window->Handle(), kDeliverMessage, 0, 0);
}

void SingleInstance::StopTaking()
{
    // Later starts find no window and end: a further instance keeps the mutex alive, so none can wait for it to go.
    m_state->ending = true;
    m_state->window.reset();
}

}  // namespace platform
