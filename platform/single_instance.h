// Finds out whether this user runs the program already, and carries a later start's argument to that instance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// To be made after the application object and kept until the process ends. A crash leaves nothing in the way.
class SingleInstance {
public:
    using Receiver = std::function<void(const std::u16string& argument)>;

    // Programs with the same name count as one.
    explicit SingleInstance(std::u16string_view name);
    ~SingleInstance();

    bool IsFirst() const;

    // Gives the argument, which may be empty, to the running instance and waits a while for it to be handled. False
    // when there was nobody to take it.
    bool HandOver(std::u16string_view argument) const;

    // From now on `receiver` is called from the event loop for each hand-over, those that came earlier included.
    void Listen(Receiver receiver);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
