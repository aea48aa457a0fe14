// The menu with which a window is restored, minimised, maximised and closed from the keyboard.
#pragma once

class QWidget;

// Opens the system's own where it can be asked for, else one of ours in the window's corner. Does not block.
void OpenWindowMenu(QWidget& window);
