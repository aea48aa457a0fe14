/*
 * Maps each profile call onto one registry call: the section becomes a key path, the setting's key
 * a value name below it. Nothing is cached here, so reads and writes both go straight to the
 * registry object that the constructor was given.
 */
#include "base/registry_profile.h"

platform::RegistryKey CompanyRegistryKey()
{
    return platform::UserKey(u"Software\\Ambervale");
}

platform::RegistryKey SectionRegistryKey(const QString& section)
{
    // The section is appended as it is, so a backslash in it leads to a deeper key.
    return platform::UserKey(CompanyRegistryKey().path + u"\\Quillmere\\" + section.toStdU16String());
}

qint32 RegistryProfile::GetInt(const QString& section, const QString& key, qint32 fallback) const
{
    return qint32(m_registry.ReadNumber(SectionRegistryKey(section), key.toStdU16String()).value_or(fallback));
}

StoredText RegistryProfile::GetString(const QString& section, const QString& key, const StoredText& fallback) const
{
    const auto value = m_registry.ReadString(SectionRegistryKey(section), key.toStdU16String());
    // The test is for presence, not content: a stored empty text is returned as such and does not
    // give way to the fallback.
    return value ? StoredText(QString::fromStdU16String(*value)) : fallback;
}

void RegistryProfile::WriteInt(const QString& section, const QString& key, qint32 value)
{
    m_registry.WriteNumber(SectionRegistryKey(section), key.toStdU16String(), value);
}

// The registry holds code units, so a kept byte can only be what it reads as.
void RegistryProfile::WriteString(const QString& section, const QString& key, const StoredText& value)
{
    m_registry.WriteString(SectionRegistryKey(section), key.toStdU16String(), value.Shown().toStdU16String());
}

void RegistryProfile::DeleteValue(const QString& section, const QString& key)
{
    m_registry.DeleteValue(SectionRegistryKey(section), key.toStdU16String());
}

void RegistryProfile::DeleteSection(const QString& section)
{
    m_registry.DeleteKey(SectionRegistryKey(section));
}
