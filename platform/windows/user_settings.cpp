#include "platform/user_settings.h"

#include "platform/windows/wide.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {
namespace {

constexpr DWORD kLongestPath = 32768;
constexpr char16_t kShellFoldersKey[] = uR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)";
constexpr char16_t kInternetSettingsKey[] = uR"(Software\Microsoft\Windows\CurrentVersion\Internet Settings)";

std::u16string OwnFolderIn(const KNOWNFOLDERID& folder)
{
    PWSTR path = nullptr;
    const bool known = SUCCEEDED(SHGetKnownFolderPath(folder, KF_FLAG_DONT_VERIFY, nullptr, &path));
    const std::u16string own = known ? Utf16(path) + u"\\Quillmere" : std::u16string();
    CoTaskMemFree(path);
    return own;
}

}  // namespace

std::u16string ExecutablePath()
{
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return Utf16(path);
}

std::u16string UserDataDirectory()
{
    return OwnFolderIn(FOLDERID_RoamingAppData);
}

std::u16string UserCacheDirectory()
{
    return OwnFolderIn(FOLDERID_LocalAppData);
}

std::optional<std::u16string> UserFavoritesDirectory(const Registry& registry)
{
    const std::u16string stored = registry.ReadString(UserKey(kShellFoldersKey), u"Favorites").value_or(u"");
    std::wstring expanded(kLongestPath, L'\0');
    ExpandEnvironmentStringsW(Wide(stored).c_str(), expanded.data(), kLongestPath - 1);
    std::u16string folder = Utf16(expanded.c_str());
    if (folder.ends_with(u'\\') && !folder.ends_with(u":\\"))
        folder.pop_back();
    return folder.empty() ? std::nullopt : std::optional(folder);
}

std::optional<UserProxy> ReadUserProxy(const Registry& registry)
{
    const RegistryKey key = UserKey(kInternetSettingsKey);
    if (!registry.HasKey(key))
        return std::nullopt;
    return UserProxy{
        .enabled = registry.ReadNumber(key, u"ProxyEnable").value_or(0) != 0,
        .server = registry.ReadString(key, u"ProxyServer").value_or(u""),
        .bypass = registry.ReadString(key, u"ProxyOverride").value_or(u""),
    };
}

}  // namespace platform
