#include "platform/shell_windows.h"

#include "platform/windows/wide.h"

#include <exdisp.h>
#include <mshtml.h>
#include <optional>
#include <wrl/client.h>

namespace platform {
namespace {

using Microsoft::WRL::ComPtr;

std::u16string TextOf(IHTMLDocument2& document, decltype(&IHTMLDocument2::get_title) property)
{
    BSTR value = nullptr;
    if (FAILED((document.*property)(&value)) || !value)
        return {};
    const std::u16string text = Utf16({value, SysStringLen(value)});
    SysFreeString(value);
    return text;
}

// The list also holds folder windows, whose document is no page.
std::optional<OutsidePage> PageAt(IShellWindows& windows, long position)
{
    VARIANT index{};
    index.vt = VT_I4;
    index.lVal = position;
    ComPtr<IDispatch> window;
    ComPtr<IWebBrowser2> browser;
    if (FAILED(windows.Item(index, &window)) || !window || FAILED(window.As(&browser)))
        return std::nullopt;

    VARIANT_BOOL busy = VARIANT_FALSE;
    if (FAILED(browser->get_Busy(&busy)) || busy)
        return std::nullopt;

    ComPtr<IDispatch> content;
    ComPtr<IHTMLDocument2> document;
    if (FAILED(browser->get_Document(&content)) || !content || FAILED(content.As(&document)))
        return std::nullopt;
    return OutsidePage{TextOf(*document.Get(), &IHTMLDocument2::get_title),
                       TextOf(*document.Get(), &IHTMLDocument2::get_URL)};
}

}  // namespace

std::vector<OutsidePage> ListShellPages()
{
    ComPtr<IShellWindows> windows;
    long count = 0;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_PPV_ARGS(&windows))) ||
        FAILED(OleRun(windows.Get())) || FAILED(windows->get_Count(&count)))
        return {};
    std::vector<OutsidePage> pages;
    for (long position = 0; position < count; ++position) {
        if (auto page = PageAt(*windows.Get(), position))
            pages.push_back(std::move(*page));
    }
    return pages;
}

}  // namespace platform
