/*
 * Binds two sets of flags in the settings to controls: check boxes for the occasions that open a
 * new tab, where several may be ticked, and three drop-down lists that each choose one entry of a
 * table. All three lists work on the same tabOptions value.
 */
#include "app/options/tab_opening_page.h"

#include <QComboBox>

namespace {

constexpr FlagLabel<General> kOccasions[] = {
    {General::NewTabFromTree, u"ツリービューのお気に入りをクリック時"},
    {General::NewTabFromList, u"リストビューのお気に入りをクリック時"},
    {General::NewTabFromMenu, u"メニューのお気に入りをクリック時"},
    {General::NewTabFromRecentClosed, u"最近閉じたタブをクリック時"},
    {General::NewTabFromAddress, u"アドレスバーでアドレスを入力時"},
    {General::NewTabFromSearch, u"検索バーで検索時"},
    {General::NewTabFromLinkBar, u"リンクバーをクリック時"},
};

// Each place has a flag of its own; no entry stands for "no flag", as the first one does in the
// two tables below.
constexpr FlagLabel<TabOption> kPlaces[] = {
    {TabOption::AddRightOfActive, u"アクティブタブの右側"},
    {TabOption::AddLeftOfActive, u"アクティブタブの左側"},
    {TabOption::AddAtEnd, u"タブの最後"},
    {TabOption::AddAtStart, u"タブの先頭"},
};

// The empty flag is the choice that holds when neither of the others is set.
constexpr FlagLabel<TabOption> kAfterClose[] = {
    {{}, u"左側のタブ"},
    {TabOption::CloseActivatesRight, u"右側のタブ"},
    {TabOption::CloseActivatesPrevious, u"前回見ていたタブ"},
};

constexpr FlagLabel<TabOption> kFirstPages[] = {
    {{}, u"ホームページを開く"},
    {TabOption::NewTabBlank, u"空白ページを開く"},
    {TabOption::NewTabCopiesAddress, u"現在のページのコピーを開く"},
};

}  // namespace

CPropertyPageTab::CPropertyPageTab(const OptionsContext& context)
{
    TabOptions& options = context.settings.tabOptions;
    setLayout(Column({
        Group("タブ追加の設定",
              Column({Note("以下の時に新しいタブとして開きます。"), FlagBoxes(context.settings.general, kOccasions)})),
        Group("その他", Fields({
                            {"新しいタブが追加される位置", ChoiceList({options, kPlaces})},
                            {"タブ削除後アクティブになるタブ", ChoiceList({options, kAfterClose})},
                            {"「タブを追加」ボタンで追加時", ChoiceList({options, kFirstPages})},
                        })),
        Stretch(),
    }));
}

QComboBox* CPropertyPageTab::ChoiceList(FlagChoice<TabOption> choice)
{
    // The handler takes its own copy of the choice, because the argument is a temporary that is
    // gone by the time the page is applied.
    QComboBox* list = DropDown(choice.Labels(), choice.Index());
    WhenApplied([choice, list] { choice.Store(list->currentIndex()); });
    return list;
}
