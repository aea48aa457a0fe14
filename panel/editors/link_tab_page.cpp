#include "panel/editors/link_tab_page.h"

#include "panel/editors/download_labels.h"

namespace {

constexpr FlagLabel<ItemFlag> kLocks[] = {
    {ItemFlag::TabLock, u"タブロック"},
    {ItemFlag::ShiftLock, u"シフトロック"},
};
}  // namespace

CLinkEditPage3::CLinkEditPage3(LinkItem& item) : m_flags(item.GetFlags()), m_downloads(TabDownloadsOf(m_flags))
{
    QCheckBox* enabled = FlagBox(m_flags, ItemFlag::OwnTabSettings, u"設定を有効にする");
    QGroupBox* multimedia = Group("マルチメディア", Column({FlagBoxes(m_downloads, kMultimediaLabels), Stretch()}));
    QGroupBox* security = Group("セキュリティ", FlagBoxes(m_downloads, kSecurityLabels));
    QGroupBox* others = Group(
        "その他",
        Row({FlagBoxes(m_flags, kLocks), Column({FlagBox(m_flags, ItemFlag::Inherit, u"設定を次タブに引き継ぐ"),
                                                 FlagBox(m_downloads, Download::Silent, u"ダイアログを表示しない")})}));
    EnableWhileChecked(enabled, {multimedia, security, others});
    WhenApplied([this, &item] { item.SetFlags(WithTabDownloads(m_flags, m_downloads)); });
    setLayout(Column({enabled, Row({multimedia, security}), others, Stretch()}));
}
