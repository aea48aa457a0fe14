#include "app/options/general_page.h"

#include "app/integration/rules/browser_registrar.h"

namespace {

constexpr FlagLabel<General> kSwitches[] = {
    {General::ListOutsideBrowsers, u"他のブラウザのURLも取得する(IE,NNのみ)"},
    {General::NoUpRow, u"リストビューに「上へ」マークを表示しない"},
    {General::CollapseChildren, u"ツリーを閉じたら子も全て閉じる"},
    {General::SeveralInstances, u"二重起動を許可する"},
    {General::BrowserLikeFrame, u"フレームをIE風にする（要再起動）"},
    {General::NoTargetNames, u"ターゲット名を解決しない"},
};

}  // namespace

CPropertyPageGeneral::CPropertyPageGeneral(const OptionsContext& context)
{
    GeneralOptions& general = context.settings.general;
    QCheckBox* ownAgent = FlagBox(general, General::OwnUserAgent, u"UserAgentを偽装する（要再起動）");
    QLineEdit* agent = TextEdit(context.settings.userAgent);
    EnableWhileChecked(ownAgent, {agent});

    CBrowserRegistrar& registrar = context.registrar;
    QCheckBox* isDefault = CheckBox("Quillmereを通常使うブラウザにする", registrar.IsDefaultBrowser());
    WhenApplied([&registrar, isDefault] { registrar.SetDefaultBrowser(isDefault->isChecked()); });

    setLayout(Column({
        Group("その他", Column({FlagBoxes(general, kSwitches), ownAgent, agent})),
        Group("関連づけ", Column({isDefault, FlagBox(general, General::NoDefaultBrowserQuestion,
                                                     u"起動時に通常使うブラウザにするかどうか確認しない")})),
        Stretch(),
    }));
}
