// The options page for what the mouse buttons and the wheel do on a tab.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPageTab2 : public FormPage {
public:
    explicit CPropertyPageTab2(const OptionsContext& context);

private:
    template <typename Action>
    QComboBox* ActionList(Action& action, const QStringList& entries);
};
