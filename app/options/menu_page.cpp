#include "app/options/menu_page.h"

namespace {

constexpr int kMinTitleLength = 20;
constexpr int kMaxTitleLength = 255;

}  // namespace

CPropertyPageMenu::CPropertyPageMenu(const OptionsContext& context)
{
    constexpr auto kUnsigned = NumberEdit::Sign::Unsigned;
    CPropertyStore& settings = context.settings;
    NumberEdit* count = ClampedEdit(settings.recentCloseHistoryCount, kUnsigned, 0, CPropertyStore::kMaxRecentClosed);
    NumberEdit* length = ClampedEdit(settings.recentCloseHistoryStrCount, kUnsigned, kMinTitleLength, kMaxTitleLength);
    setLayout(Column({
        Group("表示設定", Fields({
                              {"「最近閉じたタブ」の表示数", count, "(0-16)"},
                              {"「最近閉じたタブ」の表示文字数", length, "(20-255)"},
                          })),
        Stretch(),
    }));
}
