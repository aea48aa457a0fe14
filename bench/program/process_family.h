// A started program with all its descendants, as /proc shows them.
#pragma once

#include <QProcess>

class ProcessFamily {
public:
    ProcessFamily(const QString& program, const QStringList& arguments);
    // Kills them all.
    ~ProcessFamily();

    // The sum of their proportional set sizes.
    double Megabytes() const;
    // The resident set size of the program's own process.
    double MainMegabytes() const;
    // Those that run pages.
    int PageProcessCount() const;
    // How often the program's main thread has been woken so far.
    qint64 Wakeups() const;

private:
    QList<qint64> Members() const;

    QProcess m_process;
};
