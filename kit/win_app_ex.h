// The base of the application object: the standard settings that every run reads first and writes last.
#pragma once

#include "kit/recent_file_list.h"

class CWinAppEx {
public:
    void LoadStdProfileSettings(const Profile& profile, int recentFileCount)
    {
        m_recentFiles = CRecentFileListEx(recentFileCount);
        m_recentFiles.ReadList(profile);
    }

    void SaveStdProfileSettings(Profile& profile) const { m_recentFiles.WriteList(profile); }

    CRecentFileListEx& GetRecentFileList() { return m_recentFiles; }

protected:
    ~CWinAppEx() = default;

private:
    CRecentFileListEx m_recentFiles;
};
