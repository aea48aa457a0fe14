// The keys that stand for commands in the main window.
#pragma once

#include "res/commands.h"

#include <span>

enum class AcceleratorTable {
    Full,
    Page,  // for pages and edit boxes, which handle the clipboard, undo, delete, print and refresh keys themselves
};

struct Accelerator {
    QKeyCombination keys;
    Command command;
    bool leftToPage = false;  // missing from AcceleratorTable::Page
};

std::span<const Accelerator> Accelerators();

// Command::None when the keys stand for nothing in that table.
Command AcceleratorCommand(AcceleratorTable table, QKeyCombination keys);
