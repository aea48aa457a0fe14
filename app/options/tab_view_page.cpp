/*
 * Builds the page from two look editors, for active and inactive tabs, and a group of controls for
 * the tab strip. Each control starts from the store and registers a handler that writes its value
 * back when the page is applied, so until then the edits stay in the controls. The handlers hold
 * references into the store, which must therefore outlive the page.
 */
#include "app/options/tab_view_page.h"

#include "browser/tabs/tab_style.h"

namespace {

// The upper limits for label length and tab count are also spelled out in the unit texts of
// StripControls, "(1-100)" and "(1-999)", so change both together.
constexpr int kMinTabWidth = 30;
constexpr int kMaxTabWidth = 999;
constexpr int kMaxLabelLength = 100;
constexpr int kMaxTabs = 999;

constexpr ColorValue kResetActiveText = 0xA00000;
constexpr ColorValue kResetInactiveText = 0x777777;
constexpr ColorValue kSystemActiveText = 0x900000;

// Both presets are the desktop's font on its button colour.
TabLookEditor::Presets PresetsOf(ColorValue resetText, QFont::Weight resetWeight, ColorValue systemText)
{
    // The two presets differ in text colour and weight: resetFont is a copy, so the system preset
    // keeps the weight of the desktop's font. For active tabs, reset gives bold and
    // kResetActiveText.
    const SystemLook desktop = DesktopLook();
    FontSetting resetFont = desktop.guiFont;
    resetFont.weight = resetWeight;
    return {{resetText, desktop.buttonFace, resetFont}, {systemText, desktop.buttonFace, desktop.guiFont}};
}

}  // namespace

CPropertyPageTabView::CPropertyPageTabView(const OptionsContext& context)
{
    CPropertyStore& settings = context.settings;
    // Only the inactive tab's system preset takes its text colour from the palette; the active one
    // has a constant.
    const ColorValue buttonText = ToColorValue(palette().color(QPalette::ButtonText));
    QWidget* active = LookEditor("アクティブタブ", settings.activeTabTextColor, settings.activeTabBackColor,
                                 settings.activeTabFont, PresetsOf(kResetActiveText, QFont::Bold, kSystemActiveText));
    QWidget* inactive =
        LookEditor("非アクティブタブ", settings.inactiveTabTextColor, settings.inactiveTabBackColor,
                   settings.inactiveTabFont, PresetsOf(kResetInactiveText, QFont::DemiBold, buttonText));

    setLayout(
        Column({Group("タブ表示", Row({active, inactive})), Group("その他", StripControls(settings)), Stretch()}));
    // The page is made when it is first shown, and counts as changed from then on: even untouched, applying it can
    // change something, such as a number out of bounds or a strip at the right, which becomes one at the bottom.
    SetModified();
}

QWidget* CPropertyPageTabView::LookEditor(const QString& name, ColorValue& text, ColorValue& back, FontSetting& font,
                                          const TabLookEditor::Presets& presets)
{
    // The editor works on copies of the three values and has no parent yet; the page takes it over
    // when the layout is set.
    auto* editor = new TabLookEditor(name, {text, back, font}, presets);
    connect(editor, &TabLookEditor::Changed, this, &PropertyPage::SetModified);
    WhenApplied([editor, &text, &back, &font] {
        text = editor->Look().text;
        back = editor->Look().back;
        font = editor->Look().font;
    });
    return editor;
}

QLayout* CPropertyPageTabView::StripControls(CPropertyStore& settings)
{
    constexpr auto kSigned = NumberEdit::Sign::Signed;
    // The box knows two states, so a placement other than Top shows as unticked and is stored as
    // Bottom.
    QCheckBox* atTop = CheckBox("タブを上側に表示(&U)", settings.GetTabPosition() == TabPlacement::Top);
    WhenApplied(
        [&settings, atTop] { settings.SetTabPosition(atTop->isChecked() ? TabPlacement::Top : TabPlacement::Bottom); });

    QCheckBox* limited = FlagBox(settings.tabOptions, TabOption::LimitLabel, u"タブタイトルの表示文字数を制限(&L)");
    NumberEdit* labelLength = ClampedEdit(settings.tabLabelLimit, kSigned, 1, kMaxLabelLength);
    // The length can be edited only while the limit is ticked. The box then serves as the label of
    // the length's row.
    EnableWhileChecked(limited, {labelLength});

    auto* numbers = new QFormLayout;
    // The label is a plain QWidget because some rows are headed by a check box. The stretch takes
    // up the spare width, so the unit stays next to its edit.
    const auto addRow = [numbers](QWidget* label, QWidget* edit, const QString& unit) {
        numbers->addRow(label, Row({edit, new QLabel(unit), Stretch()}));
    };
    addRow(FlagBox(settings.tabOptions, TabOption::FixedWidth, u"タブ幅を固定にする(&F)"),
           ClampedEdit(settings.tabFixedWidth, kSigned, kMinTabWidth, kMaxTabWidth), "ピクセル");
    addRow(limited, labelLength, "文字 (1-100)");
    NumberEdit* tabLimit = ClampedEdit(settings.maxTabNum, kSigned, 1, kMaxTabs);
    addRow(LabelFor("同時に開けるタブの最大数", tabLimit), tabLimit, "(1-999)");

    return Column({FlagBox(settings.tabOptions, TabOption::MultiLine, u"タブを複数行表示する(&M)"), atTop, numbers});
}
