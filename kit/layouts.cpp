/*
 * Builds Qt layouts from lists of parts and ties the state of controls to a button. Column and Row
 * share Filled; Fields uses Row and LabelFor. The results have no parent until the caller puts
 * them into a widget or layout, which then takes them over.
 */
#include "kit/layouts.h"

namespace {

template <typename Layout>
Layout* Filled(std::initializer_list<LayoutPart> parts)
{
    auto* layout = new Layout;
    for (const LayoutPart& part : parts) {
        if (const auto* widget = std::get_if<QWidget*>(&part))
            layout->addWidget(*widget);
        else if (const auto* inner = std::get_if<QLayout*>(&part))
            layout->addLayout(*inner);
        else
            layout->addStretch(1);
    }
    return layout;
}

void FollowButton(QAbstractButton* button, const QWidgetList& controls, bool enabledWhenChecked)
{
    // Copies the list, because the connection outlives this call. The controls must exist as long
    // as the button can toggle.
    const auto update = [controls, enabledWhenChecked](bool checked) {
        for (QWidget* control : controls)
            control->setEnabled(checked == enabledWhenChecked);
    };
    // toggled reports only changes, so the state at the start is applied by hand. With
    // enabledWhenChecked false, an unchecked button gives false == false and enables the controls.
    update(button->isChecked());
    QObject::connect(button, &QAbstractButton::toggled, button, update);
}

}  // namespace

QVBoxLayout* Column(std::initializer_list<LayoutPart> parts)
{
    return Filled<QVBoxLayout>(parts);
}

QHBoxLayout* Row(std::initializer_list<LayoutPart> parts)
{
    return Filled<QHBoxLayout>(parts);
}

QVBoxLayout* ButtonColumn(const QButtonGroup& buttons)
{
    auto* column = new QVBoxLayout;
    for (QAbstractButton* button : buttons.buttons())
        column->addWidget(button);
    return column;
}

QGroupBox* Group(const QString& title, QLayout* content)
{
    auto* group = new QGroupBox(title);
    group->setLayout(content);
    return group;
}

QFormLayout* Fields(const QList<Field>& fields)
{
    auto* form = new QFormLayout;
    for (const auto& [label, control, unit] : fields) {
        if (unit.isEmpty())
            form->addRow(LabelFor(label, control), control);
        else
            form->addRow(LabelFor(label, control), Row({control, new QLabel(unit), Stretch()}));
    }
    return form;
}

QLabel* LabelFor(const QString& text, QWidget* control)
{
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

QLabel* Note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::Shadow);
    return label;
}

void EnableWhileChecked(QAbstractButton* button, const QWidgetList& controls)
{
    FollowButton(button, controls, true);
}

void DisableWhileChecked(QAbstractButton* button, const QWidgetList& controls)
{
    FollowButton(button, controls, false);
}
