// The main window's commands that belong to none of its panes, bars or menus.
#pragma once

#include "app/dialogs/about_dialogs.h"
#include "base/command_map.h"

class CQuilDoc;
class CommandRoute;

// The dialogs stand over `window`. All that is referred to outlives the map.
CommandMap GeneralCommands(QWidget& window, CQuilDoc& document, const HelpPages& help);

// When the commands of the link menu apply, as far as the view that carries them out does not say so itself.
CommandMap FavoriteItemStates(CQuilDoc& document, const CommandRoute& route);
