/*
 * Runs the real program as a child process and reads its state back through xdotool, xwininfo,
 * /proc/locks and the ini file. The constructor fills a temporary folder to run from, and a
 * successful start stores the main window's id in m_window, on which Quit and the calls that move,
 * measure or name the window depend. Waits keep the event loop turning, so a server inside the
 * test can answer meanwhile. Keys are sent to no particular window, so the right one must have the
 * focus beforehand.
 */
#include "running_copy.h"

#include "base/ini_profile.h"
#include "store/property_store.h"
#include "tests/support/test_files.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kPatience = 60000;
// Long enough for a menu to open on a loaded machine, or for the window to close once its entry was chosen.
constexpr int kMenuPatience = 5000;

int Finish(QProcess& process)
{
    const bool ended = Eventually([&] { return process.state() == QProcess::NotRunning; });
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Finish(process);
    // The exit code is dropped: a tool that fails without printing gives an empty string, which
    // callers take as no window or no match.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList& arguments)
{
    return Output("xdotool", arguments);
}

// The visible windows of the process; nothing when the search failed, as it does when a window goes while it looks,
// which says nothing of the others.
std::optional<QStringList> VisibleWindows(const QString& process)
{
    QProcess search;
    search.setProcessChannelMode(QProcess::SeparateChannels);
    search.start("xdotool", {"search", "--all", "--onlyvisible", "--pid", process, "--name", ""});
    Finish(search);
    const QStringList windows = QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // xdotool also exits with a nonzero code when nothing matches, so that code without ids or
    // error text counts as an empty list. Together with ids it counts as a failure.
    const bool failed = search.exitStatus() != QProcess::NormalExit || !search.readAllStandardError().isEmpty() ||
                        (search.exitCode() != 0 && !windows.isEmpty());
    return failed ? std::nullopt : std::optional(windows);
}

}  // namespace

bool Eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, kPatience);
}

