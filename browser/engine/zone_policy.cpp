/*
 * Reads and writes the policies straight from the registry, with no copy held here.
 */
#include "browser/engine/zone_policy.h"

#include "platform/registry.h"

namespace {

const platform::RegistryKey kInternetZone =
    platform::UserKey(uR"(Software\Microsoft\Windows\CurrentVersion\Internet Settings\Zones\3)");
constexpr quint32 kCustomLevel = 0;

std::u16string ValueName(UrlAction action)
{
    // Upper-case hex without a prefix: `Cookies`, 0x1A02, is named 1A02.
    return QString::number(quint32(action), 16).toUpper().toStdU16String();
}

}  // namespace

UrlPolicy CZonePolicy::GetPolicy(UrlAction action) const
{
    return UrlPolicy(m_registry.ReadNumber(kInternetZone, ValueName(action)).value_or(quint32(UrlPolicy::Allow)));
}

bool CZonePolicy::SetPolicy(UrlAction action, UrlPolicy policy)
{
    // The first failure skips the steps after it but does not undo those before, so `Changed` is
    // emitted either way.
    const bool stored = m_registry.WriteNumber(kInternetZone, ValueName(action), quint32(policy)) &&
                        m_registry.WriteNumber(kInternetZone, u"CurrentLevel", kCustomLevel) && m_registry.Flush();
    emit Changed();
    return stored;
}
