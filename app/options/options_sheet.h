// The sheet in which the user edits every setting. Its pages change the settings in place, on Apply and on OK.
#pragma once

#include "kit/property_sheet.h"

class CBrowserRegistrar;
class CMenuBar;
class CPropertyStore;
class LinkTreeSnapshot;

// What the pages work on. All of it outlives the sheet.
struct OptionsContext {
    CPropertyStore& settings;
    const LinkTreeSnapshot& history;  // for suggesting addresses
    const CMenuBar& menuBar;          // the command chooser lists its commands
    CBrowserRegistrar& registrar;
};

class OptionsSheet : public PropertySheet {
public:
    explicit OptionsSheet(const OptionsContext& context, QWidget* parent = nullptr);
};
