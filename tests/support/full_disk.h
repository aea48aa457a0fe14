// Makes writes fail without a real shortage of space.
#pragma once

#include "tests/support/own_process.h"

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

// While it lives, the system refuses to let a file grow beyond a few bytes, as on a full disk. The limit holds for
// every thread of the process, so it is set only while no other thread runs that could write.
class FullDisk {
public:
    FullDisk()
    {
        if (const QStringList others = OtherThreads(); !others.isEmpty())
            qFatal("A full disk is made only while no other thread runs, not beside %s", qPrintable(others.join(", ")));
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{20, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};
