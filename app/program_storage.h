// Where this copy of the program keeps its settings: in the ini file beside it when there is one, else in the registry.
#pragma once

#include "base/profile.h"
#include "platform/registry.h"

#include <QStringList>

#include <memory>

class IniProfile;

class ProgramStorage {
public:
    explicit ProgramStorage(QString programDirectory);

    // Whether the copy in that folder is a portable one, which keeps its files beside it.
    static bool IsPortable(const QString& programDirectory);

    const QString& ProgramDirectory() const { return m_programDirectory; }
    // With the ini file, the program's folder, where the engine's data then lie too. Otherwise empty.
    QString PortableFolder() const { return m_portable ? m_programDirectory : QString(); }

    Profile& GetProfile() { return *m_profile; }
    // What the user is told at the start of the files that hold the settings, when they could not be read as they were;
    // once, so the second call answers nothing.
    QStringList TakeSettingsNotices() { return std::exchange(m_notices, {}); }
    // Removes what writes of the settings and the history that were cut short have left beside the files.
    void RemoveUnfinishedWrites();
    // Some things lie here even with the ini file: toolbar buttons, typed addresses, the home page.
    platform::Registry& GetRegistry() { return m_registry; }

private:
    QStringList SettingsNotices();

    QString m_programDirectory;
    bool m_portable;
    platform::Registry m_registry;
    std::unique_ptr<Profile> m_profile;
    IniProfile* m_ini = nullptr;
    QStringList m_notices;
};
