// The context menus of bookmark items.
#pragma once

#include "res/menu_entry.h"

MenuTable FolderMenu();
MenuTable LinkMenu();
MenuTable LinkGroupMenu();
MenuTable ProxyMenu();
// For the system folders and the fixed proxy entries.
MenuTable SystemItemMenu();
