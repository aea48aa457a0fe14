/*
 * Joins two sources, later starts of the program and open commands from the shell, into the one
 * signal ArgumentReceived. Nothing arrives before Listen, and StopTaking shuts both off.
 */
#include "app/integration/instance_link.h"

#include "app/integration/rules/bookmark_file_type.h"
#include "app/integration/running_program.h"

#include <QWidget>

InstanceLink::InstanceLink() : m_instance(RunningProgram().BaseName()) {}

void InstanceLink::Listen()
{
    m_instance.Listen([this](const std::u16string& text) { emit ArgumentReceived(QString::fromStdU16String(text)); });
    m_shellCommands.emplace(RunningProgram().BaseName(), std::bind_front(&InstanceLink::OnShellCommand, this));
}

void InstanceLink::StopTaking()
{
    // An announcement may already be queued when the sources close; the flag makes it drop its
    // path instead of opening a file during shutdown.
    m_ending = true;
    m_instance.StopTaking();
    m_shellCommands.reset();
}

bool InstanceLink::OnShellCommand(std::u16string_view command)
{
    const auto file = BookmarkFileType::FileInOpenCommand(command);
    if (!file)
        return false;
    // The shell waits for our answer, and opening a file may ask the user something.
    const auto announce = [this, path = QString::fromStdU16String(*file)] {
        if (!m_ending)
            emit ArgumentReceived(path);
    };
    // True means that the command was understood and queued, not that the file has been opened.
    return QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}

void BringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
