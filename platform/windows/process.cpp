#include "platform/process.h"

// This one must come before <windows.h>.
#include <winsock2.h>

#include "platform/windows/hidden_window.h"

#include <cstdlib>
#include <malloc.h>
#include <ole2.h>
#include <utility>

namespace platform {

StartUp InitializeProcess()
{
    WSADATA sockets;
    if (WSAStartup(MAKEWORD(2, 2), &sockets) != 0)
        return StartUp::SocketsFailed;
    return SUCCEEDED(OleInitialize(nullptr)) ? StartUp::Ready : StartUp::OleFailed;
}

bool IsRunningAsRoot()
{
    return false;
}

void KeepNoDriverCaches() {}

void ReturnFreeMemory()
{
    _heapmin();
}

void ExitImmediately(int status)
{
    // An ordinary exit would still run the clean-up of every loaded library.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    std::_Exit(status);
}

struct TerminationWatcher::State {
    bool OnMessage(UINT message, WPARAM isEnding, LPARAM)
    {
        if (message == WM_ENDSESSION && isEnding && handler)
            std::exchange(handler, nullptr)();
        return false;
    }

    std::function<void()> handler;
    HiddenWindow window{L"QuillmereSessionWnd", {}, std::bind_front(&State::OnMessage, this)};
};

TerminationWatcher::TerminationWatcher(std::function<void()> handler) : m_state(std::make_unique<State>())
{
    m_state->handler = std::move(handler);
}

TerminationWatcher::~TerminationWatcher() = default;

}  // namespace platform
