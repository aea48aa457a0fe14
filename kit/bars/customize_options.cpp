#include "kit/bars/customize_options.h"

#include "kit/layouts.h"
#include "kit/tool_bar_ex.h"

#include <QComboBox>

namespace {

constexpr std::pair<TextOption, QStringView> kTextOptions[] = {
    {TextOption::Below, u"テキストラベルを表示"},
    {TextOption::Right, u"テキストを右側に表示"},
    {TextOption::None, u"テキストトラベルを表示しない"},
};

constexpr std::pair<IconOption, QStringView> kIconOptions[] = {
    {IconOption::Small, u"小さいアイコン"},
    {IconOption::Large, u"大きいアイコン"},
};

}  // namespace

CCustomizeOptionsDlg::CCustomizeOptionsDlg(CToolBarEx& toolBar, QWidget* parent)
    : QWidget(parent), m_toolBar(toolBar), m_text(new QComboBox), m_icons(new QComboBox)
{
    for (const auto& [option, name] : kTextOptions) {
        if (toolBar.IsTextOptionAvailable(option))
            m_text->addItem(name.toString(), int(option));
    }
    for (const auto& [option, name] : kIconOptions) {
        if (toolBar.IsIconOptionAvailable(option))
            m_icons->addItem(name.toString(), int(option));
    }
    setLayout(Fields({{QStringLiteral("テキスト(&x):"), m_text}, {QStringLiteral("アイコン(&n):"), m_icons}}));
    layout()->setContentsMargins({});
    ShowOptions();

    connect(m_text, &QComboBox::activated, this,
            [this] { m_toolBar.SetTextOptions(TextOption(m_text->currentData().toInt())); });
    connect(m_icons, &QComboBox::activated, this, [this] {
        m_toolBar.SetIconOptions(IconOption(m_icons->currentData().toInt()));
        emit IconOptionChosen();
    });
}

void CCustomizeOptionsDlg::ShowOptions()
{
    m_text->setCurrentIndex(m_text->findData(int(m_toolBar.GetTextOptions())));
    m_icons->setCurrentIndex(m_icons->findData(int(m_toolBar.GetIconOptions())));
}
