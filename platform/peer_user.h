// Who is at the other end of a connection on loopback, which every user of the machine can reach.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Whether the peer of a connected TCP socket of this machine is a socket of this process's user. Nothing when the
// system does not tell.
std::optional<bool> IsPeerOfThisUser(std::intptr_t socketDescriptor);

}  // namespace platform
