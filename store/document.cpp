#include "store/document.h"

#include "base/files.h"
#include "base/message_boxes.h"
#include "base/profile.h"
#include "platform/user_settings.h"
#include "store/archive.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedValueRollback>

namespace {

const ArchiveHeader kBookmarkHeader{"QuillmereDocument", "1.0"};
const ArchiveHeader kOlderBookmarkHeader{"KnotwiseDocument", "2.0"};

// The sheets of every tree suggest the addresses of the history.
LinkTreeEx::Services TreeServices(const CQuilDoc::Services& services, const CDragSourceTag& sourceTag,
                                  const LinkTreeSnapshot& history)
{
    return {services.messages, services.sheets, services.clipboard, sourceTag, history};
}

bool CanSaveInPlace(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && (!file.exists() || file.isWritable());
}

QString UnusedPathInDataFolder(const QString& name)
{
    const QDir folder(QString::fromStdU16String(platform::UserDataDirectory()));
    folder.mkpath(".");
    QString file = name + kBookmarkExtension;
    for (int number = 2; folder.exists(file); ++number)
        file = name + QString(" (%1)").arg(number) + kBookmarkExtension;
    return folder.filePath(file);
}

// Stands in while there is no window.
class NoDialogs final : public DocumentDialogs {
public:
    std::optional<QString> AskSavePath(const QString&) override { return std::nullopt; }
    std::optional<QString> AskFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<ExportChoice> AskExport() override { return std::nullopt; }
    bool RunUrlList() override { return false; }
    void RunOptions() override {}
};

NoDialogs noDialogs;

}  // namespace

CQuilDoc::CQuilDoc(const Services& services, const SystemLook& look, const QString& programDirectory)
    : m_services(services), m_programDirectory(programDirectory),
      m_favorites(TreeKind::Favorites, TreeServices(services, m_sourceTag, m_history)),
      m_history(TreeKind::History, TreeServices(services, m_sourceTag, m_history)),
      m_extractedLinks(TreeKind::ExtractedLinks, TreeServices(services, m_sourceTag, m_history)), m_dialogs(&noDialogs)
{
    m_settings.Load(services.profile, look);
    NameRoot(m_history, Text(StringId::History));
    NameRoot(m_extractedLinks, Text(StringId::ExtractedLinks));
    AddCommands();
    OnNewDocument();
}

CQuilDoc::~CQuilDoc()
{
    SaveSettings(SaveMoment::AtExit);
    SaveHistory();
}

void CQuilDoc::AttachDialogs(DocumentDialogs* dialogs)
{
    m_dialogs = dialogs ? dialogs : &noDialogs;
}

void CQuilDoc::NameRoot(LinkTree& tree, const QString& title)
{
    LinkItem root = *tree.Find(kRootId);
    root.SetTitle(title);
    root.SetFlag(ItemFlag::Expanded, true);
    tree.SetItem(kRootId, root);
}

ItemId CQuilDoc::GetCurrentFavorite() const
{
    return m_favoriteView ? m_favoriteView->GetCurrentItem() : kNoItem;
}

void CQuilDoc::SetCurrentFavorite(ItemId id)
{
    if (m_favoriteView)
        m_favoriteView->SetCurrentItem(id);
}

bool CQuilDoc::IsAcceptableData(const QMimeData* data)
{
    return data && (HasItemRecords(*data) || data->hasText() || data->hasFormat("UniformResourceLocator") ||
                    data->hasFormat("NetscapeBookmark"));
}

void CQuilDoc::SetModified(bool modified, bool allowSave)
{
    m_modified = modified;
    if (modified && allowSave && !m_busyWithFile && m_settings.TestGeneral(General::SaveAtEveryChange))
        std::ignore = SaveModified();
}

bool CQuilDoc::SaveModified()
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

bool CQuilDoc::Save()
{
    return CanSaveInPlace(m_path) ? SaveTo(m_path) : SaveAs();
}

bool CQuilDoc::SaveAs()
{
    const auto path = m_dialogs->AskSavePath(m_path.isEmpty() ? Text(StringId::Untitled) + kBookmarkExtension : m_path);
    return path && SaveTo(*path);
}

