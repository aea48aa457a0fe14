// What the user can change about a toolbar, and the binary value in which it is stored.
#pragma once

#include "res/commands.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class TextOption : qint32 { Below = 0, Right = 1, None = 2 };
enum class IconOption : qint32 { Small = 0, Large = 1 };

struct ToolBarState {
    TextOption text = TextOption::Right;
    IconOption icons = IconOption::Small;
    std::vector<Command> buttons;  // in bar order; Command::None is a separator

    bool operator==(const ToolBarState&) const = default;
};

// Little-endian 32-bit words: the text option, the icon option, then each button's command or -1 for a separator.
std::vector<std::uint8_t> WriteToolBarState(const ToolBarState& state);
// Nothing for a value that is cut short, absurdly long or has an unknown option.
std::optional<ToolBarState> ReadToolBarState(std::span<const std::uint8_t> value);
