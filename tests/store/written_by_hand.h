// Bookmark and history files put together field by field, without the store's own writer.
#pragma once

#include "store/link_item.h"

#include <QtEndian>

inline QByteArray Number(quint32 number)
{
    const quint32 little = qToLittleEndian(number);
    return {reinterpret_cast<const char*>(&little), sizeof little};
}

inline QByteArray Word(qsizetype number)
{
    return Number(quint32(number)).left(2);
}

inline QByteArray ShortText(const QByteArray& text)
{
    return char(text.size()) + text;
}

struct HandRecord {
    ItemId id = kRootId;
    qint32 type = 0;
    QByteArray title = ShortText("");  // with its length
    QByteArray url = ShortText("url"), comment = ShortText("comment");
    ItemId child = 0, parent = 0, next = 0, prev = 0;
    quint32 flags = 0x70;
    ItemTime created = 1000;
    QList<ItemTime> visits;

    // Every field that the test does not choose has a value of its own, so that no two can be mixed up.
    QByteArray Bytes(bool older) const
    {
        QByteArray bytes = Number(11) + title + url + comment + Number(type) + Number(3) + Number(flags) +
                           ShortText("s1") + Number(created) + Number(2000) + Number(12) + Word(visits.size());
        for (const ItemTime visit : visits)
            bytes += Number(visit);
        if (!older)
            bytes += Number(5) + ShortText("s2") + ShortText("s3") + Number(13) + Number(14) + Number(15) + Number(16);
        return bytes + Number(child) + Number(parent) + Number(next) + Number(prev);
    }
};

inline QByteArray HandTree(const QList<HandRecord>& records, bool older = false)
{
    QByteArray bytes = Word(records.size());
    for (const HandRecord& record : records) {
        const bool first = &record == &records.front();
        bytes += ShortText(QByteArray::number(record.id));
        bytes += first ? QByteArray::fromHex("ffff00000c00") + "LinkTreeItem" : QByteArray::fromHex("0180");
        bytes += record.Bytes(older);
    }
    return bytes;
}

inline QByteArray HandFile(const QByteArray& signature, const QByteArray& version, const QList<HandRecord>& records)
{
    return ShortText(signature) + ShortText(version) + HandTree(records, signature == "KnotwiseDocument");
}

// A root with the folder F, which holds the link A, and with the link B.
inline QList<HandRecord> SmallCollection()
{
    return {{.child = 2},
            {.id = 2, .type = 1, .title = ShortText("F"), .child = 3, .parent = 1, .next = 4},
            {.id = 3, .type = 2, .title = ShortText("A"), .parent = 2},
            {.id = 4, .type = 2, .title = ShortText("B"), .parent = 1, .prev = 2}};
}
