// The addresses that the user typed, newest first. The list lies in the registry, shared with the system's browser.
#pragma once

#include <QStringList>

namespace platform {
class Registry;
}

QStringList ReadTypedUrls(const platform::Registry& registry);
// Keeps the first 25.
void WriteTypedUrls(platform::Registry& registry, const QStringList& urls);
