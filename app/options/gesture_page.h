// The options page for mouse gestures: the user builds a sequence of strokes with arrow buttons, picks a command and
// adds the pair to the list.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CCommandComboBox;
class QTreeWidget;

class CPropertyPageGesture : public FormPage {
public:
    explicit CPropertyPageGesture(const OptionsContext& context);

private:
    void SetUpList(CPropertyStore& settings);
    QLayout* StrokeButtons();
    // Gives the gesture's row the command. A new gesture gets a row at the top.
    void ShowGesture(const QString& arrows, Command command);

    void AppendStroke(QChar arrow);
    void OnAdd();
    void OnDelete();
    void OnClickList();

    QTreeWidget* m_list;
    QLineEdit* m_arrows;
    CCommandComboBox* m_command;
};
