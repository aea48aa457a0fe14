// The user agent that the pages and their servers are told: the engine's own, which servers know, with the product's
// token in it, or the one that the user configured.
#pragma once

#include <QString>

#include <optional>

// The engine's agent kept whole, with our token in a comment: inside a closing comment where the agent ends in one, as
// a comment of its own otherwise. An empty agent stays empty. A configured agent is answered exactly as stored.
QString UserAgentFor(const QString& engineAgent, const std::optional<QString>& configured = std::nullopt);
