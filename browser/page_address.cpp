#include "browser/page_address.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString Unquoted(QString text)
{
    text = text.trimmed();
    while (text.startsWith(u'"'))
        text.remove(0, 1);
    while (text.endsWith(u'"'))
        text.chop(1);
    return text.trimmed();
}

LocalTarget SplitParameters(const QString& address)
{
    const qsizetype open = address.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : address.indexOf(u'"', open + 1);
    if (close < 0)
        return {address, {}};
    // The parameters keep their quotes, which hold words with spaces together.
    return {Unquoted(address.left(close)), address.mid(close + 1).trimmed()};
}

// Bookmark files travel between systems, so drive letters and network shares count everywhere.
bool IsLocal(const QString& address)
{
    static const QRegularExpression local(QStringLiteral(R"(^(file:|[a-z]:[\\/]|\\\\|/(?!/)))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return local.match(address).hasMatch();
}

bool IsHtml(const QString& file)
{
    return file.endsWith(u".htm", Qt::CaseInsensitive) || file.endsWith(u".html", Qt::CaseInsensitive);
}

}  // namespace

std::optional<QString> ParentAddress(QString url)
{
    // A slash in the query or the fragment starts no directory.
    static const QRegularExpression tail(QStringLiteral("[?#].*"));
    url.remove(tail);
    if (url.endsWith(u'/'))
        url.chop(1);
    url.truncate(url.lastIndexOf(u'/') + 1);
    if (url.isEmpty() || url.endsWith(u"//"))
        return std::nullopt;
    return url;
}

std::optional<LocalTarget> LocalTargetOf(const QString& address)
{
    LocalTarget target = SplitParameters(address);
    if (!IsLocal(target.file))
        return std::nullopt;
    if (target.file.startsWith(u"file:", Qt::CaseInsensitive))
        target.file = QDir::toNativeSeparators(QUrl(target.file).toLocalFile());
    if (IsHtml(target.file))
        return std::nullopt;
    return target;
}
