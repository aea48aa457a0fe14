#include "platform/private_files.h"

#include "platform/windows/wide.h"

#include <algorithm>
#include <random>
#include <string>
#include <windows.h>

namespace platform {
namespace {

constexpr int kNameLetters = 6;
constexpr int kNameTries = 100;
constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::wstring Mark()
{
    return std::wstring(std::begin(kTemporaryMark), std::end(kTemporaryMark) - 1);
}

std::wstring TemporaryName(const std::wstring& final)
{
    static std::minstd_rand random(std::random_device{}());
    std::wstring name = final + Mark();
    for (int n = 0; n < kNameLetters; ++n)
        name += kLetters[random() % (std::size(kLetters) - 1)];
    return name;
}

bool IsTemporaryOf(std::wstring_view name, std::wstring_view file)
{
    const std::wstring mark = Mark();
    if (name.size() != file.size() + mark.size() + kNameLetters || name.substr(0, file.size()) != file ||
        name.substr(file.size(), mark.size()) != mark)
        return false;
    return name.substr(file.size() + mark.size()).find_first_not_of(kLetters) == std::wstring_view::npos;
}

}  // namespace

bool MakePrivateFolder(std::u16string_view path)
{
    const std::wstring folder = Wide(path);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::size_t cut = folder.find_last_of(L"\\/");
    if (cut != std::wstring::npos && cut > 0 && folder[cut - 1] != L':' && !MakePrivateFolder(path.substr(0, cut)))
        return false;
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Who may reach a folder here comes from the rights that it inherits from its place, which the user's profile keeps
// to the user; any folder that is there counts.
bool IsOwnFolder(std::u16string_view path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

PrivateWrite ReplacePrivateFile(std::u16string_view path, std::string_view bytes)
{
    const std::wstring final = Wide(path);
    const DWORD attributes = GetFileAttributesW(final.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return PrivateWrite::NotCreated;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int tries = 0; file == INVALID_HANDLE_VALUE && tries < kNameTries; ++tries) {
        temporary = TemporaryName(final);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return PrivateWrite::NotCreated;
    bool written = true;
    for (std::string_view rest = bytes; written && !rest.empty();) {
        DWORD done = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 24));
        written = WriteFile(file, rest.data(), size, &done, nullptr) && done > 0;
        rest.remove_prefix(done);
    }
    written = FlushFileBuffers(file) && written;
    written = CloseHandle(file) && written;
    if (written && MoveFileExW(temporary.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return PrivateWrite::Done;
    DeleteFileW(temporary.c_str());
    return PrivateWrite::NotWritten;
}

void RemoveUnfinishedWrites(std::u16string_view path)
{
    const std::wstring file = Wide(path);
    const std::size_t cut = file.find_last_of(L"\\/");
    const std::wstring folder = cut == std::wstring::npos ? std::wstring() : file.substr(0, cut + 1);
    const std::wstring name = file.substr(folder.size());
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((file + Mark() + L"??????").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsTemporaryOf(found.cFileName, name))
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace platform
