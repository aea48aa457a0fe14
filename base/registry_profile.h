// The profile in the current user's registry: each section is a key below the program's own.
#pragma once

#include "base/profile.h"
#include "platform/registry.h"

// "Software\Ambervale", which holds the program's key.
platform::RegistryKey CompanyRegistryKey();
// "Software\Ambervale\Quillmere\<section>"
platform::RegistryKey SectionRegistryKey(const QString& section);

class RegistryProfile : public Profile {
public:
    explicit RegistryProfile(platform::Registry& registry) : m_registry(registry) {}

    qint32 GetInt(const QString& section, const QString& key, qint32 fallback) const override;
    StoredText GetString(const QString& section, const QString& key, const StoredText& fallback = {}) const override;
    void WriteInt(const QString& section, const QString& key, qint32 value) override;
    void WriteString(const QString& section, const QString& key, const StoredText& value) override;
    void DeleteValue(const QString& section, const QString& key) override;
    void DeleteSection(const QString& section) override;
    bool Flush() override { return m_registry.Flush(); }
    bool IsLeftAlone() const override { return m_registry.IsLeftAlone(); }

private:
    platform::Registry& m_registry;
};
