#include "kit/tool_bar_state.h"

#include <QtEndian>

namespace {

constexpr std::size_t kWordSize = sizeof(qint32);
constexpr std::size_t kOptionWords = 2;
constexpr std::size_t kMostButtons = 1024;
constexpr qint32 kSeparatorWord = -1;

}  // namespace

std::vector<std::uint8_t> WriteToolBarState(const ToolBarState& state)
{
    std::vector<qint32> words{qint32(state.text), qint32(state.icons)};
    for (const Command command : state.buttons)
        words.push_back(command == Command::None ? kSeparatorWord : qint32(command));
    std::vector<std::uint8_t> value(words.size() * kWordSize);
    qToLittleEndian<qint32>(words.data(), qsizetype(words.size()), value.data());
    return value;
}

std::optional<ToolBarState> ReadToolBarState(std::span<const std::uint8_t> value)
{
    const std::size_t count = value.size() / kWordSize;
    if (value.size() % kWordSize != 0 || count < kOptionWords || count > kOptionWords + kMostButtons)
        return std::nullopt;
    const auto word = [value](std::size_t index) { return qFromLittleEndian<qint32>(&value[index * kWordSize]); };

    ToolBarState state{TextOption(word(0)), IconOption(word(1))};
    if (state.text < TextOption::Below || state.text > TextOption::None || state.icons < IconOption::Small ||
        state.icons > IconOption::Large)
        return std::nullopt;
    for (std::size_t index = kOptionWords; index < count; ++index)
        state.buttons.push_back(word(index) == kSeparatorWord ? Command::None : Command(word(index)));
    return state;
}
