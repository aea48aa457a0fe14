// The beginning and the end of the process.
#pragma once

#include <functional>
#include <memory>

namespace platform {

enum class StartUp { Ready, SocketsFailed, OleFailed };

// Brings up the system's sockets and its component services. To be called once, on the interface thread.
StartUp InitializeProcess();

// The engine's sandbox cannot start for the superuser. Never true on Windows.
bool IsRunningAsRoot();

// So that the graphics driver keeps no cache of the shaders that it compiles in the user's folders, as it would from
// the moment the application starts: for a copy that keeps nothing outside its own folder. Before the application.
void KeepNoDriverCaches();

// Gives the memory that the heap holds unused back to the system, which a heap keeps for itself otherwise.
void ReturnFreeMemory();

// Ends the process at once: no destructor runs and nothing more is stored.
[[noreturn]] void ExitImmediately(int status = 0);

// Tells when the system wants the process to end: SIGTERM, SIGHUP and SIGINT, or the end of the Windows session. The
// handler is called once, from the event loop, and must have stored everything when it returns. There is one watcher
// at a time, made after the application object.
class TerminationWatcher {
public:
    explicit TerminationWatcher(std::function<void()> handler);
    ~TerminationWatcher();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
