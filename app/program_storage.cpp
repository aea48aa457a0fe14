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
    if (m_portable)
        m_profile = std::make_unique<IniProfile>(IniPath(m_programDirectory));
    else
        m_profile = std::make_unique<RegistryProfile>(m_registry);
}
