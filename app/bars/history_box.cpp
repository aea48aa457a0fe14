/*
 * Makes an editable combo box behave as an edit box with a history. The list changes only through
 * AddHistory and SetHistory, and both leave no entry current, so the shown text and the list are
 * independent of each other. Return and a choice from the list are merely signalled; what they
 * open is up to the owner.
 */
#include "app/bars/history_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kMinimumCharacters = 6;

const std::pair<Command, std::function<void(QLineEdit*)>> kEditCommands[] = {
    {Command::Cut, &QLineEdit::cut},
    {Command::Copy, &QLineEdit::copy},
    {Command::Paste, &QLineEdit::paste},
    {Command::SelectAll, &QLineEdit::selectAll},
};

}  // namespace

HistoryBox::HistoryBox()
{
    // This creates the line edit that the calls below work on, so it has to come first.
    setEditable(true);
    setInsertPolicy(NoInsert);
    // Qt's own completer would finish typed text from the list.
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kMinimumCharacters);
    // Or else leaving the box with a text that the list holds would count as choosing it.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &HistoryBox::Chosen);

    for (const auto& [command, operation] : kEditCommands)
        m_commands.Add(command, std::bind_front(operation, lineEdit()));
}

void HistoryBox::AddHistory(const QString& text)
{
    // Removing and inserting entries and clearing the index all can change the edit box, so its
    // text is put aside and restored at the end.
    const QString shown = currentText();
    // The match ignores case: adding "a" to the list "b, A" gives "a, b". For a new text findText
    // returns -1, which removeItem ignores.
    removeItem(findText(text, Qt::MatchFixedString));
    insertItem(0, text);
    setCurrentIndex(-1);
    SetText(shown);
}

QStringList HistoryBox::History() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void HistoryBox::SetHistory(const QStringList& texts)
{
    clear();
    addItems(texts);
    // Filling an empty combo box makes its first entry current; index -1 leaves the edit box blank
    // instead.
    setCurrentIndex(-1);
}

void HistoryBox::SetText(const QString& text)
{
    // Only a selection of the whole text is carried over to the new one; a partial one is dropped.
    const bool wasSelected = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == currentText();
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
    if (wasSelected)
        lineEdit()->selectAll();
}

bool HistoryBox::IsBeingEdited() const
{
    return window()->focusWidget() == this && lineEdit()->isModified();
}

void HistoryBox::BeginEditing()
{
    setFocus(Qt::ShortcutFocusReason);
    lineEdit()->selectAll();
}

void HistoryBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From here on the box no longer counts as being edited, so the page about to load may
        // replace the text with its own address.
        lineEdit()->setModified(false);
        emit Entered();
        break;
    // Stepping through the closed list would open every entry on the way.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        showPopup();
        break;
    default:
        QComboBox::keyPressEvent(event);
    }
}

void HistoryBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void HistoryBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // After the click that brought the focus has placed the cursor.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, lineEdit(), &QLineEdit::selectAll);
}
