// The pages that the system's own browser shows.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct OutsidePage {
    std::u16string title;
    std::u16string address;

    bool operator==(const OutsidePage&) const = default;
};

// In the shell's order, without windows that are busy or show no page. Empty when the shell keeps no such list.
std::vector<OutsidePage> ListShellPages();

}  // namespace platform
