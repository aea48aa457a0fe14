// Who is at the other end of a connection on loopback, which every user of the machine can reach.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Whether the peer of a connected TCP socket of this machine is a socket of this process's user. Nothing when the
// system does not tell, which a caller must take for another user. Linux tells of every socket. Windows tells of a
// connection through the process that owns its other end: of this user's processes, and of none that this one may not
// look into, such as those of other users and of the system. Wine names no process in its table of connections, so
// under Wine it tells of none.
std::optional<bool> IsPeerOfThisUser(std::intptr_t socketDescriptor);

}  // namespace platform
