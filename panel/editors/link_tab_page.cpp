#include "panel/editors/link_tab_page.h"

namespace {

constexpr FlagLabel<ItemFlag> kMultimedia[] = {
    {ItemFlag::Images, u"画像のダウンロード"},
    {ItemFlag::Sounds, u"サウンドの再生"},
    {ItemFlag::Videos, u"ビデオの再生"},
};
constexpr FlagLabel<ItemFlag> kSecurity[] = {
    {ItemFlag::NoScripts, u"スクリプトの実行を禁止"},
    {ItemFlag::NoJava, u"JAVAの実行を禁止"},
    {ItemFlag::NoActiveXDownload, u"ActiveXのダウンロードを禁止"},
    {ItemFlag::NoActiveXRun, u"ActiveXの実行を禁止"},
};
constexpr FlagLabel<ItemFlag> kLocks[] = {
    {ItemFlag::TabLock, u"タブロック"},
    {ItemFlag::ShiftLock, u"シフトロック"},
};
constexpr FlagLabel<ItemFlag> kOthers[] = {
    {ItemFlag::Inherit, u"設定を次タブに引き継ぐ"},
    {ItemFlag::Silent, u"ダイアログを表示しない"},
};

}  // namespace

CLinkEditPage3::CLinkEditPage3(LinkItem& item) : m_flags(item.GetFlags())
{
    QCheckBox* enabled = FlagBox(m_flags, ItemFlag::OwnTabSettings, u"設定を有効にする");
    QGroupBox* multimedia = Group("マルチメディア", Column({FlagBoxes(m_flags, kMultimedia), Stretch()}));
    QGroupBox* security = Group("セキュリティ", FlagBoxes(m_flags, kSecurity));
    QGroupBox* others = Group("その他", Row({FlagBoxes(m_flags, kLocks), FlagBoxes(m_flags, kOthers)}));
    EnableWhileChecked(enabled, {multimedia, security, others});
    WhenApplied([this, &item] { item.SetFlags(m_flags); });
    setLayout(Column({enabled, Row({multimedia, security}), others, Stretch()}));
}
