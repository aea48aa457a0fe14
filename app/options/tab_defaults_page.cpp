#include "app/options/tab_defaults_page.h"

#include "panel/editors/download_labels.h"

namespace {

constexpr FlagLabel<TabOption> kTabStates[] = {
    {TabOption::StartLocked, u"タブロック"},
    {TabOption::StartShiftLocked, u"シフトロック"},
    {TabOption::StartInheriting, u"設定を次タブへ引き継ぐ"},
};

}  // namespace

CPropertyPage2::CPropertyPage2(const OptionsContext& context)
{
    DownloadFlags& flags = context.settings.defaultDownloadFlags;
    // The boxes are all that the setting holds: bits without one are dropped.
    WhenApplied([&flags] { flags = {}; });

    QVBoxLayout* multimedia = FlagBoxes(flags, kMultimediaLabels);
    multimedia->addStretch();
    setLayout(Column({
        Note("新しいブラウザ（タブ）の初期値を設定する事ができます。"),
        Row({Group("マルチメディア", multimedia), Group("セキュリティ", FlagBoxes(flags, kSecurityLabels))}),
        Group("その他", Column({FlagBox(flags, Download::Silent, u"ダイアログボックスを表示しない"),
                                FlagBoxes(context.settings.tabOptions, kTabStates)})),
        Stretch(),
    }));
}
