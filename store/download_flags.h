// What a tab lets its pages load and do. The "DefaultAmbientProperty" setting holds these bits for new tabs.
#pragma once

#include <QFlags>

enum class Download : quint32 {
    Images = 0x10,
    Videos = 0x20,
    Sounds = 0x40,
    NoScripts = 0x80,
    NoJava = 0x100,
    NoActiveXRun = 0x200,
    NoActiveXDownload = 0x400,
    Silent = 0x40000000,  // no dialogs
};
Q_DECLARE_FLAGS(DownloadFlags, Download)
Q_DECLARE_OPERATORS_FOR_FLAGS(DownloadFlags)

inline constexpr DownloadFlags kMultimediaFlags = Download::Images | Download::Videos | Download::Sounds;
inline constexpr DownloadFlags kSecurityFlags =
    Download::NoScripts | Download::NoJava | Download::NoActiveXRun | Download::NoActiveXDownload;
