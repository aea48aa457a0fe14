#include "app/options/favorites_page.h"

#include "kit/file_chooser.h"

CPropertyPageFavorate::CPropertyPageFavorate(const OptionsContext& context)
    : m_path(TextEdit(context.settings.openFile))
{
    CPropertyStore& settings = context.settings;
    QButtonGroup* modes =
        RadioButtons({"最後に開いたファイルをひらく", "開かない", "ファイルを指定"}, int(settings.openMode));
    WhenApplied([&settings, modes] { settings.openMode = OpenMode(modes->checkedId()); });
    EnableWhileChecked(modes->button(int(OpenMode::NamedFile)), {m_path});

    constexpr auto kSigned = NumberEdit::Sign::Signed;
    setLayout(Column({
        Group("起動時に開くお気に入りファイル", ButtonColumn(*modes)),
        Group("ファイルパス", Row({m_path, Button("参照", this, &CPropertyPageFavorate::OnBrowse)})),
        Group("その他",
              Column({
                  FlagBox(settings.general, General::SaveAtEveryChange, u"お気に入りへの変更を定期的に保存する"),
                  Fields({
                      {"履歴保存日数", ClampedEdit(settings.historyPreservationDays, kSigned), "日"},
                      {"一日の履歴保存最大件数", ClampedEdit(settings.historyMaxCount, kSigned)},
                  }),
              })),
        Stretch(),
    }));
}

void CPropertyPageFavorate::OnBrowse()
{
    if (const auto file = ChooseFileToOpen(this, {"Quillmere Bookmark File (*.kbm)", "*.kbm", "kbm"}))
        m_path->setText(*file);
}
