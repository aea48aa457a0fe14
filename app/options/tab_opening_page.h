// The options page for what opens in a new tab, where that tab goes and which one is active after a close.
#pragma once

#include "app/options/flag_choice.h"
#include "app/options/options_context.h"

class CPropertyPageTab : public FormPage {
public:
    explicit CPropertyPageTab(const OptionsContext& context);

private:
    QComboBox* ChoiceList(FlagChoice<TabOption> choice);
};
