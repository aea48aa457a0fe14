// A socket that listens on loopback, made before the program has any other thread.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct LoopbackListener {
    std::intptr_t descriptor = -1;  // to be taken over by a server; no child process inherits it
    std::uint16_t port = 0;
};

// A TCP socket that listens on 127.0.0.1, at a port that the system chose. Nothing when the system gives none.
std::optional<LoopbackListener> ListenOnLoopback();

}  // namespace platform
