// Where this copy of the program keeps its settings: in the ini file beside it when there is one, else in the registry.
#pragma once

#include "base/profile.h"
#include "platform/registry.h"

#include <memory>
#include <optional>

class IniProfile;

class ProgramStorage {
public:
    explicit ProgramStorage(QString programDirectory);

    const QString& ProgramDirectory() const { return m_programDirectory; }
    // With the ini file, the program's folder, where the engine's data then lie too. Otherwise empty.
    QString PortableFolder() const { return m_portable ? m_programDirectory : QString(); }

    Profile& GetProfile() { return *m_profile; }
    // When the ini file is no text: where it will be kept before its settings are written afresh.
    std::optional<QString> UnreadableSettingsKeptAt() const;
    // Some things lie here even with the ini file: toolbar buttons, typed addresses, the home page.
    platform::Registry& GetRegistry() { return m_registry; }

private:
    QString m_programDirectory;
    bool m_portable;
    platform::Registry m_registry;
    std::unique_ptr<Profile> m_profile;
    const IniProfile* m_ini = nullptr;
};
