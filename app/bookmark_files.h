// Which bookmark file the document holds: a new one, a chosen one, a recent one or the one for start-up.
#pragma once

#include "base/command_map.h"
#include "kit/file_chooser.h"

#include <QObject>

class CQuilDoc;
class CRecentFileListEx;

FileType BookmarkFileChoice();

class BookmarkFiles : public QObject {
public:
    // Keeps the recent files up to date from now on.
    BookmarkFiles(CQuilDoc& document, CRecentFileListEx& recentFiles);

    const CommandMap& Commands() const { return m_commands; }

    // Empty when none is to be opened.
    QString GetStartupFile() const;
    // Lets the present favorites be saved first. An empty path, or that of the open file, changes nothing. False when
    // the file could not be read, which has been reported.
    bool Open(const QString& path);
    // The start-up file is read on a thread of its own from the first call, and taken up by the second, as long as
    // it is still the start-up file and has not changed.
    void ReadStartupFileAhead();
    void OpenStartupFile();

    // For a file that comes from outside. While a dialog is open, which may be at work on the present favorites, the
    // file waits for OpenWaitingFile.
    void OpenWhenFree(const QString& path);
    void OpenWaitingFile();

private:
    bool Open(const QString& path, bool readAhead);

    CQuilDoc& m_document;
    CRecentFileListEx& m_recentFiles;
    CommandMap m_commands;
    QString m_waitingFile;
};