RunningCopy::RunningCopy(const QByteArray& ini)
{
    const QDir built(QCoreApplication::applicationDirPath() + "/../bin");
    for (const QString& name : built.entryList({"quillmere", "Help", "Template", "skin"}))
        std::filesystem::copy(built.filesystemPath() / name.toStdString(), Path(name).toStdString(),
                              std::filesystem::copy_options::recursive);

    IniProfile profile(PutFile(Path("quillmere.ini"), "[Property]\n" + ini));
    // Adds one flag to whatever the test's ini text has set, so a test that asks for
    // RestoreLastTabs keeps it. Without the flag, the question could come up before the main
    // window and hold up Start.
    const GeneralOptions options = CPropertyStore::ReadGeneral(profile) | General::NoDefaultBrowserQuestion;
    profile.WriteInt("Property", "GeneralProperty", options.toInt());
    if (!profile.Flush())
        qFatal("cannot write the ini file");
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

RunningCopy::~RunningCopy()
{
    // The process has to end before m_folder is deleted, which happens after this body, when the
    // members are destroyed. If it has ended already, neither call waits.
    m_process.terminate();
    WaitForExit();
}

QString RunningCopy::Setting(const QString& section, const QString& key) const
{
    return IniProfile(Path("quillmere.ini")).GetString(section, key).Shown();
}

bool RunningCopy::Start(const QStringList& arguments)
{
    return Start(arguments, [] {});
}

bool RunningCopy::Start(const QStringList& arguments, const std::function<void()>& whenFirst)
{
    m_process.start(Path("quillmere"), arguments);
    const QString id = QString::number(m_process.processId());
    // The lock of the first copy is the first that the program takes.
    const auto holdsALock = [&] {
        QFile locks("/proc/locks");
        // The process id is a field of its own, so splitting at spaces compares whole numbers: 412
        // does not match 4123. A lock on any file counts.
        return locks.open(QIODevice::ReadOnly) && locks.readAll().split(' ').contains(id.toLatin1());
    };
    if (!Eventually(holdsALock))
        return false;
    whenFirst();
    return Eventually([&] {
        // While two windows have titles that end this way, the output holds two ids on two lines.
        // That equals no single active id, so the wait goes on. An empty result is ruled out
        // first, as it would equal the empty answer of a failed getactivewindow.
        m_window = Xdotool({"search", "--all", "--onlyvisible", "--pid", id, "--name", "Quillmere$"});
        return !m_window.isEmpty() && IsActive();
    });
}

bool RunningCopy::StartAndAnswer(const QString& key, const QStringList& arguments)
{
    m_process.start(Path("quillmere"), arguments);
    // Two matching windows mean that the box is up beside the main one. One of them must also have
    // the focus, or the key would go elsewhere.
    if (!Eventually([&] { return Windows().size() == 2 && Windows().contains(Xdotool({"getactivewindow"})); }))
        return false;
    Press({key});
    return Eventually([&] {
        const QStringList left = Windows();
        // Taken only after the answer, when a single window is left and its id cannot be mistaken
        // for the box's.
        m_window = left.value(0);
        return left.size() == 1 && IsActive();
    });
}

QStringList RunningCopy::Windows() const
{
    const QString id = QString::number(m_process.processId());
    return Xdotool({"search", "--all", "--onlyvisible", "--pid", id, "--name", "Quillmere$"})
        .split('\n', Qt::SkipEmptyParts);
}

int RunningCopy::RunAgain(const QStringList& arguments, const QString& workingDirectory) const
{
    QProcess again;
    // Matters for relative arguments such as "links.kbm", as the program itself is started by its
    // path in the folder. An environment given to SetEnvironment does not reach this second
    // process.
    again.setWorkingDirectory(workingDirectory);
    again.start(Path("quillmere"), arguments);
    return Finish(again);
}

bool RunningCopy::Quit()
{
    // The window manager may give the window the focus a moment before the program takes it up, and a key that comes
    // meanwhile is lost. So the entry is chosen only once the menu shows, and the menu is asked for again while none
    // shows, until the window has gone.
    const QString id = QString::number(m_process.processId());
    const auto gone = [&] {
        const std::optional<QStringList> now = VisibleWindows(id);
        // A failed search must not count as gone, or Quit would stop asking for the menu while the
        // window still shows.
        return !IsRunning() || (now && !now->contains(m_window));
    };
    const bool closed = Eventually([&] {
        if (gone())
            return true;
        const std::optional<QStringList> before = VisibleWindows(id);
        if (!before)
            return false;
        Press({"alt+f"});
        // The menu is a window that was not there before; another may have gone meanwhile, such as a tip.
        const auto menuShows = [&] {
            const std::optional<QStringList> now = VisibleWindows(id);
            return now && std::ranges::any_of(*now, [&](const QString& window) { return !before->contains(window); });
        };
        if (QTest::qWaitFor(menuShows, kMenuPatience))
            Press({"x"});
        // A round takes up to two of these waits, about ten seconds, so several rounds fit into
        // the minute of the outer one.
        return QTest::qWaitFor(gone, kMenuPatience);
    });
    // The process can outlive its window, and tests read its files right after Quit, so the exit
    // is awaited too.
    return closed && WaitForExit() == 0;
}

int RunningCopy::WaitForExit()
{
    return Finish(m_process);
}

void RunningCopy::Press(const QStringList& keys)
{
    Xdotool(QStringList{"key", "--delay", "100"} + keys);
}

void RunningCopy::Type(const QString& text)
{
    Xdotool({"type", text});
}

void RunningCopy::Drag(QPoint from, QPoint to) const
{
    const auto moveTo = [this](QPoint point) {
        return QStringList{"mousemove", "--window", m_window, QString::number(point.x()), QString::number(point.y())};
    };
    Xdotool(moveTo(from) + QStringList{"mousedown", "1"} + moveTo(to) + QStringList{"mouseup", "1"});
}

QString RunningCopy::OnWindow(const QString& command, const QStringList& arguments) const
{
    return Xdotool(QStringList{command, m_window} + arguments);
}

bool RunningCopy::WaitForTitle(const QString& start) const
{
    if (Eventually([&] { return Title().startsWith(start); }))
        return true;
    qWarning() << "The title is" << Title();
    return false;
}

bool RunningCopy::IsActive() const
{
    return Xdotool({"getactivewindow"}) == m_window;
}

QRect RunningCopy::FrameGeometry() const
{
    // The window manager's frame is the window's parent.
    static const QRegularExpression parentPattern(R"(Parent window id: (0x[0-9a-f]+))");
    const QString parent = parentPattern.match(Output("xwininfo", {"-tree", "-id", m_window})).captured(1);
    // The four values stand on separate lines, so the dot has to match line ends. Without a match
    // every number is 0, and a caller that polls just tries again.
    static const QRegularExpression pattern(
        R"(upper-left X:\s+(-?\d+)\s.*upper-left Y:\s+(-?\d+)\s.*Width: (\d+)\s.*Height: (\d+))",
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(Output("xwininfo", {"-id", parent}));
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    return {number(1), number(2), number(3), number(4)};
}

QRect RunningCopy::Geometry() const
{
    static const QRegularExpression pattern(R"(Position: (-?\d+),(-?\d+).*\n.*Geometry: (\d+)x(\d+))");
    const QRegularExpressionMatch match = pattern.match(OnWindow("getwindowgeometry"));
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    return {number(1), number(2), number(3), number(4)};
}
