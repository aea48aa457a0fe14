// How a tab's switches act on its page.
#pragma once

#include "store/download_flags.h"

#include <QWebEngineUrlRequestInfo>

class QWebEnginePage;

// Everything but the requests, which the page's interceptor puts to AllowsRequest.
void ApplySwitches(QWebEnginePage& page, DownloadFlags flags);

bool AllowsRequest(DownloadFlags flags, QWebEngineUrlRequestInfo::ResourceType type, const QUrl& url);
