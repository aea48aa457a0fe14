// The base of the application object: the standard settings that every run reads first and writes last, and the
// system's settings for the look of menus.
#pragma once

#include "kit/recent_file_list.h"
#include "platform/window_menus.h"

#include <QApplication>

class CWinAppEx {
public:
    void LoadStdProfileSettings(const Profile& profile, int recentFileCount)
    {
        m_recentFiles = CRecentFileListEx(recentFileCount);
        m_recentFiles.ReadList(profile);
    }

    void SaveStdProfileSettings(Profile& profile) const { m_recentFiles.WriteList(profile); }

    CRecentFileListEx& GetRecentFileList() { return m_recentFiles; }

    // Qt's own menus go by the same two.
    static bool IsMenuAnimation() { return QApplication::isEffectEnabled(Qt::UI_AnimateMenu); }
    static bool IsMenuFade() { return QApplication::isEffectEnabled(Qt::UI_FadeMenu); }
    static bool IsKeyboardCues() { return platform::AreKeyboardCuesOn(); }

protected:
    ~CWinAppEx() = default;

private:
    CRecentFileListEx m_recentFiles;
};
