// Making a program the one that opens certain media types, on desktops that go by desktop entries. Everything lies in
// the user's own folders. These entries stay out of the desktop's menu, where an installation puts one of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int kDesktopIconSize = 256;

// Texts are UTF-8.
struct DesktopEntry {
    struct OwnType {
        std::string pattern;  // "*.ext"
        std::string description;
    };

    std::string id;  // names the entry's files
    std::string title;
    std::u16string program;  // started with one address or path
    std::string iconPng;     // kDesktopIconSize pixels square
    std::vector<std::string> mediaTypes;
    std::optional<OwnType> ownType;  // defines the first media type
};

// False on Windows, which goes by the registry's classes root. The other functions do nothing there.
bool UsesDesktopEntries();

// Installs the entry and puts it in front of the user's present choice for each of its types.
bool InstallDesktopEntry(const DesktopEntry& entry);
// Takes all of that back, so the earlier choices hold again. Choices made since are kept.
bool RemoveDesktopEntry(const DesktopEntry& entry);

bool IsDefaultDesktopEntry(const std::string& id, const std::string& mediaType);

}  // namespace platform
