#include "platform/loopback_listener.h"

#include <winsock2.h>

namespace platform {

std::optional<LoopbackListener> ListenOnLoopback()
{
    // Counted: the sockets stay usable when Qt starts and ends its own use of them.
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return std::nullopt;
    const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET)
        return std::nullopt;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    // No other socket of any user may take the same port beside it.
    BOOL exclusive = TRUE;
    setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket, SOMAXCONN) != 0 || getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closesocket(socket);
        return std::nullopt;
    }
    return LoopbackListener{std::intptr_t(socket), ntohs(address.sin_port)};
}

}  // namespace platform
