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
