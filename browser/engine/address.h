// What a typed address means.
#pragma once

#include <QUrl>

// A URL as it stands, a local path as a file URL, anything else as an HTTP address. Invalid when it is none of these.
QUrl UrlFromAddress(const QString& address);

// The form in which the rest of the program sees a URL.
QString AddressOf(const QUrl& url);

// Whether loading it needs the network.
bool IsNetworkUrl(const QUrl& url);

// Whether only another program could open it.
bool IsForeignUrl(const QUrl& url);

// What a link on `page` may tell `target` about where it was: less to another site, nothing once encryption ends.
QUrl ReferrerFor(const QUrl& page, const QUrl& target);
