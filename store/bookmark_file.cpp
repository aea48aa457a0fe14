#include "store/bookmark_file.h"

#include "base/files.h"
#include "base/message_boxes.h"
#include "platform/user_settings.h"
#include "store/archive.h"
#include "store/item_opener.h"
#include "store/item_transfer.h"
#include "store/link_tree_ex.h"
#include "store/property_store.h"
#include "store/tree_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <thread>

namespace {

const ArchiveHeader kBookmarkHeader{"QuillmereDocument", "1.0"};
const ArchiveHeader kOlderBookmarkHeader{"KnotwiseDocument", "2.0"};

bool CanSaveInPlace(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && (!file.exists() || file.isWritable());
}

QString UnusedPathInDataFolder(const QString& name)
{
    const QDir folder(QString::fromStdU16String(platform::UserDataDirectory()));
    MakePrivateFolder(folder.path());
    QString file = name + kBookmarkExtension;
    for (int number = 2; folder.exists(file); ++number)
        file = name + QString(" (%1)").arg(number) + kBookmarkExtension;
    return folder.filePath(file);
}

// What tells whether a file has changed since it was read.
struct FileStamp {
    bool plain = false;
    qint64 size = 0;
    QDateTime modified;

    explicit FileStamp(const QString& path)
    {
        const QFileInfo file(path);
        plain = IsPlainFile(path);
        size = file.size();
        modified = file.lastModified();
    }
    bool operator==(const FileStamp&) const = default;
};

}  // namespace

// A file that is read and parsed on a thread of its own. Nothing else touches it until that thread has been joined.
struct BookmarkFile::ReadAheadFile {
    ReadAheadFile(const QString& path, MessageBoxes& messages)
        : path(QFileInfo(path).absoluteFilePath()), tree(messages), worker([this] { Read(); })
    {
    }

    void Read()
    {
        stamp = FileStamp(path);
        bytes = ReadWholeFile(path, nullptr);
        if (!bytes || bytes->isEmpty())
            return;
        ArchiveReader archive(*bytes);
        const ArchiveHeader header = archive.ReadHeader();
        if (header == kOlderBookmarkHeader)
            archive.SetLayout(ArchiveLayout::Older);
        else if (header != kBookmarkHeader)
            return;
        sound = tree.Serialize(archive);
    }

    // Only a sound tree is taken; for anything else the file is read again, so that every message is as it was.
    bool IsFor(const QString& opened) const
    {
        return sound && QFileInfo(opened).absoluteFilePath() == path && FileStamp(path) == stamp;
    }

    const QString path;
    FileStamp stamp{QString()};
    std::optional<QByteArray> bytes;
    LinkTree tree;
    bool sound = false;
    std::jthread worker;  // last, so that it is joined before the rest goes
};

BookmarkFile::BookmarkFile(const Services& services) : m_services(services) {}

BookmarkFile::~BookmarkFile() = default;

void BookmarkFile::ReadAhead(const QString& path)
{
    DropReadAhead();
    if (!path.isEmpty())
        m_readAhead = std::make_unique<ReadAheadFile>(path, m_services.messages);
}

void BookmarkFile::DropReadAhead()
{
    m_readAhead.reset();
}

void BookmarkFile::SetModified(bool modified, bool allowSave)
{
    m_modified = modified;
    if (modified && allowSave && !m_busyWithFile && m_services.settings.TestGeneral(General::SaveAtEveryChange))
        std::ignore = SaveModified();
}

bool BookmarkFile::SaveModified()
{
    if (!m_modified)
        return true;
    const QScopedValueRollback busy(m_busyWithFile, true);
    if (m_path.isEmpty()) {
        const Answer answer = m_services.messages.Show(
            {Text(StringId::AskSaveNewFavorites), MessageIcon::Question, MessageButtons::YesNoCancel});
        if (answer != Answer::Yes)
            return answer == Answer::No;
    }
    return Save();
}

bool BookmarkFile::Save()
{
    return CanSaveInPlace(m_path) ? SaveTo(m_path) : SaveAs();
}

bool BookmarkFile::SaveAs()
{
    const auto path =
        m_services.dialogs.AskSavePath(m_path.isEmpty() ? Text(StringId::Untitled) + kBookmarkExtension : m_path);
    return path && SaveTo(*path);
}

void BookmarkFile::SaveUnattended()
{
    if (!m_modified || (CanSaveInPlace(m_path) && TrySaveTo(m_path)))
        return;
    TrySaveTo(
        UnusedPathInDataFolder(m_path.isEmpty() ? Text(StringId::Untitled) : QFileInfo(m_path).completeBaseName()));
}

