// Keeps a test program away from the real user's files and from the network.
#pragma once

#include <QTemporaryDir>

// While it lives, the home and XDG folders of this process and its children lie in a temporary folder, no proxy is
// set in the environment, and the engine resolves every host name to this machine.
class Sandbox {
public:
    Sandbox();

    QString Home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};