void CQuilDoc::SaveUnattended()
{
    if (!m_modified || (CanSaveInPlace(m_path) && TrySaveTo(m_path)))
        return;
    TrySaveTo(
        UnusedPathInDataFolder(m_path.isEmpty() ? Text(StringId::Untitled) : QFileInfo(m_path).completeBaseName()));
}

bool CQuilDoc::SaveTo(const QString& path)
{
    QString error;
    return TrySaveTo(path, &error) || ReportFailedSave(error);
}

bool CQuilDoc::TrySaveTo(const QString& path, QString* error)
{
    if (m_favoriteView)
        m_favoriteView->SaveExpandState();
    if (!WriteTree(m_favorites, kBookmarkHeader, path, error))
        return false;
    m_modified = false;
    SetPathName(path);
    return true;
}

bool CQuilDoc::WriteTree(const LinkTree& tree, const ArchiveHeader& header, const QString& path, QString* error,
                         WriteStep* failedStep)
{
    const WaitCursor wait(m_services.messages);
    ArchiveWriter archive;
    archive.WriteHeader(header);
    tree.Serialize(archive);
    return ReplaceWholeFile(path, archive.Bytes(), error, failedStep);
}

bool CQuilDoc::ReportFailedSave(const QString& error)
{
    m_services.messages.Show({Text(StringId::SaveDocumentFailed) + '\n' + error});
    return false;
}

void CQuilDoc::SetPathName(const QString& path)
{
    m_path = QFileInfo(path).absoluteFilePath();
    emit FileUsed(m_path);
}

void CQuilDoc::ReplaceFavorites(const std::function<void()>& fill)
{
    m_path.clear();
    m_modified = false;
    m_sourceTag.RenewStamp();
    {
        const QSignalBlocker oneResetInstead(m_favorites);
        fill();
        m_favorites.SetMark(kRootId, true);
    }
    emit m_favorites.TreeReset();
    SetCurrentFavorite(kRootId);
}

void CQuilDoc::OnNewDocument()
{
    ReplaceFavorites([this] {
        m_favorites.Reset();
        m_favorites.EnsureSystemItems();
    });
    UpdateAllViewsAndNotify();
}

bool CQuilDoc::OnOpenDocument(const QString& path)
{
    QString error;
    const auto bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        m_services.messages.Show({error});
        return false;
    }

    const QScopedValueRollback busy(m_busyWithFile, true);
    if (!ReadFavorites(*bytes)) {
        // Untitled, so that no save can destroy what the file still holds.
        OnNewDocument();
        m_services.messages.Tell(StringId::OpenDocumentFailed);
        return false;
    }
    SetPathName(path);

    // The entry for the system's own settings changes nothing, unless the user chooses it.
    const ItemId firstProxy = m_favorites.GetChild(kProxiesFolderId);
    if (m_favorites.GetType(firstProxy) != ItemType::FixedProxy || m_favorites.GetURL(firstProxy).isEmpty())
        OpenItem(m_favorites, firstProxy, false);
    UpdateAllViewsAndNotify();
    return true;
}

bool CQuilDoc::ReadFavorites(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        ReplaceFavorites([this] { m_favorites.Reset(); });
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
    ReplaceFavorites([&] {
        sound = m_favorites.Serialize(archive);
        if (!sound)
            return;
        m_favorites.EnsureSystemItems();
        if (m_settings.sortType >= 0)
            m_favorites.SortRecursive(kRootId, SortColumn(m_settings.sortType), m_settings.general);
    });
    m_modified = archive.Layout() == ArchiveLayout::Older;
    return sound;
}

bool CQuilDoc::SaveSettings(SaveMoment moment)
{
    m_settings.Save(m_services.profile, moment);
    if (m_services.profile.Flush())
        return true;
    m_services.messages.Tell(StringId::SaveSettingsFailed);
    return false;
}

void CQuilDoc::UpdateAllViewsAndNotify()
{
    RefreshViews();
    emit FavoritesChanged();
}
