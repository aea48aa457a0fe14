// The context menu of a browser tab.
#pragma once

#include "res/menu_entry.h"

MenuTable TabMenuTable();
