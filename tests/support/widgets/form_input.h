// Fills in the controls of a dialog or a property sheet as the user does.
#pragma once

#include "tests/support/widgets/modal_operator.h"

class PropertyPage;
class QComboBox;
class QLineEdit;

PropertyPage& TurnToPage(QWidget& sheet, const QString& caption);

void ChooseEntry(QComboBox& box, const QString& entry);
void ReplaceText(QLineEdit& edit, const QString& text);
// Chooses from the list, or types into the edit, that has the label.
void EnterValue(const QWidget& parent, const QString& label, const QString& text);
void ClickButtons(const QWidget& parent, const QStringList& texts);
