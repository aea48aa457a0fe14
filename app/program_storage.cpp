#include "app/program_storage.h"

#include "base/ini_profile.h"
#include "base/registry_profile.h"

#include <QDir>

namespace {

QString IniPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath("quillmere.ini");
}

}  // namespace

ProgramStorage::ProgramStorage(QString programDirectory)
    : m_programDirectory(std::move(programDirectory)), m_portable(QFileInfo(IniPath(m_programDirectory)).isFile())
{
    if (m_portable) {
        auto ini = std::make_unique<IniProfile>(IniPath(m_programDirectory));
        m_ini = ini.get();
        m_profile = std::move(ini);
    } else {
        m_profile = std::make_unique<RegistryProfile>(m_registry);
    }
}

std::optional<QString> ProgramStorage::UnreadableSettingsKeptAt() const
{
    if (!m_ini || !m_ini->IsUnreadable())
        return std::nullopt;
    return m_ini->KeptAsidePath();
}
