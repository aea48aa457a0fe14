// The primitives of the bookmark and history files: little-endian numbers, counts and counted texts.
#pragma once

#include "base/code_page.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <optional>

// Records of the older layout end after their visit times.
enum class ArchiveLayout { Current, Older };

// The two texts that a file starts with.
struct ArchiveHeader {
    QString signature;
    QString version;

    bool operator==(const ArchiveHeader&) const = default;
};

class ArchiveWriter {
public:
    void WriteHeader(const ArchiveHeader& header);
    void WriteNumber(quint32 number) { qToLittleEndian(number, Append(sizeof number)); }
    void WriteCount(quint32 count);
    // In code page 932 when the text fits, else in the wide form.
    void WriteText(const StoredText& text);
    // Bytes that are in code page 932 already, such as a key.
    void WriteCountedBytes(QByteArrayView text);
    // What precedes each record: the first time the definition of its class, later a reference to that.
    void WriteRecordTag();
    // What another writer wrote.
    void WriteBytes(QByteArrayView bytes);

    qsizetype Size() const { return m_size; }
    // Makes room for so many bytes in all, so that a large file need not be moved while it is written.
    void Reserve(qsizetype size)
    {
        if (size > m_bytes.size())
            m_bytes.resize(size);
    }

    const QByteArray& Bytes() const
    {
        m_bytes.truncate(m_size);
        return m_bytes;
    }

private:
    // Room for so many bytes at the end. Large files are written a few bytes at a time, so it grows in steps.
    char* Append(qsizetype size)
    {
        if (m_size + size > m_bytes.size())
            Grow(size);
        char* end = m_bytes.data() + m_size;
        m_size += size;
        return end;
    }
    void Grow(qsizetype size);
    void WriteWord(quint16 word);
    void WriteLength(quint32 length);
    void WriteWide(QStringView text);

    mutable QByteArray m_bytes;  // longer than what was written, by room for what follows
    qsizetype m_size = 0;
    QByteArray m_encoded;  // the last text, as it is written
    bool m_classDefined = false;
};

// Room for the texts of many records in one allocation, which the texts share as copies of one text would: each
// keeps it alive, and the first change to any of them gives that one room of its own. A large file reads far faster
// so, and is freed faster.
class SharedTexts {
public:
    explicit SharedTexts(qsizetype units)
        : m_block(units, Qt::Uninitialized), m_next(m_block.data_ptr().data()), m_end(m_next + units)
    {
    }

    qsizetype Room() const { return m_end - m_next; }
    // Where the next text goes; `Take` then makes it a text of so many units.
    char16_t* Next() const { return m_next; }
    QString Take(qsizetype units)
    {
        QString::DataPointer shared = m_block.data_ptr();
        shared.ptr = m_next;
        shared.size = units;
        m_next += units;
        *m_next++ = u'\0';
        return QString(std::move(shared));
    }

private:
    QString m_block;
    char16_t* m_next;
    char16_t* m_end;
};

// Reading past the end, or what cannot be, makes the archive damaged; from then on everything reads as 0 or empty.
class ArchiveReader {
public:
    explicit ArchiveReader(QByteArrayView bytes) : m_rest(bytes) {}

    ArchiveHeader ReadHeader();
    quint32 ReadNumber()
    {
        // Records are mostly numbers, so the usual case is here.
        if (m_rest.size() < qsizetype(sizeof(quint32)))
            return ReadLastNumber();
        const quint32 number = qFromLittleEndian<quint32>(m_rest.data());
        m_rest = m_rest.sliced(sizeof(quint32));
        return number;
    }
    // A count of things that take at least `bytesEach`. More of them than the bytes left can hold are damage.
    quint32 ReadCount(qsizetype bytesEach);
    // Empty while texts are skipped.
    StoredText ReadText();
    // The bytes of a text in code page 932; for a text in the wide form nothing, with the text in `wide`.
    std::optional<QByteArrayView> ReadStoredText(QString& wide) { return ReadStored(&wide); }
    void ReadRecordTag();

    // While on, texts are checked and passed over but not read, which finds where records lie at little cost.
    void SetSkipTexts(bool skip) { m_skipTexts = skip; }
    // At most how many code units the texts that were passed over would take, with one more for each.
    qsizetype PassedUnits() const { return m_passedUnits; }
    // Where texts are read into while there is room; null for texts of their own.
    void SetSharedTexts(SharedTexts* texts) { m_sharedTexts = texts; }
    // What is left to read.
    QByteArrayView Rest() const { return m_rest; }

    ArchiveLayout Layout() const { return m_layout; }
    void SetLayout(ArchiveLayout layout) { m_layout = layout; }
    bool IsDamaged() const { return m_damaged; }

private:
    template <typename T>
    T Read();
    quint32 ReadLastNumber();
    // Without `wide`, a text in the wide form is passed over.
    std::optional<QByteArrayView> ReadStored(QString* wide);
    // Every number and text of a record is taken so, hence here, where the reads can have it in place.
    QByteArrayView Take(qint64 size)
    {
        Require(size <= m_rest.size());
        if (m_damaged)
            return {};
        const QByteArrayView taken = m_rest.first(size);
        m_rest = m_rest.sliced(size);
        return taken;
    }
    void Require(bool condition)
    {
        if (condition)
            return;
        m_damaged = true;
        m_rest = {};
    }

    QByteArrayView m_rest;
    ArchiveLayout m_layout = ArchiveLayout::Current;
    bool m_classDefined = false;
    bool m_damaged = false;
    bool m_skipTexts = false;
    qsizetype m_passedUnits = 0;
    SharedTexts* m_sharedTexts = nullptr;
};
