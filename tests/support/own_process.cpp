/*
 * Runs a single test function again in a child copy of the test program, and tells the two
 * processes apart by an environment variable. The mark is put only into the child's environment,
 * so the same function, reached again there, runs its body instead of starting yet another
 * process. The thread list comes from the kernel's /proc folder, with one entry per thread id.
 */
#include "tests/support/own_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMark[] = "QUILLMERE_OWN_PROCESS";

}  // namespace

QStringList OtherThreads()
{
    QStringList names;
    const QDir threads("/proc/self/task");
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(threads.filePath(thread + "/comm"));
        // A thread may end between the listing and this open. Its id then stands in for the name,
        // so it still counts as another thread.
        const QString name = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().trimmed()) : thread;
        if (thread != QString::number(gettid()) && name != "QtTest Watchdog")
            names << name;
    }
    return names;
}

bool InOwnProcess()
{
    return qEnvironmentVariableIsSet(kMark);
}

bool RunInOwnProcess(OwnProcess settings)
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    // A data row is chosen as function:tag. Without the tag the child would run every row of the
    // function.
    if (const char* tag = QTest::currentDataTag())
        function += ':' + QString::fromUtf8(tag);
    settings.environment.insert(kMark, "1");

    QProcess process;
    process.setProcessEnvironment(settings.environment);
    const QTemporaryDir folder;
    if (settings.inEmptyFolder)
        process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Between fork and exec the child is alone, and what it is given here lasts for its whole run.
    if (const auto mask = settings.umask)
        process.setChildProcessModifier([mask] { umask(*mask); });
    process.start(QCoreApplication::applicationFilePath(), {function});
    // The test program's own time limit bounds the wait.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
