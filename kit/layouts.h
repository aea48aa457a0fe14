// Shorthands by which the layout of a dialog reads as it looks. The tab order follows the order of the parts.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <variant>

// Takes up the room that is left over.
struct Stretch {};
using LayoutPart = std::variant<QWidget*, QLayout*, Stretch>;

QVBoxLayout* Column(std::initializer_list<LayoutPart> parts);
QHBoxLayout* Row(std::initializer_list<LayoutPart> parts);
QVBoxLayout* ButtonColumn(const QButtonGroup& buttons);
QGroupBox* Group(const QString& title, QLayout* content);

// A control with its label before it and, where there is one, its unit or range after it.
struct Field {
    QString label;
    QWidget* control;
    QString unit;
};
QFormLayout* Fields(const QList<Field>& fields);

// The label's access key gives the control the focus.
QLabel* LabelFor(const QString& text, QWidget* control);
// A remark in a quieter colour, which wraps.
QLabel* Note(const QString& text);

template <typename Receiver, typename F>
QPushButton* Button(const QString& text, Receiver* receiver, F action)
{
    auto* button = new QPushButton(text);
    QObject::connect(button, &QPushButton::clicked, receiver, std::move(action));
    return button;
}

// Keeps the controls enabled exactly while the button is checked.
void EnableWhileChecked(QAbstractButton* button, const QWidgetList& controls);
void DisableWhileChecked(QAbstractButton* button, const QWidgetList& controls);
