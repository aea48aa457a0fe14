// The options page for the switches and locks that a new tab starts with.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPage2 : public FormPage {
public:
    explicit CPropertyPage2(const OptionsContext& context);
};
