#include "store/item_text.h"

#include "base/code_page.h"

namespace {

// There is only one root, so it travels as a folder.
ItemType TravellingType(const LinkItem& item)
{
    return item.GetType() == ItemType::Root ? ItemType::Folder : item.GetType();
}

// The title is not counted, so a line feed would end it.
QString TravellingTitle(const LinkItem& item)
{
    return QString(item.GetTitle()).replace('\n', ' ');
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
    const auto encode = [encoding](const QString& text) {
        return encoding == ItemTextEncoding::Utf8 ? cp932::ForDisplay(text).toUtf8() : cp932::EncodeLossy(text);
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
           a.GetURL() == b.GetURL();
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

QString ItemTextReader::Decode(QByteArrayView bytes) const
{
    return m_encoding == ItemTextEncoding::Utf8 ? QString::fromUtf8(bytes) : cp932::Decode(bytes);
}

// Neither a line feed nor a colon can be the second byte of a character, so plain searches find them.
QString ItemTextReader::ReadLine()
{
    return Decode(Take(m_rest.indexOf('\n')));
}

qint32 ItemTextReader::ReadNumber()
{
    return LeadingInt(Take(m_rest.indexOf('\n')));
}

QString ItemTextReader::ReadCounted()
{
    const qint32 length = LeadingInt(Take(m_rest.indexOf(':')));
    return Decode(Take(length));
}
