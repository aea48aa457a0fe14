// The services that only Windows has. Here nobody answers and every list is empty.
#include "platform/dde.h"
#include "platform/ole_server.h"
#include "platform/shell_windows.h"
#include "platform/taskbar.h"
#include "platform/window_menus.h"

namespace platform {
namespace {

class UnansweredDdeClient : public DdeClient {
public:
    std::unique_ptr<DdeConversation> Connect(std::u16string_view, std::u16string_view) override { return nullptr; }
};

}  // namespace

std::unique_ptr<DdeClient> OpenDdeClient()
{
    return std::make_unique<UnansweredDdeClient>();
}

struct DdeCommandServer::State {};

DdeCommandServer::DdeCommandServer(std::u16string_view, Handler) {}

DdeCommandServer::~DdeCommandServer() = default;

std::vector<OutsidePage> ListShellPages()
{
    return {};
}

bool ServeOleClass(std::u16string_view)
{
    return false;
}

std::optional<ScreenRect> NotificationAreaRect()
{
    return std::nullopt;
}

bool IsWindowAnimationOn()
{
    return true;
}

bool AreKeyboardCuesOn()
{
    return false;
}

bool OpenSystemMenu(std::uintptr_t)
{
    return false;
}

}  // namespace platform
