// The system's registry. On Linux it is one file under the user's configuration folder with the same keys and values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Hive { CurrentUser, ClassesRoot };

// A key by its path below a hive, with backslashes between the names. Names match without regard to case.
struct RegistryKey {
    Hive hive;
    std::u16string path;
};

inline RegistryKey UserKey(std::u16string_view path)
{
    return {Hive::CurrentUser, std::u16string(path)};
}

// Changes to the classes root hold for this user only.
inline RegistryKey ClassKey(std::u16string_view path)
{
    return {Hive::ClassesRoot, std::u16string(path)};
}

// What was wrong with the file that holds the registry when it was read at the start. Only Linux has such a file.
struct RegistryFileTrouble {
    std::u16string path;
    // Empty when the file could not be read at all: it is then left as it is, and changes cannot be stored. Otherwise
    // it was damaged: what could be read counts, and the file is kept whole here before it is first written.
    std::u16string keptAt;
};

// A value of another type than the one asked for reads as missing. The empty name is the key's default value.
// Writing creates the key. What is written is read back at once, but is only sure to be stored after Flush.
class Registry {
public:
    Registry();
    ~Registry();  // flushes

    bool HasKey(const RegistryKey& key) const;
    std::optional<std::u16string> ReadString(const RegistryKey& key, std::u16string_view name) const;
    std::optional<std::uint32_t> ReadNumber(const RegistryKey& key, std::u16string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBinary(const RegistryKey& key, std::u16string_view name) const;

    bool WriteString(const RegistryKey& key, std::u16string_view name, std::u16string_view value);
    bool WriteNumber(const RegistryKey& key, std::u16string_view name, std::uint32_t value);
    bool WriteBinary(const RegistryKey& key, std::u16string_view name, const std::vector<std::uint8_t>& value);

    void DeleteValue(const RegistryKey& key, std::u16string_view name);
    // Deletes the key with everything below it.
    void DeleteKey(const RegistryKey& key);

    // Stores this object's changes, whole or not at all, and keeps what other processes stored meanwhile.
    [[nodiscard]] bool Flush();

    std::optional<RegistryFileTrouble> Trouble() const;
    // Whether the file could not be read at all, so that changes cannot be stored: the user was told so at the start.
    bool IsLeftAlone() const
    {
        const std::optional<RegistryFileTrouble> trouble = Trouble();
        return trouble && trouble->keptAt.empty();
    }
    // Removes what a store that was cut short has left beside the file. Only while no other copy of the program runs.
    void RemoveUnfinishedWrites();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
