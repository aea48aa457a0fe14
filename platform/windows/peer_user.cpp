#include "platform/peer_user.h"

// Before <windows.h>, which would bring in the older socket header.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The port is in the low half, in network order.
bool IsPort(DWORD tablePort, u_short port)
{
    return (tablePort & 0xffff) == port;
}

// The system's table of TCP connections of one family, with the process that owns each.
template <typename Table>
std::vector<char> ConnectionTable(ULONG family)
{
    std::vector<char> table;
    DWORD size = 0;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    // Connections come between the question of the size and the question of the table.
    for (int tries = 0; result == ERROR_INSUFFICIENT_BUFFER && tries < 4; ++tries) {
        table.resize(std::max<std::size_t>(size, sizeof(Table)));
        size = DWORD(table.size());
        result = GetExtendedTcpTable(table.data(), &size, FALSE, family, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
    }
    if (result != NO_ERROR)
        table.clear();
    return table;
}

// The process that owns the socket whose own address is `them` and whose peer is `us`.
std::optional<DWORD> OwnerOf(const sockaddr_storage& them, const sockaddr_storage& us)
{
    if (them.ss_family == AF_INET) {
        const auto& peer = reinterpret_cast<const sockaddr_in&>(them);
        const auto& own = reinterpret_cast<const sockaddr_in&>(us);
        const std::vector<char> table = ConnectionTable<MIB_TCPTABLE_OWNER_PID>(AF_INET);
        if (table.empty())
            return std::nullopt;
        const auto& rows = *reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(table.data());
        for (DWORD i = 0; i < rows.dwNumEntries; ++i) {
            const MIB_TCPROW_OWNER_PID& row = rows.table[i];
            if (row.dwLocalAddr == peer.sin_addr.s_addr && IsPort(row.dwLocalPort, peer.sin_port) &&
                row.dwRemoteAddr == own.sin_addr.s_addr && IsPort(row.dwRemotePort, own.sin_port))
                return row.dwOwningPid;
        }
    } else if (them.ss_family == AF_INET6) {
        const auto& peer = reinterpret_cast<const sockaddr_in6&>(them);
        const auto& own = reinterpret_cast<const sockaddr_in6&>(us);
        const std::vector<char> table = ConnectionTable<MIB_TCP6TABLE_OWNER_PID>(AF_INET6);
        if (table.empty())
            return std::nullopt;
        const auto& rows = *reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(table.data());
        for (DWORD i = 0; i < rows.dwNumEntries; ++i) {
            const MIB_TCP6ROW_OWNER_PID& row = rows.table[i];
            if (std::memcmp(row.ucLocalAddr, &peer.sin6_addr, sizeof row.ucLocalAddr) == 0 &&
                IsPort(row.dwLocalPort, peer.sin6_port) &&
                std::memcmp(row.ucRemoteAddr, &own.sin6_addr, sizeof row.ucRemoteAddr) == 0 &&
                IsPort(row.dwRemotePort, own.sin6_port))
                return row.dwOwningPid;
        }
    }
    return std::nullopt;
}

// What the process's token says of its user; empty when it cannot be read.
std::vector<char> UserOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size))
        user.clear();
    CloseHandle(token);
    return user;
}

PSID SidOf(std::vector<char>& user)
{
    return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
}

}  // namespace

// The system's table of connections tells the process at the other end, and that process's token its user. A process
// that this one may not ask is of a user that it cannot tell either.
std::optional<bool> IsPeerOfThisUser(std::intptr_t socketDescriptor)
{
    const auto socket = SOCKET(socketDescriptor);
    sockaddr_storage local{};
    sockaddr_storage peer{};
    int localSize = sizeof local;
    int peerSize = sizeof peer;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 || local.ss_family != peer.ss_family)
        return std::nullopt;
    // No process has the number 0: a table that does not tell the owner gives it (Wine's does, for every connection).
    const std::optional<DWORD> owner = OwnerOf(peer, local);
    if (!owner || *owner == 0)
        return std::nullopt;
    if (*owner == GetCurrentProcessId())
        return true;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *owner);
    if (!process)
        return std::nullopt;
    std::vector<char> theirs = UserOf(process);
    CloseHandle(process);
    std::vector<char> ours = UserOf(GetCurrentProcess());
    if (theirs.empty() || ours.empty())
        return std::nullopt;
    return EqualSid(SidOf(theirs), SidOf(ours)) != FALSE;
}

}  // namespace platform
