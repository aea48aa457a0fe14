#include "store/item_text.h"

#include "base/code_page.h"

namespace {

// There is only one root, so it travels as a folder.
ItemType TravellingType(const LinkItem& item)
{
    return item.GetType() == ItemType::Root ? ItemType::Folder : item.GetType();
}

// The title is not counted, so a line feed would end it.
StoredText TravellingTitle(const LinkItem& item)
{
    return item.StoredTitle().OnOneLine();
}

// A surrogate that is not half of a pair is written as its three bytes, as a character of that number would be, so
// that the UTF-8 form carries every code unit of a text. Other programs read what is valid UTF-8 as such.
QByteArray ToUtf8(const QString& text)
{
    QByteArray bytes;
    for (QStringView rest = text; !rest.isEmpty();) {
        qsizetype valid = 0;
        while (valid < rest.size()) {
            const QChar c = rest[valid];
            if (!c.isSurrogate()) {
                ++valid;
            } else if (c.isHighSurrogate() && valid + 1 < rest.size() && rest[valid + 1].isLowSurrogate()) {
                valid += 2;
            } else {
                break;
            }
        }
        bytes += rest.first(valid).toUtf8();
        rest = rest.sliced(valid);
        if (rest.isEmpty())
            break;
        const char16_t unit = rest.front().unicode();
        bytes += char(0xE0 | unit >> 12);
        bytes += char(0x80 | (unit >> 6 & 0x3F));
        bytes += char(0x80 | (unit & 0x3F));
        rest = rest.sliced(1);
    }
    return bytes;
}

// The counterpart of `ToUtf8`. The bytes of a lone surrogate, ED A0 to ED BF and one more, are no valid UTF-8, so
// they can never be part of a character that is.
QString FromUtf8(QByteArrayView bytes)
{
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i) {
        const uchar second = uchar(bytes[i + 1]), third = uchar(bytes[i + 2]);
        if (uchar(bytes[i]) != 0xED || second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80)
            continue;
        text += QString::fromUtf8(bytes.sliced(start, i - start));
        text += QChar(char16_t(0xD000 | (second & 0x3F) << 6 | (third & 0x3F)));
        i += 2;
        start = i + 1;
    }
    return start ? text + QString::fromUtf8(bytes.sliced(start)) : QString::fromUtf8(bytes);
}

// The decimal number that the bytes start with, after white space, modulo 2^32; 0 when there is none.
qint32 LeadingInt(QByteArrayView bytes)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!bytes.isEmpty() && isSpace(bytes.front()))
        bytes = bytes.sliced(1);
    const bool negative = bytes.startsWith('-');
    if (negative || bytes.startsWith('+'))
        bytes = bytes.sliced(1);
    quint32 number = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + quint32(c - '0');
    }
    return qint32(negative ? 0 - number : number);
}

QByteArray NumberLine(quint32 number)
{
    return QByteArray::number(number) + '\n';
}

QByteArray CountedLine(const QByteArray& bytes)
{
    return QByteArray::number(bytes.size()) + ':' + bytes + '\n';
}

}  // namespace

QByteArray LinkItem::ToText(ItemTextEncoding encoding) const
{
    const auto encode = [encoding](const StoredText& text) {
        return encoding == ItemTextEncoding::Utf8 ? ToUtf8(text.Shown()) : text.EncodeLossy();
    };
    return NumberLine(quint32(TravellingType(*this))) + encode(TravellingTitle(*this)) + '\n' +
           CountedLine(encode(m_url)) + CountedLine(encode(m_comment)) + NumberLine(m_rank) +
           NumberLine(m_flags.toInt());
}

bool LinkItem::FromText(ItemTextReader& reader)
{
    m_type = ItemType(reader.ReadNumber());
    m_title = reader.ReadLine();
    m_url = reader.ReadCounted();
    m_comment = reader.ReadCounted();
    m_rank = reader.ReadNumber();
    m_flags = ItemFlags::fromInt(reader.ReadNumber()).setFlag(ItemFlag::Expanded, false);
    return !reader.Failed();
}

QByteArray WriteItemText(const QList<ItemRecord>& records, ItemTextEncoding encoding)
{
    QByteArray text;
    for (const ItemRecord& record : records)
        text += NumberLine(record.depth) + NumberLine(record.sourceId) + record.item.ToText(encoding);
    return text;
}

QList<ItemRecord> ReadItemText(QByteArrayView text, ItemTextEncoding encoding)
{
    QList<ItemRecord> records;
    for (ItemTextReader reader(text, encoding);;) {
        ItemRecord record{.depth = reader.ReadNumber(), .sourceId = ItemId(reader.ReadNumber())};
        if (!record.item.FromText(reader) || record.depth < 0)
            return records;
        records.append(std::move(record));
    }
}

bool HaveSameIdentity(const LinkItem& a, const LinkItem& b)
{
    return TravellingType(a) == TravellingType(b) && TravellingTitle(a) == TravellingTitle(b) &&
           a.StoredURL() == b.StoredURL();
}

QByteArrayView ItemTextReader::Take(qsizetype size)
{
    m_failed = m_failed || size < 0 || size >= m_rest.size();
    if (m_failed)
        return {};
    const QByteArrayView field = m_rest.first(size);
    m_rest = m_rest.sliced(size + 1);
    return field;
}

StoredText ItemTextReader::Decode(QByteArrayView bytes) const
{
    return m_encoding == ItemTextEncoding::Utf8 ? StoredText(FromUtf8(bytes)) : StoredText::FromBytes(bytes);
}

// Neither a line feed nor a colon can be the second byte of a character, so plain searches find them.
StoredText ItemTextReader::ReadLine()
{
    return Decode(Take(m_rest.indexOf('\n')));
}

qint32 ItemTextReader::ReadNumber()
{
    return LeadingInt(Take(m_rest.indexOf('\n')));
}

StoredText ItemTextReader::ReadCounted()
{
    const qint32 length = LeadingInt(Take(m_rest.indexOf(':')));
    return Decode(Take(length));
}
