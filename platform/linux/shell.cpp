#include "platform/shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <fcntl.h>
#include <future>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// On some desktops the opener runs for as long as the program that it has started. One that fails does so early.
constexpr std::chrono::milliseconds kOpenerPatience{400};

// The program gets a session of its own and none of our descriptors or signal settings.
std::optional<pid_t> Spawn(const QStringList& command, const QString& folder)
{
    QByteArrayList encoded;
    for (const QString& word : command)
        encoded << QFile::encodeName(word);
    std::vector<char*> arguments;
    for (QByteArray& word : encoded)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());

    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments.front(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

// False when the program could not be started or has failed within `patience`.
bool Launch(const QStringList& command, const QString& folder = {}, std::chrono::milliseconds patience = {})
{
    const auto child = Spawn(command, folder);
    if (!child)
        return false;
    std::packaged_task<bool()> reap([child] {
        int status = 0;
        while (waitpid(*child, &status, 0) < 0 && errno == EINTR) {
        }
        return status == 0;
    });
    std::future<bool> succeeded = reap.get_future();
    std::thread(std::move(reap)).detach();
    return patience == patience.zero() || succeeded.wait_for(patience) == std::future_status::timeout ||
           succeeded.get();
}

// Files on foreign file systems all carry the permission to run, so the content has a say as well.
bool IsProgram(const QFileInfo& file)
{
    QFile content(file.filePath());
    if (!file.isFile() || !file.isExecutable() || !content.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = content.read(4);
    return start == "\177ELF" || start.startsWith("#!");
}

}  // namespace

bool ShellOpen(std::u16string_view addressOrPath, FirstWindow)
{
    QString target = QStringView(addressOrPath).toString();
    // Both a scheme and an absolute path keep the opener from seeing an option.
    if (QUrl(target.section(':', 0, 0) + ':').scheme().isEmpty() || !target.contains(':')) {
        const QFileInfo file(target);
        if (!file.exists())
            return false;
        target = file.absoluteFilePath();
    }
    return Launch({"xdg-open", target}, {}, kOpenerPatience);
}

bool ShellOpenFile(std::u16string_view path, std::u16string_view parameters)
{
    const QFileInfo file(QStringView(path).toString());
    if (!IsProgram(file))
        return ShellOpen(path);
    return Launch(QStringList(file.absoluteFilePath()) + QProcess::splitCommand(parameters), file.absolutePath());
}

bool StartProgram(std::u16string_view name, const std::vector<std::u16string>& arguments, FirstWindow)
{
    const QString given = QStringView(name).toString();
    QString program = QStandardPaths::findExecutable(given);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(given.toLower());
    if (program.isEmpty())
        return false;
    QStringList command(program);
    for (const std::u16string& argument : arguments)
        command << QString::fromStdU16String(argument);
    return Launch(command);
}

}  // namespace platform
