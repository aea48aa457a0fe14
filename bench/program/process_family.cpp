/*
 * Starts a program in a session of its own and later finds its descendants by that session's id,
 * which equals the id of the started process. No list of members is kept: the figures are read
 * from /proc again on each call, so two calls may see different processes.
 */
#include "process_family.h"

#include "tests/support/test_files.h"

#include <csignal>
#include <unistd.h>

namespace {

QByteArray ProcFile(qint64 process, const char* name)
{
    return FileBytes(QString("/proc/%1/%2").arg(process).arg(name));
}

// The number in a line such as "Pss:   1234 kB".
qint64 Field(const QByteArray& text, const QByteArray& name)
{
    // The newline keeps a name from matching the end of a longer one, as "voluntary_ctxt_switches"
    // would in "nonvoluntary_ctxt_switches".
    const qsizetype start = text.indexOf('\n' + name + ':');
    // The 2 skips the newline and the colon; atoll passes over blanks and stops before the unit. A
    // missing field counts as 0.
    return start < 0 ? 0 : std::atoll(text.constData() + start + name.size() + 2);
}

}  // namespace

ProcessFamily::ProcessFamily(const QString& program, const QStringList& arguments)
{
    // Runs in the child before the program itself. It also makes a new process group, which the
    // destructor's kill needs.
    m_process.setChildProcessModifier([] { setsid(); });
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    if (!m_process.waitForStarted())
        qFatal("%s does not start", qPrintable(program));
}

ProcessFamily::~ProcessFamily()
{
    // The id is 0 when the program is not running, and kill would then signal the caller's own
    // group.
    if (m_process.processId() > 0)
        kill(-pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished();
}

QList<qint64> ProcessFamily::Members() const
{
    QList<qint64> members;
    for (const QString& name : QDir("/proc").entryList({"[0-9]*"})) {
        if (getsid(name.toInt()) == m_process.processId())
            members << name.toInt();
    }
    return members;
}

double ProcessFamily::Megabytes() const
{
    double kilobytes = 0;
    // A proportional size splits shared pages among their users, so the sum does not count them
    // once per process.
    for (const qint64 member : Members())
        kilobytes += double(Field(ProcFile(member, "smaps_rollup"), "Pss"));
    return kilobytes / 1024;
}

double ProcessFamily::MainMegabytes() const
{
    return double(Field(ProcFile(m_process.processId(), "smaps_rollup"), "Rss")) / 1024;
}

int ProcessFamily::PageProcessCount() const
{
    return int(std::ranges::count_if(
        Members(), [](qint64 member) { return ProcFile(member, "cmdline").contains("--type=renderer"); }));
}

qint64 ProcessFamily::Wakeups() const
{
    return Field(ProcFile(m_process.processId(), "status"), "voluntary_ctxt_switches");
}
