// A copy of the real program in a temporary folder with an ini file, driven from outside by keys and the mouse.
#pragma once

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

// Waits as long as a loaded machine may need, with the test's own servers running meanwhile.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

class RunningCopy {
public:
    // `ini` is added to the section "Property"; it may go on with other sections.
    explicit RunningCopy(const QByteArray& ini = {});
    ~RunningCopy();

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // Of the ini file as it is now.
    QString Setting(const QString& section, const QString& key) const;

    // What the program is started with, instead of this process's environment and umask.
    void SetEnvironment(const QProcessEnvironment& environment) { m_process.setProcessEnvironment(environment); }
    void SetUmask(mode_t mask)
    {
        m_process.setChildProcessModifier([mask] { umask(mask); });
    }

    // Waits for the main window to be the active one.
    [[nodiscard]] bool Start(const QStringList& arguments = {});
    // The same in two steps: the process starts, and `whenFirst` runs once it holds the lock that makes it the first
    // copy, before anything else can start after it.
    [[nodiscard]] bool Start(const QStringList& arguments, const std::function<void()>& whenFirst);
    // Waits for a message box over the main window, answers it with the key, and waits for the window to be active.
    [[nodiscard]] bool StartAndAnswer(const QString& key, const QStringList& arguments = {});
    // Runs the program once more, to its end, and answers the exit code.
    int RunAgain(const QStringList& arguments, const QString& workingDirectory = {}) const;
    // Through the File menu.
    [[nodiscard]] bool Quit();
    void Terminate() { m_process.terminate(); }
    // -1 for a crash, or when the process does not end.
    int WaitForExit();

    // In xdotool's words, such as "alt+d".
    static void Press(const QStringList& keys);
    static void Type(const QString& text);
    // The points are in the window.
    void Drag(QPoint from, QPoint to) const;
    // Runs an xdotool command, such as "windowsize", on the main window.
    QString OnWindow(const QString& command, const QStringList& arguments = {}) const;

    QString Title() const { return OnWindow("getwindowname"); }
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The windows of the process that show, by their ids.
    QStringList Windows() const;
    QString MainWindow() const { return m_window; }
    [[nodiscard]] bool WaitForTitle(const QString& start) const;
    bool IsActive() const;
    // Of the window inside its frame, and of the frame.
    QRect Geometry() const;
    QRect FrameGeometry() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_window;
};
