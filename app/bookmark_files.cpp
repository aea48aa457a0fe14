#include "app/bookmark_files.h"

#include "kit/recent_file_list.h"
#include "kit/widget_message_boxes.h"
#include "store/document.h"

#include <QApplication>
#include <QFileInfo>

FileType BookmarkFileChoice()
{
    return {Text(StringId::FileFilter), '*' + kBookmarkExtension, kBookmarkExtension.sliced(1)};
}

BookmarkFiles::BookmarkFiles(CQuilDoc& document, CRecentFileListEx& recentFiles)
    : m_document(document), m_recentFiles(recentFiles)
{
    connect(&document.File(), &BookmarkFile::FileUsed, this, [this](const QString& path) { m_recentFiles.Add(path); });

    m_commands.Add(Command::NewFile, [this] {
        if (m_document.File().SaveModified())
            m_document.File().OnNewDocument();
    });
    m_commands.Add(Command::OpenFile, [this] {
        if (const auto path = ChooseFileToOpen(CurrentDialogParent(), BookmarkFileChoice()))
            Open(*path);
    });
    const auto openRecent = [this](int index) {
        if (const QString path = m_recentFiles.At(index); !Open(path))
            m_recentFiles.Remove(path);
    };
    m_commands.AddRange(Command::RecentFileFirst, Command::RecentFileLast, openRecent).EnabledWhen([this](int index) {
        return !m_recentFiles.At(index).isEmpty();
    });
}

QString BookmarkFiles::GetStartupFile() const
{
    const CPropertyStore& settings = m_document.Settings();
    switch (settings.openMode) {
    case OpenMode::None:
        return {};
    case OpenMode::NamedFile:
        return settings.openFile.Shown();
    default:
        return m_recentFiles.At(0);
    }
}

bool BookmarkFiles::Open(const QString& path)
{
    return Open(path, false);
}

void BookmarkFiles::ReadStartupFileAhead()
{
    m_document.File().ReadAhead(GetStartupFile());
}

void BookmarkFiles::OpenStartupFile()
{
    Open(GetStartupFile(), true);
    m_document.File().DropReadAhead();
}

bool BookmarkFiles::Open(const QString& path, bool readAhead)
{
    BookmarkFile& file = m_document.File();
    const bool isOpen = QFileInfo(path).absoluteFilePath() == file.GetPathName();
    if (path.isEmpty() || isOpen || !file.SaveModified())
        return true;
    return file.OnOpenDocument(path, readAhead);
}

void BookmarkFiles::OpenWhenFree(const QString& path)
{
    // The entries of an open menu stand for items of the present favorites.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_waitingFile = path;
    OpenWaitingFile();
}

void BookmarkFiles::OpenWaitingFile()
{
    if (!QApplication::activeModalWidget())
        Open(std::exchange(m_waitingFile, {}));
}
