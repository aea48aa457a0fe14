// Where the program and the user's files lie, and the user's system-wide proxy settings.
#pragma once

#include "platform/registry.h"

namespace platform {

// Paths are absolute, use the system's separator and have none at their end.

// The running program's file; empty when the system cannot tell.
std::u16string ExecutablePath();

// Quillmere's own folders for this user. They may not exist yet.
std::u16string UserDataDirectory();
std::u16string UserCacheDirectory();

// The folder where the system's browser keeps its Internet shortcuts.
std::optional<std::u16string> UserFavoritesDirectory(const Registry& registry);

struct UserProxy {
    bool enabled = false;
    std::u16string server;  // "host:port" for all protocols, or "http=host:port;https=host:port"
    std::u16string bypass;  // patterns between semicolons; "<local>" stands for names without a dot
};

// Nothing when the user has no such settings at all.
std::optional<UserProxy> ReadUserProxy(const Registry& registry);

}  // namespace platform
