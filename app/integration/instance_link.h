// The link between the running program and later starts of it, or the shell, when they have something to open.
#pragma once

#include "platform/dde.h"
#include "platform/single_instance.h"

#include <QObject>

class QWidget;

// To be made after the application object and kept until the process ends.
class InstanceLink : public QObject {
    Q_OBJECT

public:
    InstanceLink();

    bool IsFirst() const { return m_instance.IsFirst(); }
    // Gives the argument, which may be empty, to the first instance. When that instance was ending, this one waits
    // for it to go and is the first then.
    platform::HandOverResult HandOver(const QString& argument)
    {
        return m_instance.HandOver(argument.toStdU16String());
    }

    // Lets the arguments in, those that have come since the start included.
    void Listen();
    // The program is ending: nothing more is let in, and later starts wait for it to have gone.
    void StopTaking();

signals:
    // With an empty argument, the user only wants to see the window.
    void ArgumentReceived(const QString& argument);

private:
    bool OnShellCommand(std::u16string_view command);

    platform::SingleInstance m_instance;
    std::optional<platform::DdeCommandServer> m_shellCommands;
    bool m_ending = false;
};

// A minimised window goes back to the size it had, maximised or not.
void BringToFront(QWidget& window);
