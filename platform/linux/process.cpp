#include "platform/process.h"

#include "platform/linux/files.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may do next to nothing, so it only wakes the event loop through this descriptor.
std::atomic<int> terminationEvent = -1;

void OnTerminationSignal(int)
{
    const int interruptedError = errno;
    eventfd_write(terminationEvent, 1);
    errno = interruptedError;
}

void HandleTerminationSignals(void (*handler)(int))
{
    for (const int number : kTerminationSignals) {
        struct sigaction action = {};
        sigaction(number, nullptr, &action);
        // Whoever started us with a signal ignored, as nohup does, meant it.
        if (action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = handler;
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace

StartUp InitializeProcess()
{
    // A peer that has gone is an error of the write, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    return StartUp::Ready;
}

bool IsRunningAsRoot()
{
    return geteuid() == 0;
}

void KeepNoDriverCaches()
{
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

void ReturnFreeMemory()
{
    malloc_trim(0);
}

void ExitImmediately(int status)
{
    std::_Exit(status);
}

struct TerminationWatcher::State {
    Descriptor event{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    QSocketNotifier notifier{event.Number(), QSocketNotifier::Read};
};

TerminationWatcher::TerminationWatcher(std::function<void()> handler) : m_state(std::make_unique<State>())
{
    if (!m_state->event.IsOpen())
        return;
    QObject::connect(&m_state->notifier, &QSocketNotifier::activated, [this, handler = std::move(handler)] {
        m_state->notifier.setEnabled(false);
        handler();
    });
    terminationEvent = m_state->event.Number();
    HandleTerminationSignals(OnTerminationSignal);
}

TerminationWatcher::~TerminationWatcher()
{
    HandleTerminationSignals(SIG_DFL);
    terminationEvent = -1;
}

}  // namespace platform
