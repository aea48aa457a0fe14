// A top-level window that is never shown. It is there to be found by other programs and to get the system's messages,
// which reach it through the thread's event loop like those of any window.
#pragma once

#include <functional>
#include <string>
#include <windows.h>

namespace platform {

class HiddenWindow {
public:
    // Answers whether it has handled the message, whose result is then TRUE.
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    HiddenWindow(const wchar_t* className, const std::wstring& title, Handler handler);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    HWND m_window = nullptr;
};

}  // namespace platform
