// The files that were last opened or saved, newest first, and their menu entries with the icons of their types.
#pragma once

#include "base/code_page.h"

#include <QHash>
#include <QIcon>
#include <QStringList>

class CommandMenu;
class Profile;

class CRecentFileListEx {
public:
    explicit CRecentFileListEx(int size = 0) : m_size(size) {}

    // The section "Recent File List", with the keys "File1" and so on.
    void ReadList(const Profile& profile);
    void WriteList(Profile& profile) const;

    // Puts the file first, by its absolute path.
    void Add(const QString& path);
    void Remove(const QString& path);
    // The file of the command `index` places after Command::RecentFileFirst; empty when there is none.
    QString At(int index) const { return m_paths.value(index); }

    // Adds an entry for each file; without any, one with Command::RecentFileFirst that only names the list.
    void UpdateMenu(CommandMenu& menu);

private:
    QIcon FileTypeIcon(const QString& path);

    int m_size;
    QStringList m_paths;
    QHash<QString, StoredText> m_read;  // by what they read as, so that a path goes back with the bytes it came with
    QHash<QString, QIcon> m_icons;      // by suffix
};
