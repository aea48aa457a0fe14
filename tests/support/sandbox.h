// Keeps a test program away from the real user's files and from the network.
#pragma once

#include <QTemporaryDir>

#include <optional>

// While it lives, the home and XDG folders of this process and its children lie in a temporary folder, no proxy is
// set in the environment, and the engine resolves every host name to this machine. A test's own process (see
// own_process.h) keeps the sandbox that its parent has given it.
class Sandbox {
public:
    Sandbox();

    QString Home() const { return m_home ? m_home->path() : m_given; }

private:
    std::optional<QTemporaryDir> m_home;
    QString m_given;
};
