// Finds out whether this user runs the program already, and carries a later start's argument to that instance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class HandOverResult {
    Taken,
    Nobody,  // no running instance took it
    // The running instance was ending and has gone meanwhile: this one is the first now.
    NowFirst,
};

// To be made after the application object and kept until the process ends. A crash leaves nothing in the way.
class SingleInstance {
public:
    using Receiver = std::function<void(const std::u16string& argument)>;

    // Programs with the same name count as one.
    explicit SingleInstance(std::u16string_view name);
    ~SingleInstance();

    bool IsFirst() const;

    // Gives the argument, which may be empty, to the running instance and waits a while for it to be handled. When
    // that instance is ending, waits for it to go and takes its place.
    HandOverResult HandOver(std::u16string_view argument);

    // From now on `receiver` is called from the event loop for each hand-over, those that came earlier included.
    void Listen(Receiver receiver);
    // The instance is ending: the receiver is called no more, and later starts wait for it to go.
    void StopTaking();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
