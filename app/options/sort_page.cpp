#include "app/options/sort_page.h"

#include "app/options/flag_choice.h"

#include <QComboBox>

namespace {

constexpr FlagLabel<General> kPriorities[] = {
    {General::FoldersFirst, u"フォルダを優先してソート"},
    {General::LinksFirst, u"リンクを優先してソート"},
    {{}, u"特に指定しない"},
};

}  // namespace

CPropertyPage1::CPropertyPage1(const OptionsContext& context)
{
    setLayout(Column({
        Group("起動時の自動並び替えの設定", ColumnControls(context.settings.sortType)),
        Group("ソート設定", PriorityControls(context.settings.general)),
        Stretch(),
    }));
}

// The setting counts the columns from 1, and is negated to remember one while sorting is off.
QLayout* CPropertyPage1::ColumnControls(qint32& sortType)
{
    const bool off = sortType < 1;
    QComboBox* column = DropDown({"タイトル", "コメント", "ランク", "使用頻度"}, off ? ~sortType : sortType - 1);
    QCheckBox* noSorting = CheckBox("起動時に並び替えをしない", off);
    DisableWhileChecked(noSorting, {column});
    WhenApplied([&sortType, column, noSorting] {
        const int number = column->currentIndex() + 1;
        sortType = noSorting->isChecked() ? -number : number;
    });
    return Column({column, noSorting});
}

QLayout* CPropertyPage1::PriorityControls(GeneralOptions& general)
{
    const FlagChoice<General> priority(general, kPriorities);
    QButtonGroup* buttons = RadioButtons(priority.Labels(), priority.Index());
    WhenApplied([priority, buttons] { priority.Store(buttons->checkedId()); });
    return ButtonColumn(*buttons);
}
