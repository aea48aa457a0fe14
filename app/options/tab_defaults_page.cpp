#include "app/options/tab_defaults_page.h"

namespace {

constexpr FlagLabel<Download> kMultimedia[] = {
    {Download::Images, u"画像のダウンロード"},
    {Download::Sounds, u"サウンドの再生"},
    {Download::Videos, u"ビデオの再生"},
};

constexpr FlagLabel<Download> kSecurity[] = {
    {Download::NoScripts, u"スクリプトの実行を禁止"},
    {Download::NoJava, u"JAVAの実行を禁止"},
    {Download::NoActiveXDownload, u"ActiveXのダウンロードを禁止"},
    {Download::NoActiveXRun, u"ActiveXの実行を禁止"},
};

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

    QVBoxLayout* multimedia = FlagBoxes(flags, kMultimedia);
    multimedia->addStretch();
    setLayout(Column({
        Note("新しいブラウザ（タブ）の初期値を設定する事ができます。"),
        Row({Group("マルチメディア", multimedia), Group("セキュリティ", FlagBoxes(flags, kSecurity))}),
        Group("その他", Column({FlagBox(flags, Download::Silent, u"ダイアログボックスを表示しない"),
                                FlagBoxes(context.settings.tabOptions, kTabStates)})),
        Stretch(),
    }));
}
