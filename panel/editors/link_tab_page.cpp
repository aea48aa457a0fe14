#include "panel/editors/link_tab_page.h"

#include "panel/editors/download_labels.h"

namespace {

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
    QGroupBox* multimedia =
        Group("マルチメディア", Column({FlagBoxes(m_flags, kMultimediaLabels<ItemFlag>), Stretch()}));
    QGroupBox* security = Group("セキュリティ", FlagBoxes(m_flags, kSecurityLabels<ItemFlag>));
    QGroupBox* others = Group("その他", Row({FlagBoxes(m_flags, kLocks), FlagBoxes(m_flags, kOthers)}));
    EnableWhileChecked(enabled, {multimedia, security, others});
    WhenApplied([this, &item] { item.SetFlags(m_flags); });
    setLayout(Column({enabled, Row({multimedia, security}), others, Stretch()}));
}
