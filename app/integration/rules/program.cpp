#include "app/integration/rules/program.h"

#include <filesystem>

std::u16string Program::BaseName() const
{
    return std::filesystem::path(path).stem().u16string();
}

bool Program::Install(platform::DesktopEntry entry) const
{
    entry.program = path;
    entry.iconPng = drawIcon();
    return platform::InstallDesktopEntry(entry);
}
