// The look that the whole program shares: font, style, colours, the frames of dialogs and the language of Qt's own
// texts.
#pragma once

class QApplication;

// To be called once, before any widget exists. It also makes Japanese the default locale, from which the page engine
// takes the language of its error pages and form controls.
void ApplyLook(QApplication& application);
