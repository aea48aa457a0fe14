// What the pages of the options sheet work on. All of it outlives the sheet.
#pragma once

#include "store/property_store.h"

class CBrowserRegistrar;
class CMenuBar;
class LinkTreeSnapshot;

struct OptionsContext {
    CPropertyStore& settings;
    const LinkTreeSnapshot& history;  // for suggesting addresses
    const CMenuBar& menuBar;          // the command chooser lists its commands
    CBrowserRegistrar& registrar;
};
