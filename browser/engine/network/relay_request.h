// Reading and rewriting the head of a request that the engine sends to the relay.
#pragma once

#include "browser/engine/network/proxy_rules.h"
#include "browser/engine/network/request_head.h"

#include <QByteArrayList>

#include <optional>

struct RelayRequest {
    QByteArray method;
    QByteArray target;  // a whole URL, or "host:port" for a tunnel
    QByteArray path;    // with the query; empty for a tunnel
    QByteArrayList headers;
    Destination destination;
    qint64 bodySize = 0;
};

// Nothing when the head is not of a request that a proxy could serve.
std::optional<RelayRequest> ParseRelayRequest(const RequestHead& head);

// Whether the engine would reach the port for a page's address; it refuses those of other protocols.
bool IsPortOfTheWeb(quint16 port);

enum class NextHop { HttpProxy, Server };

// The head to send on, with its empty line. A server never sees what was meant for a proxy.
QByteArray ForwardedHead(const RelayRequest& request, NextHop hop);

// The status of the answer that the engine takes for the final one, read as leniently as the engine reads it: "HTTP"
// in any case after up to four stray bytes, a status of any number of digits, and past any interim answers. 0 for an
// answer without a status line, which the engine takes for a page. Nothing while more of `start` must come first,
// unless it is `whole`.
std::optional<int> FinalStatus(QByteArrayView start, bool whole);
