// Titles and addresses of pages as entries of a menu.
#pragma once

#include <QMenu>

// Shortens a text that would make the menu as wide as the screen.
inline QString FitToMenu(const QString& text, const QMenu& menu)
{
    constexpr int kWidestText = 600;
    constexpr int kSurelyFits = 40;  // characters; measuring thousands of titles would delay the menu
    return text.size() <= kSurelyFits ? text : menu.fontMetrics().elidedText(text, Qt::ElideRight, kWidestText);
}
