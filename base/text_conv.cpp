/*
 * Stateless helpers for matching, encoding and parsing text, and for finding the program's folder.
 */
#include "base/text_conv.h"

#include "base/code_page.h"
#include "base/message_boxes.h"
#include "platform/user_settings.h"

#include <QDir>

bool CTextConv::MatchWildcard(QStringView pattern, QStringView text)
{
    // Splitting "a*b*c" gives "a", "b" and "c": the first and last are tied to the ends, and those
    // between must follow in order.
    const QList<QByteArray> pieces = cp932::Bytes(pattern).split('*');
    const QByteArray bytes = cp932::Bytes(text);
    if (pieces.size() == 1)
        return bytes == pieces.first();
    if (!bytes.startsWith(pieces.first()))
        return false;

    // The earliest place for each piece leaves the most room for the others, so nothing needs a second try.
    qsizetype position = pieces.first().size();
    for (qsizetype i = 1; i < pieces.size() - 1; ++i) {
        position = bytes.indexOf(pieces[i], position);
        if (position < 0)
            return false;
        position += pieces[i].size();
    }
    // The length check keeps the last piece from overlapping earlier ones: "ab*ba" must not match
    // "aba".
    return bytes.size() - position >= pieces.last().size() && bytes.endsWith(pieces.last());
}

void CTextConv::FixUrlScheme(QString& url)
{
    if (url.startsWith(u"ttp://"))
        url.prepend('h');
}

QString CTextConv::GetProgramDirectory(MessageBoxes& messages)
{
    const QString path = QString::fromStdU16String(platform::ExecutablePath());
    if (path.isEmpty())
        messages.Tell(StringId::NoProgramPath, MessageIcon::Stop);
    // Without a separator the index is -1, for which left() would return the whole path.
    return path.left(std::max<qsizetype>(path.lastIndexOf(QDir::separator()), 0));
}

QString CTextConv::UrlEncode(QStringView text, qsizetype maxLength)
{
    QByteArray bytes = cp932::Encode(text).value_or(text.toUtf8());
    if (maxLength >= 0)
        bytes.truncate(maxLength);
    // Spaces pass unencoded and then become plus signs, while a real plus is already "%2B": "a
    // b+c" gives "a+b%2Bc".
    return QString::fromLatin1(bytes.toPercentEncoding("* ", "~").replace(' ', '+'));
}

qint32 CTextConv::LeadingInt(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.sliced(1);
    quint32 number = 0;
    for (const QChar c : text) {
        if (c < '0' || c > '9')
            break;
        // Unsigned arithmetic wraps where signed overflow would be undefined: "4294967295" ends as
        // -1.
        number = number * 10 + (c.unicode() - '0');
    }
    return qint32(negative ? 0 - number : number);
}
