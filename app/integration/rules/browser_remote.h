// Opens addresses in outside browsers and asks them for their pages, over the "WWW_" topics of DDE or by starting them.
#pragma once

#include "platform/dde.h"
#include "platform/shell.h"
#include "platform/shell_windows.h"

#include <cstdint>

struct OutsideBrowser {
    std::u16string_view name;  // of its DDE service and of its program
    platform::FirstWindow window;
};

inline constexpr OutsideBrowser kExplorer{u"IEXPLORE", platform::FirstWindow::Shown};
inline constexpr OutsideBrowser kNetscape{u"NETSCAPE", platform::FirstWindow::Hidden};

class BrowserRemote {
public:
    // `onDdeFailure` is called each time the system cannot set up a DDE client.
    explicit BrowserRemote(std::function<void()> onDdeFailure) : m_onDdeFailure(std::move(onDdeFailure)) {}

    // Starts the browser anew. An address that it would take for an option is refused.
    static bool Start(const OutsideBrowser& browser, std::u16string_view address);
    // Gives the address to the running browser, and starts it when it does not answer.
    bool OpenInRunning(const OutsideBrowser& browser, std::u16string_view address) const;
    // The pages of every browser that answers.
    std::vector<platform::OutsidePage> ListBrowserWindows() const;

    // Brings the browser to the front. Answers the id of its window, or 0.
    std::uint32_t DdeActivate(std::u16string_view service) const;
    // False when nobody answered, and for an address that a request cannot carry whole.
    bool DdeOpenUrl(std::u16string_view service, std::u16string_view address) const;
    std::vector<platform::OutsidePage> DdeListWindows(std::u16string_view service) const;

    // The request that opens the address; nothing when it cannot carry it whole.
    static std::optional<std::u16string> OpenUrlItem(std::u16string_view address);
    // Reads a reply of the form "address","title",...
    static platform::OutsidePage ParseWindowInfo(std::string_view reply);

private:
    struct Connection {
        std::unique_ptr<platform::DdeClient> client;
        std::unique_ptr<platform::DdeConversation> conversation;
    };

    Connection Connect(std::u16string_view service, std::u16string_view topic) const;

    std::function<void()> m_onDdeFailure;
};
