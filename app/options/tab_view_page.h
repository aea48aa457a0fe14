// The options page for how the tabs look, where their strip stands and how many there may be.
#pragma once

#include "app/options/options_context.h"
#include "app/options/tab_look_editor.h"
#include "kit/form_page.h"

class CPropertyPageTabView : public FormPage {
public:
    explicit CPropertyPageTabView(const OptionsContext& context);

private:
    QWidget* LookEditor(const QString& name, ColorValue& text, ColorValue& back, FontSetting& font,
                        const TabLookEditor::Presets& presets);
    QLayout* StripControls(CPropertyStore& settings);
};
