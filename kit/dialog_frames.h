// Every dialog of the program gets the frame of a dialog: a caption with a close button, but no button to minimise or
// maximise it. It is also made wide enough for the title bar to show its caption whole.
#pragma once

#include <QFont>
#include <QString>

class QApplication;

// The width that a window needs so that its title bar shows the caption whole, beside its icon and buttons.
int CaptionWidth(const QString& caption, const QFont& font);

// From now on frames every dialog of the application, the system's own included, and widens it whenever it is shown
// or its caption changes.
void FrameAllDialogs(QApplication& application);
