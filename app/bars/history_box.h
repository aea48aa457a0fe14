// An edit box that drops down what was entered before, newest first.
#pragma once

#include "base/command_map.h"

#include <QComboBox>

class HistoryBox : public QComboBox {
    Q_OBJECT

public:
    HistoryBox();

    // The edit commands.
    const CommandMap& Commands() const { return m_commands; }

    // Puts the text first, in place of an entry that differs only in case. The edit box keeps what it shows.
    void AddHistory(const QString& text);
    QStringList History() const;
    void SetHistory(const QStringList& texts);

    // Shows the text from its start.
    void SetText(const QString& text);
    // Whether the box has the focus and holds something that the user typed and has not entered yet.
    bool IsBeingEdited() const;
    // Takes the focus with all text selected, ready to be typed over.
    void BeginEditing();

signals:
    void Entered();
    // An entry of the list was chosen; the edit box shows it.
    void Chosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CommandMap m_commands;
};
