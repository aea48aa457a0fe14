// The item text of the clipboard. A record is eight lines: depth, id, type, title, "length:URL", "length:comment",
// rank and flags.
#pragma once

#include "store/item_transfer.h"

enum class ItemTextEncoding { CodePage, Utf8 };

QByteArray WriteItemText(const QList<ItemRecord>& records, ItemTextEncoding encoding);
// The records up to the first one that cannot be read.
QList<ItemRecord> ReadItemText(QByteArrayView text, ItemTextEncoding encoding);

// Whether the two records agree in the type, title and address that their item text would have.
bool HaveSameIdentity(const LinkItem& a, const LinkItem& b);

// Takes the fields off an item text. Once one is missing, all that follow read as 0 or empty.
class ItemTextReader {
public:
    ItemTextReader(QByteArrayView text, ItemTextEncoding encoding) : m_rest(text), m_encoding(encoding) {}

    qint32 ReadNumber();
    StoredText ReadLine();
    StoredText ReadCounted();

    bool Failed() const { return m_failed; }

private:
    // Also takes the byte that follows, which ends the field.
    QByteArrayView Take(qsizetype size);
    StoredText Decode(QByteArrayView bytes) const;

    QByteArrayView m_rest;
    ItemTextEncoding m_encoding;
    bool m_failed = false;
};
