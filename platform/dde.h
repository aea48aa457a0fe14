// Dynamic data exchange with other programs. On Linux nobody answers and nobody calls.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Ends when it is destroyed, which must be before its client is.
class DdeConversation {
public:
    virtual ~DdeConversation() = default;
    // Asks for the item as text and waits. The reply is the bytes as they came; nothing when there were none in time.
    virtual std::optional<std::string> Request(std::u16string_view item, std::chrono::milliseconds timeout) = 0;
};

class DdeClient {
public:
    virtual ~DdeClient() = default;
    // Null when nobody serves the topic.
    virtual std::unique_ptr<DdeConversation> Connect(std::u16string_view service, std::u16string_view topic) = 0;
};

// Null when the system cannot set one up.
std::unique_ptr<DdeClient> OpenDdeClient();

// Takes the commands that other programs send to a service's "System" topic, for as long as it lives. There is
// one at a time.
class DdeCommandServer {
public:
    // Called from the event loop; answers whether the command was understood.
    using Handler = std::function<bool(std::u16string_view command)>;

    DdeCommandServer(std::u16string_view service, Handler handler);
    ~DdeCommandServer();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
