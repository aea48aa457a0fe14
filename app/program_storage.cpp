/*
 * Decides once, at construction, whether settings live in the ini file or the registry, and
 * gathers the notices about settings files that could not be read properly. The registry object
 * exists in both cases, so its troubles are reported even for a portable copy. Clearing the
 * remains of unfinished writes is a separate call.
 */
#include "app/program_storage.h"

#include "base/ini_profile.h"
#include "base/registry_profile.h"
#include "platform/private_files.h"
#include "platform/user_settings.h"
#include "res/string_table.h"

#include <QDir>

namespace {

QString IniPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath("quillmere.ini");
}

// Whatever has the name, even what cannot be read, makes this the portable copy: its user meant it to be one.
bool IsThere(const QString& path)
{
    const QFileInfo file(path);
    // exists() follows links and is false for one whose target is gone; isSymLink() still finds
    // it.
    return file.exists() || file.isSymLink();
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool ProgramStorage::IsPortable(const QString& programDirectory)
{
    return IsThere(IniPath(programDirectory));
}

// m_programDirectory must stay declared before m_portable, since members are initialised in that
// order and IsPortable reads the directory already moved in.
ProgramStorage::ProgramStorage(QString programDirectory)
    : m_programDirectory(std::move(programDirectory)), m_portable(IsPortable(m_programDirectory))
{
    if (m_portable) {
        auto ini = std::make_unique<IniProfile>(IniPath(m_programDirectory));
        // m_profile owns the object; this plain pointer gives access to what only IniProfile
        // offers, and stays null with the registry.
        m_ini = ini.get();
        m_profile = std::move(ini);
    } else {
        m_profile = std::make_unique<RegistryProfile>(m_registry);
    }
    // Must follow the choice above, because it looks at m_ini.
    m_notices = SettingsNotices();
}

QStringList ProgramStorage::SettingsNotices()
{
    QStringList notices;
    if (m_ini && m_ini->CannotBeOpened()) {
        notices << Text(StringId::SettingsLeftAlone).arg(Native(IniPath(m_programDirectory)));
    } else if (m_ini && m_ini->IsUnreadable()) {
        // Reached only when the file could be opened. Without a resulting path, the notice names
        // the ini file itself instead of the copy.
        const auto copy = m_ini->KeepAside();
        notices << (copy ? Text(StringId::SettingsKeptAside).arg(Native(*copy))
                         : Text(StringId::SettingsNotKeptAside).arg(Native(IniPath(m_programDirectory))));
    }
    if (const auto trouble = m_registry.Trouble()) {
        const QString path = Native(QString::fromStdU16String(trouble->path));
        notices
            << (trouble->keptAt.empty()
                    ? Text(StringId::SettingsLeftAlone).arg(path)
                    : Text(StringId::SettingsPartlyRead).arg(path, Native(QString::fromStdU16String(trouble->keptAt))));
    }
    return notices;
}

void ProgramStorage::RemoveUnfinishedWrites()
{
    m_registry.RemoveUnfinishedWrites();
    // The history lies beside the program, or in the user's folder where that cannot be written.
    const QString userData = QString::fromStdU16String(platform::UserDataDirectory());
    // All three paths are tried, whatever m_portable says.
    const QString files[] = {IniPath(m_programDirectory), QDir(m_programDirectory).filePath("history.dat"),
                             QDir(userData).filePath("history.dat")};
    for (const QString& file : files)
        platform::RemoveUnfinishedWrites(Native(file).toStdU16String());
}
