#include "kit/file_chooser.h"

#include "platform/private_files.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QSettings>

namespace {

std::optional<QString> Choose(QFileDialog& dialog, const FileType& type)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({type.label + " (" + type.patterns + ')'});
    dialog.setDefaultSuffix(type.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

}  // namespace

std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileType& type)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Choose(dialog, type);
}

std::optional<QString> ChooseFileToSave(QWidget* parent, const FileType& type, const QString& proposal)
{
    QFileDialog dialog(parent, {}, proposal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Choose(dialog, type);
}

void KeepNoDialogState()
{
    // Qt's dialogs keep theirs in the system's own format. Below a device that is no folder it can neither be read
    // nor written, and nothing is made there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QProcess::nullDevice());
}

void KeepDialogStateIn(const QString& folder)
{
    // Qt writes its file with the umask's mode, which a folder of the user's alone keeps from others.
    const std::u16string path = QDir::toNativeSeparators(folder).toStdU16String();
    if (platform::MakePrivateFolder(path) && platform::IsOwnFolder(path))
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    else
        KeepNoDialogState();
}
