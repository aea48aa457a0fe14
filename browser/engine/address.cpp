/*
 * Turns typed text into URLs, and URLs into the text that the rest of the program sees. Pages see
 * local files under kLocalFileScheme: UrlFromAddress gives an empty URL for that scheme, and
 * OutwardUrl changes it to "file" on the way out. IsNetworkUrl is the test that the parsing, the
 * check for foreign schemes and the referrer rules share.
 */
#include "browser/engine/address.h"

#include "base/code_page.h"
#include "browser/engine/page_types.h"

#include <QDir>
#include <QRegularExpression>

QUrl UrlFromAddress(const QString& address)
{
    static const QRegularExpression kWindowsPath(R"(^([A-Za-z]:[\\/]|\\\\))");
    static const QRegularExpression kScheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    static const QRegularExpression kHostAndPort(R"(^(?!(tel|sms|javascript):)[^:/]+:\d{1,5}([/?#]|$))");

    QString text = cp932::ForAddress(address).trimmed();
    if (text.isEmpty())
        return {};
    // Has to come before the test for a scheme, which would take the "C:" of "C:\a" for one.
    if (text.contains(kWindowsPath))
        return QUrl::fromLocalFile(text.replace('\\', '/'));
    if (text.startsWith("~/"))
        return QUrl::fromLocalFile(QDir::homePath() + text.mid(1));
    if (text.startsWith('/'))
        return QUrl::fromLocalFile(text);

    const bool hasScheme = text.contains(kScheme) && !text.contains(kHostAndPort);
    QUrl url(hasScheme ? text : "http://" + text);
    // Only the program makes these, from a file's address; one that comes from elsewhere would open a file as a page
    // that nobody asked for.
    if (url.scheme() == kLocalFileScheme)
        return {};
    if (!IsNetworkUrl(url))
        return url;
    if (url.path().isEmpty())
        url.setPath("/");
    return url.host().isEmpty() ? QUrl() : url;
}

QUrl OutwardUrl(const QUrl& url)
{
    static const QString kSourcePrefix = "view-source:";
    if (url.scheme() == u"view-source") {
        const QUrl shown(url.toString(QUrl::FullyEncoded).mid(kSourcePrefix.size()));
        // The address inside is translated by a second call and gets its prefix back.
        return shown.scheme() == kLocalFileScheme ? QUrl(kSourcePrefix + OutwardUrl(shown).toString(QUrl::FullyEncoded))
                                                  : url;
    }
    if (url.scheme() != kLocalFileScheme)
        return url;
    QUrl file = url;
    file.setScheme("file");
    file.setUserInfo({});
    file.setHost({});
    return file;
}

QString AddressOf(const QUrl& url)
{
    // The engine's name for the empty page of a window that was opened without an address.
    static const QUrl kWithoutAddress("about:blank#blocked");
    return url == kWithoutAddress ? kBlankPage : OutwardUrl(url).toString(QUrl::FullyEncoded);
}

QString AddressOf(const QString& pageAddress)
{
    // Other addresses are returned exactly as given, without a pass through QUrl that might
    // rewrite them.
    return pageAddress.startsWith(kLocalFileScheme + ':') ? AddressOf(QUrl(pageAddress)) : pageAddress;
}

bool IsNetworkUrl(const QUrl& url)
{
    static const QStringList kSchemes = {"http", "https", "ws", "wss"};
    return kSchemes.contains(url.scheme());
}

bool IsForeignUrl(const QUrl& url)
{
    static const QStringList kLocalSchemes = {"about",         "blob", "chrome",     "chrome-error", "chrome-extension",
                                              "data",          "file", "filesystem", "javascript",   "view-source",
                                              kLocalFileScheme};
    return !IsNetworkUrl(url) && !kLocalSchemes.contains(url.scheme());
}

QUrl ReferrerFor(const QUrl& page, const QUrl& target)
{
    if (!IsNetworkUrl(page) || (page.scheme() == u"https" && target.scheme() != u"https"))
        return {};
    const QUrl referrer = page.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    const QUrl root("/");
    return referrer.resolved(root) == target.resolved(root) ? referrer : referrer.resolved(root);
}
