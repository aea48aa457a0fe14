// The program as it is made known to the system.
//
// This folder holds what we say to the system and to other programs. It uses no Qt, so that the very same code is
// tested against the Windows side of the platform layer.
#pragma once

#include "platform/desktop_entry.h"

#include <functional>

struct Program {
    std::u16string path;
    // Gives a PNG of platform::kDesktopIconSize. Only asked when something is installed.
    std::function<std::string()> drawIcon;

    // The file's name without its extension.
    std::u16string BaseName() const;
    std::u16string QuotedPath() const { return u'"' + path + u'"'; }
    // Installs the entry with this program and its icon filled in.
    bool Install(platform::DesktopEntry entry) const;
};
