// The options page for the remaining switches, the user agent and being the default browser.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPageGeneral : public FormPage {
public:
    explicit CPropertyPageGeneral(const OptionsContext& context);
};
