// The services that only other desktops have.
#include "platform/desktop_entry.h"

namespace platform {

bool UsesDesktopEntries()
{
    return false;
}

bool InstallDesktopEntry(const DesktopEntry&)
{
    return false;
}

bool RemoveDesktopEntry(const DesktopEntry&)
{
    return false;
}

bool IsDefaultDesktopEntry(const std::string&, const std::string&)
{
    return false;
}

}  // namespace platform
