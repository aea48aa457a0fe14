#include "platform/registry.h"

#include "platform/windows/wide.h"

#include <algorithm>
#include <windows.h>

namespace platform {
namespace {

// Below HKEY_CURRENT_USER. The classes root is written there, which needs no administrator.
std::wstring UserPath(const RegistryKey& key)
{
    return (key.hive == Hive::ClassesRoot ? L"Software\\Classes\\" : L"") + Wide(key.path);
}

// Tries the user's own key and then, for a class, the one that holds for the whole machine.
template <typename Attempt>
auto LookUp(const RegistryKey& key, Attempt attempt)
{
    auto found = attempt(HKEY_CURRENT_USER, UserPath(key));
    if (!found && key.hive == Hive::ClassesRoot)
        found = attempt(HKEY_CLASSES_ROOT, Wide(key.path));
    return found;
}

template <typename Unit>
std::optional<std::vector<Unit>> Read(const RegistryKey& key, std::u16string_view name, DWORD types)
{
    constexpr DWORD kUsualSize = 512;
    return LookUp(key, [&](HKEY root, const std::wstring& path) {
        std::vector<Unit> units;
        DWORD size = kUsualSize;
        LSTATUS status = ERROR_MORE_DATA;
        while (status == ERROR_MORE_DATA) {
            units.resize(size / sizeof(Unit) + 1);
            size = static_cast<DWORD>(units.size() * sizeof(Unit));
            status = RegGetValueW(root, path.c_str(), Wide(name).c_str(), types, nullptr, units.data(), &size);
        }
        units.resize(size / sizeof(Unit));
        return status == ERROR_SUCCESS ? std::optional(std::move(units)) : std::nullopt;
    });
}

bool Write(const RegistryKey& key, std::u16string_view name, DWORD type, const void* data, std::size_t size)
{
    return RegSetKeyValueW(HKEY_CURRENT_USER, UserPath(key).c_str(), Wide(name).c_str(), type, data,
                           static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

}  // namespace

struct Registry::State {};

Registry::Registry() = default;

Registry::~Registry() = default;

bool Registry::HasKey(const RegistryKey& key) const
{
    return LookUp(key, [](HKEY root, const std::wstring& path) {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
            return false;
        RegCloseKey(opened);
        return true;
    });
}

std::optional<std::u16string> Registry::ReadString(const RegistryKey& key, std::u16string_view name) const
{
    const auto units = Read<char16_t>(key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND);
    if (!units)
        return std::nullopt;
    return std::u16string(units->begin(), std::ranges::find(*units, u'\0'));
}

std::optional<std::uint32_t> Registry::ReadNumber(const RegistryKey& key, std::u16string_view name) const
{
    const auto numbers = Read<std::uint32_t>(key, name, RRF_RT_REG_DWORD);
    return numbers && numbers->size() == 1 ? std::optional(numbers->front()) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Registry::ReadBinary(const RegistryKey& key, std::u16string_view name) const
{
    return Read<std::uint8_t>(key, name, RRF_RT_REG_BINARY);
}

bool Registry::WriteString(const RegistryKey& key, std::u16string_view name, std::u16string_view value)
{
    return Write(key, name, REG_SZ, Wide(value).c_str(), (value.size() + 1) * sizeof(wchar_t));
}

bool Registry::WriteNumber(const RegistryKey& key, std::u16string_view name, std::uint32_t value)
{
    return Write(key, name, REG_DWORD, &value, sizeof value);
}

bool Registry::WriteBinary(const RegistryKey& key, std::u16string_view name, const std::vector<std::uint8_t>& value)
{
    return Write(key, name, REG_BINARY, value.data(), value.size());
}

void Registry::DeleteValue(const RegistryKey& key, std::u16string_view name)
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, UserPath(key).c_str(), Wide(name).c_str());
}

void Registry::DeleteKey(const RegistryKey& key)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, UserPath(key).c_str());
}

// Each change has gone to the system as it was made.
bool Registry::Flush()
{
    return true;
}

std::optional<RegistryFileTrouble> Registry::Trouble() const
{
    return std::nullopt;
}

void Registry::RemoveUnfinishedWrites() {}

}  // namespace platform
