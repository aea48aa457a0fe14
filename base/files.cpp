/*
 * Reads and replaces files as a whole and words each failure as a sentence for the user. A
 * replacement takes one of two ways, through the platform layer for files that are the owner's
 * alone and through QSaveFile for the others, and both report the failed step and the message
 * alike.
 */
#include "base/files.h"

#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

void Explain(QString* error, QStringView sentence, const QString& path)
{
    if (error)
        *error = sentence.arg(QDir::toNativeSeparators(path));
}

}  // namespace

bool IsPlainFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

QString MissingFileText(const QString& path)
{
    const QFileInfo file(path);
    // This sentence is for things such as pipes and devices. A folder gets the one below, and so
    // does a link whose target is gone, since exists() follows links.
    if (file.exists() && !file.isDir() && !file.isFile())
        return QStringLiteral("%1 は通常のファイルではないため、開けません。").arg(QDir::toNativeSeparators(path));
    return QStringLiteral("%1 が見つかりません。").arg(QDir::toNativeSeparators(path));
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error)
{
    if (!IsPlainFile(path)) {
        if (error)
            *error = MissingFileText(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Explain(error, u"%1 へのアクセスは拒否されました。", path);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll gives back whatever it got before an error, so without this check a partial read
    // would pass for the whole file. An empty file is a success with empty bytes, not nothing.
    if (file.error() != QFile::NoError) {
        Explain(error, u"%1 の読み込み中にエラーが発生しました。", path);
        return std::nullopt;
    }
    return bytes;
}

namespace {

bool ReplacePrivateFile(const QString& path, const QByteArray& bytes, QString* error, WriteStep* failedStep)
{
    const auto written = platform::ReplacePrivateFile(path.toStdU16String(),
                                                      std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // Set on success too, so the step means something only when the function returns false.
    if (failedStep)
        *failedStep = written == platform::PrivateWrite::NotCreated ? WriteStep::Create : WriteStep::Write;
    if (written == platform::PrivateWrite::NotCreated) {
        // A missing folder is the one cause of a failed creation that is told apart; any other
        // gets the general sentence.
        const bool hasFolder = QFileInfo(path).dir().exists();
        Explain(error, hasFolder ? QStringView(u"%1 に書き込めません。") : u"%1 のフォルダが見つかりません。", path);
    } else if (written == platform::PrivateWrite::NotWritten) {
        Explain(error, u"%1 を最後まで書き込めませんでした。ディスクの空き容量を確認してください。", path);
    }
    return written == platform::PrivateWrite::Done;
}

}  // namespace

bool MakePrivateFolder(const QString& path)
{
    return platform::MakePrivateFolder(QDir::toNativeSeparators(path).toStdU16String());
}

bool IsOwnFolder(const QString& path)
{
    return platform::IsOwnFolder(QDir::toNativeSeparators(path).toStdU16String());
}

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString* error, WriteStep* failedStep,
                      Readers readers)
{
    if (readers == Readers::OwnerOnly)
        return ReplacePrivateFile(QDir::toNativeSeparators(path), bytes, error, failedStep);
    // The bytes go to a temporary file that takes the place of the old one on commit. Returning
    // without a commit discards it and leaves the old content.
    QSaveFile file(path);
    if (failedStep)
        *failedStep = WriteStep::Create;
    if (!file.open(QIODevice::WriteOnly)) {
        const bool hasFolder = QFileInfo(path).dir().exists();
        Explain(error, hasFolder ? QStringView(u"%1 に書き込めません。") : u"%1 のフォルダが見つかりません。", path);
        return false;
    }
    // From here on the file could be created, so any failure is one of writing.
    if (failedStep)
        *failedStep = WriteStep::Write;
    // Some versions of Qt commit even though their own last flush failed.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    Explain(error, u"%1 を最後まで書き込めませんでした。ディスクの空き容量を確認してください。", path);
    return false;
}

QString DamagedCopyPath(const QString& path)
{
    QString copy = path + ".damaged";
    // exists() is false for a link that leads nowhere, hence the second test, which treats that
    // name as taken too. If "a.damaged" and "a.damaged-2" are there, the result is "a.damaged-3".
    // The name is only chosen, not reserved.
    for (int number = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++number)
        copy = path + ".damaged-" + QString::number(number);
    return copy;
}
