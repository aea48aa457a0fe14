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
const QStringList kJavaSuffixes = {"class", "jar", "jnlp"};

bool HasSuffix(const QUrl& url, const QStringList& suffixes)
{
    return suffixes.contains(QFileInfo(url.fileName()).suffix(), Qt::CaseInsensitive);
}

// Video that a script feeds to the page makes no request that could be refused.
void SetVideosStopped(QWebEngineScriptCollection& scripts, bool stopped)
{
    static const QString kName = "stop_videos";
    for (const QWebEngineScript& script : scripts.find(kName))
        scripts.remove(script);
    if (!stopped)
        return;
    QWebEngineScript script;
    script.setName(kName);
    script.setSourceCode(ScriptSource(kName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    scripts.insert(script);
}

}  // namespace

void ApplySwitches(QWebEnginePage& page, DownloadFlags flags)
{
    QWebEngineSettings& settings = *page.settings();
    settings.setAttribute(QWebEngineSettings::AutoLoadImages, flags.testFlag(Download::Images));
    settings.setAttribute(QWebEngineSettings::JavascriptEnabled, !flags.testFlag(Download::NoScripts));
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, !flags.testFlag(Download::NoActiveXRun));
    page.setAudioMuted(!flags.testFlag(Download::Sounds));
    SetVideosStopped(page.scripts(), !flags.testFlag(Download::Videos));
}

bool AllowsRequest(DownloadFlags flags, QWebEngineUrlRequestInfo::ResourceType type, const QUrl& url)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
        return flags.testFlag(Download::Images);
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        return flags.testFlag(HasSuffix(url, kSoundSuffixes) ? Download::Sounds : Download::Videos);
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
        return !flags.testAnyFlags(
            HasSuffix(url, kJavaSuffixes) ? Download::NoJava : Download::NoActiveXRun | Download::NoActiveXDownload);
    default:
        return true;
    }
}
