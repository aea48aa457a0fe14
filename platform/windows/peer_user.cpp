#include "platform/peer_user.h"

namespace platform {

// Windows tells a connection's process, not its user, without a look at every connection of the machine.
std::optional<bool> IsPeerOfThisUser(std::intptr_t)
{
    return std::nullopt;
}

}  // namespace platform
