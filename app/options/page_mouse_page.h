// The options page for the commands that mouse buttons send inside a web page.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPageBrowser : public FormPage {
public:
    explicit CPropertyPageBrowser(const OptionsContext& context);
};
