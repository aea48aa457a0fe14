#include "platform/windows/hidden_window.h"

namespace platform {

HiddenWindow::HiddenWindow(const wchar_t* className, const std::wstring& title, Handler handler)
    : m_handler(std::move(handler))
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const WNDCLASSW windowClass{.lpfnWndProc = Procedure, .hInstance = program, .lpszClassName = className};
    RegisterClassW(&windowClass);  // fails harmlessly the second time
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, className, title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               program, nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HiddenWindow::~HiddenWindow()
{
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

LRESULT HiddenWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->m_handler(message, wParam, lParam))
        return TRUE;
    // By default this would destroy the window, which is its owner's to do.
    return message == WM_CLOSE ? 0 : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform
