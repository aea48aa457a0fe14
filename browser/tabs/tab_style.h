// Converts between the colours and fonts that the settings hold and those that widgets paint with.
#pragma once

#include "store/property_store.h"

#include <QColor>
#include <QFont>

QColor ToColor(ColorValue value);
ColorValue ToColorValue(const QColor& color);

// An empty name or a height of 0 takes that of the application's font.
QFont ToFont(const FontSetting& setting);
FontSetting ToFontSetting(const QFont& font);

// The application's font and button colour, from which the settings take their defaults.
SystemLook DesktopLook();
