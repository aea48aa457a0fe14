// A property page whose controls are each made together with the value they edit: they show it, mark the page as
// modified when they change, and write it back on Apply.
#pragma once

#include "base/code_page.h"
#include "kit/layouts.h"
#include "kit/number_edit.h"
#include "kit/property_sheet.h"

#include <QCheckBox>

#include <limits>

// A row of a table of check boxes.
template <typename Flag>
struct FlagLabel {
    Flag flag;
    QStringView label;
};

class FormPage : public PropertyPage {
public:
    void OnApply() override;

protected:
    static constexpr int kAnyLength = std::numeric_limits<int>::max();

    // The steps run in the order in which they were added.
    void WhenApplied(std::function<void()> step) { m_applySteps.push_back(std::move(step)); }

    // These only show the value and mark the page.
    QCheckBox* CheckBox(const QString& label, bool checked);
    // An index that the list does not have leaves it without a selection.
    QComboBox* DropDown(const QStringList& entries, int index);
    // A button's id is the index of its label. Here too, an index that there is not checks none.
    QButtonGroup* RadioButtons(const QStringList& labels, int index);

    template <typename Flag>
    QCheckBox* FlagBox(QFlags<Flag>& flags, Flag flag, QStringView label)
    {
        QCheckBox* box = CheckBox(label.toString(), flags.testFlag(flag));
        WhenApplied([&flags, flag, box] { flags.setFlag(flag, box->isChecked()); });
        return box;
    }

    template <typename Flag, std::size_t N>
    QVBoxLayout* FlagBoxes(QFlags<Flag>& flags, const FlagLabel<Flag> (&rows)[N])
    {
        auto* column = new QVBoxLayout;
        for (const auto& [flag, label] : rows)
            column->addWidget(FlagBox(flags, flag, label));
        return column;
    }

    // A text of a record. `maxLength` limits typing; a text that is longer already is not cut.
    QLineEdit* TextEdit(const StoredText& text, std::function<void(StoredText)> store, int maxLength = kAnyLength);
    // What a record's text shows has lost its kept bytes: an edit box needs the stored text.
    QLineEdit* TextEdit(const QString& shown, std::function<void(StoredText)> store,
                        int maxLength = kAnyLength) = delete;
    // A setting.
    QLineEdit* TextEdit(StoredText& text);
    // A text that came as code units, each of them itself.
    QLineEdit* TextEdit(QString& text);

    // A number outside the bounds is stored as the nearest one inside.
    template <typename Number>
    NumberEdit* ClampedEdit(Number& value, NumberEdit::Sign sign, qint64 minimum = std::numeric_limits<Number>::min(),
                            qint64 maximum = std::numeric_limits<Number>::max())
    {
        auto* edit = new NumberEdit(sign);
        edit->SetValue(value);
        Watch(edit);
        WhenApplied([&value, edit, minimum, maximum] {
            value = Number(std::clamp(edit->Value(), minimum, maximum));
            edit->SetValue(value);
        });
        return edit;
    }

private:
    QLineEdit* LineEdit(const QString& shown, int maxLength);

    std::vector<std::function<void()>> m_applySteps;
};
