#include "platform/peer_user.h"

#include "platform/linux/files.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace platform {

// The kernel's socket table is asked for the peer's own socket: its source is our peer, its destination us.
std::optional<bool> IsPeerOfThisUser(std::intptr_t socketDescriptor)
{
    const int socket = int(socketDescriptor);
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 || local.ss_family != peer.ss_family)
        return std::nullopt;

    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } question{};
    question.header.nlmsg_len = sizeof question;
    question.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    question.header.nlmsg_flags = NLM_F_REQUEST;
    question.request.sdiag_family = local.ss_family;
    question.request.sdiag_protocol = IPPROTO_TCP;
    question.request.idiag_states = ~0u;
    inet_diag_sockid& id = question.request.id;
    id.idiag_cookie[0] = id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    if (local.ss_family == AF_INET) {
        const auto& us = reinterpret_cast<const sockaddr_in&>(local);
        const auto& them = reinterpret_cast<const sockaddr_in&>(peer);
        id.idiag_sport = them.sin_port;
        id.idiag_dport = us.sin_port;
        id.idiag_src[0] = them.sin_addr.s_addr;
        id.idiag_dst[0] = us.sin_addr.s_addr;
    } else if (local.ss_family == AF_INET6) {
        const auto& us = reinterpret_cast<const sockaddr_in6&>(local);
        const auto& them = reinterpret_cast<const sockaddr_in6&>(peer);
        id.idiag_sport = them.sin6_port;
        id.idiag_dport = us.sin6_port;
        std::memcpy(id.idiag_src, &them.sin6_addr, sizeof id.idiag_src);
        std::memcpy(id.idiag_dst, &us.sin6_addr, sizeof id.idiag_dst);
    } else {
        return std::nullopt;
    }

    const Descriptor link(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!link.IsOpen() || send(link.Number(), &question, sizeof question, 0) != ssize_t(sizeof question))
        return std::nullopt;
    alignas(nlmsghdr) char answer[8192];
    const ssize_t size = recv(link.Number(), answer, sizeof answer, 0);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
    if (size < ssize_t(sizeof(nlmsghdr)) || !NLMSG_OK(header, size_t(size)) ||
        header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
        return std::nullopt;
    return static_cast<const inet_diag_msg*>(NLMSG_DATA(header))->idiag_uid == geteuid();
}

}  // namespace platform
