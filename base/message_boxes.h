// How code that has no window of its own tells the user something, asks a question or shows that it is busy.
#pragma once

#include "res/string_table.h"

enum class MessageIcon { None, Information, Question, Exclamation, Stop };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;  // plain text, never markup
    MessageIcon icon = MessageIcon::Exclamation;
    MessageButtons buttons = MessageButtons::Ok;
    bool secondButtonIsDefault = false;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Modal: returns once the user has answered.
    virtual Answer Show(const Message& message) = 0;
    // Calls nest: the wait cursor shows until each `true` has had its `false`.
    virtual void SetBusy(bool busy) = 0;

    void Tell(StringId text, MessageIcon icon = MessageIcon::Exclamation) { Show({Text(text), icon}); }
};

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    explicit WaitCursor(MessageBoxes& messages) : m_messages(messages) { m_messages.SetBusy(true); }
    ~WaitCursor() { m_messages.SetBusy(false); }
    Q_DISABLE_COPY_MOVE(WaitCursor)

private:
    MessageBoxes& m_messages;
};
