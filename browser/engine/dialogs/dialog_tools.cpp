/*
 * Builds the message boxes, buttons and labels that dialogs share. Boxes are shown without a
 * nested event loop and delete themselves on closing, so an answer comes back through a callback.
 * Text is set as plain, since Qt would otherwise guess whether it is markup.
 */
#include "browser/engine/dialogs/dialog_tools.h"

#include "res/string_table.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

constexpr int kMaxCharacters = 1500;
constexpr int kMaxLines = 25;
constexpr int kAbridgedWidth = 64;  // in characters of average width

QMessageBox* MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    auto* box = new QMessageBox(icon, Text(StringId::AppTitle), text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

}  // namespace

void ShowModal(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
}

// The answer is recorded when the box finishes but reported when it is destroyed. A box that its
// parent deletes never finishes, so the value stays false and is still reported. Both handlers
// share the value, which has to outlive the box.
void AskLater(QWidget* parent, const QString& text, QObject* context, std::function<void(bool)> answered)
{
    QMessageBox* box = MakeMessageBox(parent, QMessageBox::Question, text);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    const auto agreed = std::make_shared<bool>(false);
    QObject::connect(box, &QDialog::finished, [agreed](int result) { *agreed = result == QMessageBox::Yes; });
    // Queued, so that `answered` runs from the event loop and not inside the box's destructor.
    QObject::connect(
        box, &QObject::destroyed, context, [agreed, answered = std::move(answered)] { answered(*agreed); },
        Qt::QueuedConnection);
    ShowModal(box);
}

void ReportFailure(QWidget* parent, const QString& text)
{
    ShowModal(MakeMessageBox(parent, QMessageBox::Warning, text));
}

QDialogButtonBox* MakeButtons(QDialog& dialog, QDialogButtonBox::StandardButtons buttons)
{
    // Has no parent yet; the caller has to put it into a layout.
    auto* box = new QDialogButtonBox(buttons);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

QLabel* MakePlainLabel(const QString& text)
{
    // Characters are cut first, then lines: 40 lines of 10 characters pass the first limit and are
    // cut to 25 by the second.
    const QString shown = text.left(kMaxCharacters).section('\n', 0, kMaxLines - 1);
    auto* label = new QLabel(shown.size() < text.size() ? shown + "…" : text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QString Abridged(const QString& text)
{
    const QFontMetrics metrics(QApplication::font());
    // Line breaks become spaces first, which keeps it to one line. If an "x" is 7 pixels wide, the
    // limit is 448 pixels.
    return metrics.elidedText(text.simplified(), Qt::ElideMiddle, kAbridgedWidth * metrics.horizontalAdvance('x'));
}
