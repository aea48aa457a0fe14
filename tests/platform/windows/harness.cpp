#include "tests/platform/harness/harness.h"

#include "platform/windows/wide.h"

#include <windows.h>

// This one needs <windows.h>.
#include <shellapi.h>

// Both hives are mapped into a key of the tests' own, for this process.
struct PlatformTest::User {
    User()
    {
        Wipe();
        std::filesystem::create_directory(folder);
        Map(HKEY_CLASSES_ROOT, L"\\Machine");
        Map(HKEY_CURRENT_USER, L"\\User");
    }

    ~User()
    {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        Wipe();
    }

    void Map(HKEY hive, const wchar_t* subkey) const
    {
        HKEY standIn = nullptr;
        if (RegCreateKeyW(HKEY_CURRENT_USER, (key + subkey).c_str(), &standIn) != ERROR_SUCCESS ||
            RegOverridePredefKey(hive, standIn) != ERROR_SUCCESS)
            std::abort();
        RegCloseKey(standIn);
    }

    void Wipe() const
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        std::error_code stillInUse;
        std::filesystem::remove_all(folder, stillInUse);
    }

    static inline int made = 0;
    const std::wstring name =
        L"QuillmereTest-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++made);
    const std::wstring key = L"Software\\" + name;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
};

std::shared_ptr<PlatformTest::User> PlatformTest::MakeUser()
{
    return std::make_shared<User>();
}

std::filesystem::path PlatformTest::FolderOf(const User& user)
{
    return user.folder;
}

void ProcessEvents()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

int main(int argc, char** argv)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    Texts arguments;
    for (int index = 1; index < count; ++index)
        arguments.push_back(platform::Utf16(words[index]));
    LocalFree(words);
    return RunTestProgram(argc, argv, arguments);
}
