// What the whole process shares: its limits, umask, environment and working folder.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// The names of the threads of this process but this one, leaving out the watchdog of Qt Test, which only waits for a
// test function to overrun its time.
QStringList OtherThreads();

// A change of what every thread shares would surprise any other thread that runs meanwhile: a file made under
// another umask, a pipe refused under a lower limit, a variable read while it is being replaced. Such a change is made
// while this thread is alone, or in a process of its own.
#define ALONE_IN_PROCESS()                                                                                             \
    QVERIFY2(OtherThreads().isEmpty(), qPrintable("Other threads run: " + OtherThreads().join(", ")))

// What a test's own process is given from its start.
struct OwnProcess {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    bool inEmptyFolder = false;  // works in a temporary folder of its own, else in this one's working folder
    std::optional<mode_t> umask;
};

// True in the process that `RunInOwnProcess` started.
bool InOwnProcess();

// Runs the current test function, with its current data, once more in a second run of this test program that is
// given `settings`, and answers whether it passed there. Its output goes to this one's.
[[nodiscard]] bool RunInOwnProcess(OwnProcess settings);

// Begins a test function that runs in a process of its own: here it only starts that process and awaits its verdict.
#define IN_OWN_PROCESS(...)                                                                                            \
    do {                                                                                                               \
        if (!InOwnProcess()) {                                                                                         \
            QVERIFY2(RunInOwnProcess(__VA_ARGS__), "The test failed in its own process");                              \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
