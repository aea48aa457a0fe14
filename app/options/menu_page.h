// The options page for the menu of recently closed tabs.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPageMenu : public FormPage {
public:
    explicit CPropertyPageMenu(const OptionsContext& context);
};
