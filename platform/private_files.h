// Files and folders that hold what the user has done: settings, history, the registry file. On Linux nobody but their
// owner can reach them, from the moment they exist; on Windows the folders of the user's profile see to that.
#pragma once

#include <string_view>

namespace platform {

// Makes the folder and every folder above it that is missing, each for its owner alone. Folders that are there
// already stay as they are. False when the folder is not there afterwards.
bool MakePrivateFolder(std::u16string_view path);

// Whether the folder, and the link by which the path may reach it, are the user's own: where others may write, as
// beside a portable copy in a shared folder, another user may have made it first, to read or swap what lands in it.
bool IsOwnFolder(std::u16string_view path);

enum class PrivateWrite { Done, NotCreated, NotWritten };

// What follows the file's name in the name of a temporary file of ours, before six letters or digits: no name that a
// user gives a file of their own looks like it.
inline constexpr char kTemporaryMark[] = ".quillmere-";

// Replaces the file whole or not at all, through a temporary file beside it, named as the file with `kTemporaryMark`
// and six letters or digits after it. A new file is its owner's alone; one that is there keeps its mode, less whatever
// it let others do. The folder must be there; a file that the user may not write is not replaced.
PrivateWrite ReplacePrivateFile(std::u16string_view path, std::string_view bytes);

// Removes the temporary files that replacing the file leaves when the process is killed meanwhile, and nothing else:
// none that a process is writing. They lie beside the file that a link of the user's names.
void RemoveUnfinishedWrites(std::u16string_view path);

}  // namespace platform
