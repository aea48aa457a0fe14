/*
 * Makes the controls of a page and collects the steps that OnApply runs to write their values
 * back. A control gets its value before Watch, so that filling it does not count as a change.
 * Steps hold plain pointers and references, so controls and edited values must still exist on
 * Apply.
 */
#include "kit/form_page.h"

#include "base/code_page.h"

#include <QComboBox>
#include <QRadioButton>

void FormPage::OnApply()
{
    for (const auto& step : m_applySteps)
        step();
}

QCheckBox* FormPage::CheckBox(const QString& label, bool checked)
{
    auto* box = new QCheckBox(label);
    box->setChecked(checked);
    Watch(box);
    return box;
}

QComboBox* FormPage::DropDown(const QStringList& entries, int index)
{
    auto* box = new QComboBox;
    box->addItems(entries);
    // The open list shows all entries without scrolling.
    box->setMaxVisibleItems(int(entries.size()));
    box->setCurrentIndex(index);
    Watch(box);
    return box;
}

QButtonGroup* FormPage::RadioButtons(const QStringList& labels, int index)
{
    // The page owns the group, since a layout takes only the buttons.
    auto* group = new QButtonGroup(this);
    for (int id = 0; id < labels.size(); ++id) {
        auto* button = new QRadioButton(labels[id]);
        button->setChecked(id == index);
        group->addButton(button, id);
        Watch(button);
    }
    return group;
}

QLineEdit* FormPage::LineEdit(const QString& shown, int maxLength)
{
    auto* edit = new QLineEdit;
    // setText would cut at the limit: a text of 40 with a limit of 32 gets the limit 40.
    edit->setMaxLength(std::max(maxLength, int(shown.size())));
    edit->setText(shown);
    edit->setCursorPosition(0);
    Watch(edit);
    return edit;
}

// Bytes that a file held and that read as no character are shown as a sign, and kept unless the text is edited.
QLineEdit* FormPage::TextEdit(const StoredText& text, std::function<void(StoredText)> store, int maxLength)
{
    QLineEdit* edit = LineEdit(text.Shown(), maxLength);
    // The step has its own copy of the text, as it was when the control was made.
    WhenApplied([edit, original = text, store = std::move(store)] { store(original.Edited(edit->text())); });
    return edit;
}

QLineEdit* FormPage::TextEdit(StoredText& text)
{
    return TextEdit(text, [&text](StoredText edited) { text = std::move(edited); });
}

QLineEdit* FormPage::TextEdit(QString& text)
{
    QLineEdit* edit = LineEdit(text, kAnyLength);
    WhenApplied([edit, &text] { text = edit->text(); });
    return edit;
}
