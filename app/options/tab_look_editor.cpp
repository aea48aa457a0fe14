#include "app/options/tab_look_editor.h"

#include "browser/tabs/tab_style.h"
#include "kit/layouts.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {

constexpr int kSampleMargin = 4;

}  // namespace

TabLookEditor::TabLookEditor(const QString& name, TabLook look, const Presets& presets) : m_sample(new QLabel(name))
{
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMargin(kSampleMargin);
    m_sample->setAutoFillBackground(true);
    SetLook(std::move(look));

    setLayout(Column({
        m_sample,
        Button("文字色(&T)...", this, [this] { ChooseColor(&TabLook::text); }),
        Button("背景色(&B)...", this, [this] { ChooseColor(&TabLook::back); }),
        Button("フォント(&F)...", this, &TabLookEditor::ChooseFont),
        Button("リセット(&R)", this, [this, preset = presets.reset] { SetLook(preset); }),
        Button("システム設定にする(&S)", this, [this, preset = presets.system] { SetLook(preset); }),
    }));
    layout()->setContentsMargins({});
}

void TabLookEditor::ChooseColor(ColorValue TabLook::*which)
{
    const QColor color = QColorDialog::getColor(Qt::white, this);
    if (!color.isValid())
        return;
    TabLook look = m_look;
    look.*which = ToColorValue(color);
    SetLook(look);
}

void TabLookEditor::ChooseFont()
{
    // The dialog finds the style by its name, and would otherwise look for a translated one that no font has. It is the
    // style that the weight asks for, not the face that a bold label may be drawn from.
    QFont current = ToFont(m_look.font);
    current.setStyleName({});
    current.setStyleName(QFontInfo(current).styleName());
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, this);
    if (chosen)
        SetLook({m_look.text, m_look.back, ToFontSetting(font)});
}

void TabLookEditor::SetLook(TabLook look)
{
    m_look = std::move(look);
    QPalette colors = m_sample->palette();
    colors.setColor(m_sample->foregroundRole(), ToColor(m_look.text));
    colors.setColor(m_sample->backgroundRole(), ToColor(m_look.back));
    m_sample->setPalette(colors);
    emit Changed();
}
