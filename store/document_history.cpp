// The document's history: a folder for each day, and in it the pages of that day, both newest first.
#include "base/files.h"
#include "platform/user_settings.h"
#include "res/string_table.h"
#include "store/archive.h"
#include "store/document.h"

#include <QDate>
#include <QDir>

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

}  // namespace

bool CQuilDoc::LoadHistory()
{
    const auto bytes = ReadWholeFile(HistoryPath(m_programDirectory));
    if (!bytes)
        return false;

    QSignalBlocker oneResetInstead(m_history);
    m_history.Reset();
    ArchiveReader archive(*bytes);
    const bool sound = bytes->isEmpty() || (archive.ReadHeader() == kHistoryHeader && m_history.Serialize(archive));
    NameRoot(m_history, Text(StringId::History));
    PruneHistory();
    oneResetInstead.unblock();
    emit m_history.TreeReset();
    return sound;
}

bool CQuilDoc::SaveHistory()
{
    const QString path = HistoryPath(m_programDirectory);
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    return WriteTree(m_history, kHistoryHeader, path, &error) || ReportFailedSave(error);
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

    ItemId previous = m_history.GetLastChild(day);
    for (int n = m_history.GetChildCount(day); previous && n > m_settings.historyMaxCount; --n)
        deleteIfShown(std::exchange(previous, m_history.GetPrev(previous)));
}

void CQuilDoc::PruneHistory()
{
    const qint64 now = CurrentItemTime();
    for (const ItemId day : m_history.GetChildren(kRootId)) {
        if ((now - m_history.GetCreated(day)) / kSecondsPerDay > m_settings.historyPreservationDays)
            m_history.DeleteItem(day);
    }
}
