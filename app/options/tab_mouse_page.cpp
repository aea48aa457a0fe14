/*
 * Fills a form with one drop-down list per mouse gesture on a tab, each bound to its own setting
 * in the property store. A list starts at the setting's current value and hands its index back
 * through a WhenApplied handler, so the order of the entries is the meaning of the stored numbers.
 */
#include "app/options/tab_mouse_page.h"

#include "app/options/mouse_labels.h"

#include <QComboBox>

namespace {

constexpr struct {
    const char* label;
    TabAction CPropertyStore::*setting;
} kClicks[] = {
    {kDoubleClickLabel, &CPropertyStore::tabDoubleClick},
    {kWheelClickLabel, &CPropertyStore::tabWheelClick},
    {"Shift+左クリック", &CPropertyStore::tabShiftClick},
    {kShiftWheelClickLabel, &CPropertyStore::tabShiftWheelClick},
    {kLeftWheelClickLabel, &CPropertyStore::tabLeftWheelClick},
    {kLeftRightClickLabel, &CPropertyStore::tabLeftRightClick},
};

// In the order of TabAction.
QStringList ActionNames()
{
    return {"なにもしない",
            "タブを閉じる",
            "タブロック",
            "ブラウザを更新",
            "シフトロック",
            "タブロック・シフトロック両方",
            "このタブ以外をすべて閉じる",
            "全てのタブを閉じる",
            "戻る",
            "進む",
            "スタートアップURLに追加",
            "URL抑止に追加",
            "タイトル抑止に追加"};
}

QStringList RightClickNames()
{
    // The insertion moves the entries from kTabRightClickMenu on down by one, so from there an
    // index means another action than in ActionNames.
    QStringList names = ActionNames();
    names.insert(kTabRightClickMenu, "ポップアップメニューを開く");
    return names;
}

}  // namespace

template <typename Action>
QComboBox* CPropertyPageTab2::ActionList(Action& action, const QStringList& entries)
{
    // The handler keeps a reference to the setting, not a copy, so the store must outlive the
    // page.
    QComboBox* list = DropDown(entries, int(action));
    WhenApplied([&action, list] { action = Action(list->currentIndex()); });
    return list;
}

CPropertyPageTab2::CPropertyPageTab2(const OptionsContext& context)
{
    CPropertyStore& settings = context.settings;
    QList<Field> fields = {{"右クリック", ActionList(settings.tabRightClick, RightClickNames())}};
    // The pointer to member picks the setting in this store; the order of kClicks is the order of
    // the rows.
    for (const auto& [label, setting] : kClicks)
        fields.append({label, ActionList(settings.*setting, ActionNames())});

    setLayout(Column({
        Group("タブ上でのマウス操作の設定", Column({Fields(fields), FlagBox(settings.tabOptions, TabOption::NoWheel,
                                                                            u"ホイールでの切り替えを無効にする")})),
        Note(kLeftButtonNote),
        Stretch(),
    }));
}
