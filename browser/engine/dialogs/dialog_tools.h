// What the dialogs of pages share. A tab can close while one of them is open, and takes the dialog with it.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>

#include <functional>

class QLabel;

// A modal dialog for one scope, which its parent may delete first.
template <typename Dialog>
class ScopedDialog {
public:
    template <typename... Arguments>
    explicit ScopedDialog(Arguments&&... arguments) : m_dialog(new Dialog(std::forward<Arguments>(arguments)...))
    {
    }
    ~ScopedDialog() { delete m_dialog; }
    Q_DISABLE_COPY_MOVE(ScopedDialog)

    // After false, the dialog and its parent may be gone.
    bool Run() { return m_dialog->exec() == QDialog::Accepted && m_dialog; }

    Dialog* operator->() const { return m_dialog; }
    Dialog& operator*() const { return *m_dialog; }

private:
    QPointer<Dialog> m_dialog;
};

// Shows a modal dialog without waiting for it. It deletes itself when it closes.
void ShowModal(QDialog* dialog);

// A question with "no" as its default. `answered` is called only while `context` lives, with false when the question
// goes away with its parent.
void AskLater(QWidget* parent, const QString& text, QObject* context, std::function<void(bool agreed)> answered);

void ReportFailure(QWidget* parent, const QString& text);

// Buttons that accept and reject the dialog.
QDialogButtonBox* MakeButtons(QDialog& dialog, QDialogButtonBox::StandardButtons buttons);

// For text that comes from a page: never markup, and cut to what a dialog can hold.
QLabel* MakePlainLabel(const QString& text);
// The same for a text without spaces, such as an address: one line with its middle left out.
QString Abridged(const QString& text);
