// The options page for sorting bookmark files: by what at start-up, and whether folders or links come first.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPage1 : public FormPage {
public:
    explicit CPropertyPage1(const OptionsContext& context);

private:
    QLayout* ColumnControls(qint32& sortType);
    QLayout* PriorityControls(GeneralOptions& general);
};
