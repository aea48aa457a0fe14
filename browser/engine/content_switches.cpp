/*
 * Applies a tab's flags in three ways: engine settings and muting for the page, an injected script
 * for embedded content, and an answer for each single request. ApplySwitches does the first two
 * and can be called again whenever the flags change; AllowsRequest keeps no state.
 */
#include "browser/engine/content_switches.h"

#include "browser/engine/page_scripts.h"

#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// A request does not say what kind of element made it, so the file's name has to tell.
const QStringList kSoundSuffixes = {"aac",  "aif", "aiff", "au",  "flac", "m4a", "mid",
                                    "midi", "mp3", "oga",  "ogg", "opus", "wav", "weba"};

bool IsSound(const QUrl& url)
{
    return kSoundSuffixes.contains(QFileInfo(url.fileName()).suffix(), Qt::CaseInsensitive);
}

void InstallScript(QWebEngineScriptCollection& scripts, DownloadFlags flags)
{
    static const QString kName = "content_switches";
    // Removes what an earlier call installed, so that the page never holds two copies with
    // different flags.
    for (const QWebEngineScript& script : scripts.find(kName))
        scripts.remove(script);
    // The script gets these by position, and true means refuse. With videos allowed and only
    // NoActiveXRun set, the list is false, false, true.
    const QJsonArray refused = {!flags.testFlag(Download::Videos), flags.testFlag(Download::NoJava),
                                flags.testAnyFlags(Download::NoActiveXRun | Download::NoActiveXDownload)};
    if (!refused.contains(true))
        return;
    QWebEngineScript script;
    script.setName(kName);
    script.setSourceCode(ScriptCall(kName, "refuse", refused));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world apart from the page's own, so that its scripts cannot reach this one's variables.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    scripts.insert(script);
}

}  // namespace

void ApplySwitches(QWebEnginePage& page, DownloadFlags flags)
{
    QWebEngineSettings& settings = *page.settings();
    // Some flags permit and others forbid, so the tests are negated in some places and not in
    // others.
    settings.setAttribute(QWebEngineSettings::AutoLoadImages, flags.testFlag(Download::Images));
    settings.setAttribute(QWebEngineSettings::JavascriptEnabled, !flags.testFlag(Download::NoScripts));
    // The viewer of PDF files is a plug-in; the script keeps objects out.
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, true);
    page.setAudioMuted(!flags.testFlag(Download::Sounds));
    InstallScript(page.scripts(), flags);
}

bool AllowsRequest(DownloadFlags flags, QWebEngineUrlRequestInfo::ResourceType type, const QUrl& url)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
        return flags.testFlag(Download::Images);
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        // "a.MP3" follows the switch for sounds; "a.mp4", or a name without a suffix, follows the
        // one for videos.
        return flags.testFlag(IsSound(url) ? Download::Sounds : Download::Videos);
    default:
        return true;
    }
}
