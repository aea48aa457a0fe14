// The sheet in which the user edits every setting. Its pages change the settings in place, on Apply and on OK.
#pragma once

#include "app/options/options_context.h"
#include "kit/property_sheet.h"

class OptionsSheet : public PropertySheet {
public:
    explicit OptionsSheet(const OptionsContext& context, QWidget* parent = nullptr);
};