bool BookmarkFile::SaveTo(const QString& path)
{
    QString error;
    return TrySaveTo(path, &error) || ReportFailedSave(error);
}

bool BookmarkFile::TrySaveTo(const QString& path, QString* error)
{
    m_services.favoriteView.SaveExpandState();
    if (!WriteTreeFile(m_services.favorites, kBookmarkHeader, path, m_services.messages, error))
        return false;
    m_modified = false;
    SetPathName(path);
    return true;
}

bool BookmarkFile::ReportFailedSave(const QString& error)
{
    m_services.messages.Show({Text(StringId::SaveDocumentFailed) + '\n' + error});
    return false;
}

void BookmarkFile::SetPathName(const QString& path)
{
    m_path = QFileInfo(path).absoluteFilePath();
    emit FileUsed(m_path);
}

void BookmarkFile::ReplaceFavorites(const std::function<void()>& fill)
{
    LinkTreeEx& favorites = m_services.favorites;
    m_path.clear();
    m_modified = false;
    m_services.sourceTag.RenewStamp();
    {
        const QSignalBlocker oneResetInstead(favorites);
        fill();
        favorites.SetMark(kRootId, true);
    }
    emit favorites.TreeReset();
    m_services.favoriteView.SetCurrentItem(kRootId);
}

void BookmarkFile::OnNewDocument()
{
    ReplaceFavorites([this] {
        m_services.favorites.Reset();
        m_services.favorites.EnsureSystemItems();
    });
    emit FavoritesReplaced();
}

bool BookmarkFile::OnOpenDocument(const QString& path, bool readAhead)
{
    std::unique_ptr<ReadAheadFile> ahead = std::exchange(m_readAhead, {});
    if (ahead)
        ahead->worker.join();
    if (ahead && !(readAhead && ahead->IsFor(path)))
        ahead.reset();
    QString error;
    const auto bytes = ahead ? ahead->bytes : ReadWholeFile(path, &error);
    if (!bytes) {
        m_services.messages.Show({error});
        return false;
    }

    const QScopedValueRollback busy(m_busyWithFile, true);
    if (!ReadFavorites(*bytes, ahead.get())) {
        // Untitled, so that no save can destroy what the file still holds.
        OnNewDocument();
        m_services.messages.Tell(StringId::OpenDocumentFailed);
        return false;
    }
    SetPathName(path);

    // The entry for the system's own settings changes nothing, unless the user chooses it. Applying any other counts
    // as a change, which is saved with the next one.
    LinkTreeEx& favorites = m_services.favorites;
    const ItemId firstProxy = favorites.GetChild(kProxiesFolderId);
    if (favorites.GetType(firstProxy) != ItemType::FixedProxy || favorites.GetURL(firstProxy).isEmpty()) {
        m_services.opener.Open(favorites, firstProxy, false);
        SetModified();
    }
    emit FavoritesReplaced();
    return true;
}

bool BookmarkFile::ReadFavorites(const QByteArray& bytes, ReadAheadFile* ahead)
{
    LinkTreeEx& favorites = m_services.favorites;
    if (bytes.isEmpty()) {
        ReplaceFavorites([&] { favorites.Reset(); });
        return true;
    }

    ArchiveReader archive(bytes);
    const ArchiveHeader header = archive.ReadHeader();
    if (header == kOlderBookmarkHeader) {
        const Message question{Text(StringId::AskConvert), MessageIcon::Exclamation, MessageButtons::YesNo};
        if (m_services.messages.Show(question) != Answer::Yes)
            return false;
        archive.SetLayout(ArchiveLayout::Older);
    } else if (header != kBookmarkHeader) {
        if (!archive.IsDamaged())
            m_services.messages.Tell(StringId::ForeignFile, MessageIcon::Stop);
        return false;
    }

    bool sound = false;
    const CPropertyStore& settings = m_services.settings;
    ReplaceFavorites([&] {
        if (ahead)
            favorites.TakeOver(ahead->tree);
        sound = ahead || favorites.Serialize(archive);
        if (!sound)
            return;
        favorites.EnsureSystemItems();
        if (settings.sortType >= 0)
            favorites.SortRecursive(kRootId, SortColumn(settings.sortType), settings.general);
    });
    m_modified = archive.Layout() == ArchiveLayout::Older;
    return sound;
}
