/*
 * Builds a temporary home and points the environment at it, so that children which inherit the
 * environment use it too. In a process started by RunInOwnProcess it only notes the home it finds,
 * and neither changes variables nor arranges a removal.
 */
#include "tests/support/sandbox.h"

#include "tests/support/own_process.h"

#include <QDir>

#include <cstdio>

namespace {

// The engine's threads write until the process ends, and a crash runs no destructor. So a shell removes the folder,
// once the end of this process has closed its input.
bool RemoveAfterExit(const QString& folder)
{
    // A quote within the path closes the string, adds an escaped quote and opens the string again:
    // a'b becomes 'a'\''b'.
    const QByteArray quoted = "'" + QFile::encodeName(folder).replace("'", R"('\'')") + "'";
    // The stream is never closed here, so the shell's read returns only when this process ends.
    // The "e" flag keeps programs started later from inheriting the pipe and delaying the removal.
    return popen("read line; command -p rm -rf -- " + quoted, "we") != nullptr;
}

}  // namespace

Sandbox::Sandbox()
{
    if (InOwnProcess()) {
        m_given = QDir::homePath();
        return;
    }
    m_home.emplace();
    m_home->setAutoRemove(false);
    if (!m_home->isValid() || !RemoveAfterExit(Home()))
        qFatal("No temporary folder for the test");

    qputenv("HOME", QFile::encodeName(Home()));
    constexpr std::pair<const char*, const char*> kFolders[] = {
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "run"},
    };
    for (const auto& [variable, folder] : kFolders) {
        const QString path = m_home->filePath(folder);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    }
    for (const QByteArray variable : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "no_proxy"}) {
        qunsetenv(variable);
        qunsetenv(variable.toUpper());
    }
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("SESSION_MANAGER");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("QUILLMERE_TEST_DESKTOP") ? "xcb" : "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", R"(--host-resolver-rules="MAP * 127.0.0.1")");
}
