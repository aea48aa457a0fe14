// The document's history: a folder for each day, and in it the pages of that day, both newest first.
#include "base/files.h"
#include "base/message_boxes.h"
#include "platform/user_settings.h"
#include "res/string_table.h"
#include "store/archive.h"
#include "store/document.h"
#include "store/tree_file.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

const ArchiveHeader kHistoryHeader{"Quillmere History", "1.0"};
// How far down a day an earlier visit of the same page is looked for.
constexpr int kRecentEntries = 99;

QString HistoryPath(const QString& programDirectory)
{
    const bool besideProgram = QFileInfo(programDirectory).isWritable();
    return QDir(besideProgram ? programDirectory : QString::fromStdU16String(platform::UserDataDirectory()))
        .filePath("history.dat");
}

ItemId TodaysFolder(LinkTree& history)
{
    const QString today = QDate::currentDate().toString(u"yyyy/MM/dd");
    for (const ItemId day : history.GetChildren(kRootId)) {
        if (history.GetTitle(day) == today)
            return day;
    }
    return history.InsertItem({ItemType::Folder, today}, kRootId, kInsertFirst);
}

// Deletes the oldest entries of a day beyond the first `count`, whether a view has shown them or not.
void KeepNewest(LinkTreeEx& history, ItemId day, qint32 count)
{
    ItemId entry = history.GetLastChild(day);
    for (qint64 n = history.GetChildCount(day); entry && n > count; --n)
        history.DeleteItemChecked(std::exchange(entry, history.GetPrev(entry)));
}

}  // namespace

bool CQuilDoc::LoadHistory()
{
    const QString path = HistoryPath(m_programDirectory);
    const auto bytes = ReadWholeFile(path);
    // One that is there but cannot be read may still hold a history, so it is left alone, and the user told so.
    m_historyFileIsOurs = bytes || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    if (!m_historyFileIsOurs)
        m_historyNotice = Message{Text(StringId::HistoryLeftAlone).arg(QDir::toNativeSeparators(path))};
    if (!bytes)
        return false;

    QSignalBlocker oneResetInstead(m_history);
    m_history.Reset();
    ArchiveReader archive(*bytes);
    const bool sound = bytes->isEmpty() || (archive.ReadHeader() == kHistoryHeader && m_history.Serialize(archive));
    if (!sound)
        m_history.Reset();
    NameRoot(m_history, Text(StringId::History));
    PruneHistory();
    oneResetInstead.unblock();
    emit m_history.TreeReset();

    if (!sound) {
        // Whole and under a name of its own, where the user can find it and no save reaches it.
        const QString kept = DamagedCopyPath(path);
        m_historyFileIsOurs = QFile::rename(path, kept);
        const StringId text = m_historyFileIsOurs ? StringId::HistoryKeptAside : StringId::HistoryLeftAlone;
        m_historyNotice = Message{Text(text).arg(QDir::toNativeSeparators(m_historyFileIsOurs ? kept : path))};
    }
    return sound;
}

void CQuilDoc::TellAboutHistory()
{
    if (const auto notice = std::exchange(m_historyNotice, std::nullopt))
        m_services.messages.Show(*notice);
}

bool CQuilDoc::SaveHistory()
{
    const QString path = HistoryPath(m_programDirectory);
    if (!m_historyFileIsOurs && (QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
        return false;
    MakePrivateFolder(QFileInfo(path).path());
    QString error;
    WriteStep failedStep{};
    if (WriteTreeFile(m_history, kHistoryHeader, path, m_services.messages, &error, &failedStep, Readers::OwnerOnly)) {
        m_historyFileIsOurs = true;
        return true;
    }
    const StringId fallback =
        failedStep == WriteStep::Create ? StringId::InvalidFileName : StringId::SaveDocumentFailed;
    m_services.messages.Show({error.isEmpty() ? Text(fallback) : error});
    return false;
}

void CQuilDoc::AddToHistory(const QString& title, const QString& url)
{
    if (title.isEmpty() || url.isEmpty() || url == u"about:blank")
        return;
    const ItemId day = TodaysFolder(m_history);

    const auto deleteIfShown = [this](ItemId entry) {
        if (m_historyView && m_historyView->ShowsEntry(entry))
            m_history.DeleteItemChecked(entry);
    };
    ItemId next = m_history.GetChild(day);
    for (int n = 0; next && n < kRecentEntries; ++n) {
        const ItemId entry = std::exchange(next, m_history.GetNext(next));
        if (m_history.GetURL(entry) == url)
            deleteIfShown(entry);
    }

    const ItemId visit = m_history.InsertItem({ItemType::Link, title, url}, day, kInsertFirst);
    if (!visit)
        return;
    if (m_historyView)
        m_historyView->EntryFiled(visit);
    KeepNewest(m_history, day, m_settings.historyMaxCount);
}

void CQuilDoc::PruneHistory()
{
    const qint64 now = CurrentItemTime();
    for (const ItemId day : m_history.GetChildren(kRootId)) {
        if ((now - m_history.GetCreated(day)) / kSecondsPerDay > m_settings.historyPreservationDays)
            m_history.DeleteItem(day);
        else
            KeepNewest(m_history, day, m_settings.historyMaxCount);
    }
}
