// What a typed address means.
#pragma once

#include <QUrl>

// A URL as it stands, a local path as a file URL, anything else as an HTTP address. Invalid when it is none of these,
// and for the scheme under which pages see local files.
QUrl UrlFromAddress(const QString& address);

// The scheme under which pages see local files.
inline const QString kLocalFileScheme = QStringLiteral("localfile");

// The URL of a local file under the scheme that pages see it by, as the user knows it; any other URL as it stands.
QUrl OutwardUrl(const QUrl& url);

// The form in which the rest of the program sees a URL.
QString AddressOf(const QUrl& url);
// The same for an address that a page gives.
QString AddressOf(const QString& pageAddress);

// Whether loading it needs the network.
bool IsNetworkUrl(const QUrl& url);

// Whether only another program could open it.
bool IsForeignUrl(const QUrl& url);

// What a link on `page` may tell `target` about where it was: less to another site, nothing once encryption ends.
QUrl ReferrerFor(const QUrl& page, const QUrl& target);
