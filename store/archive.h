// The primitives of the bookmark and history files: little-endian numbers, counts and counted texts.
#pragma once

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
    void WriteText(QStringView text);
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

    mutable QByteArray m_bytes;  // longer than what was written, by room for what follows
    qsizetype m_size = 0;
    QByteArray m_encoded;  // the last text, as it is written
    bool m_classDefined = false;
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
    QString ReadText();
    // The bytes of a text in code page 932; for a text in the wide form nothing, with the text in `wide`.
    std::optional<QByteArrayView> ReadStoredText(QString& wide);
    void ReadRecordTag();

    ArchiveLayout Layout() const { return m_layout; }
    void SetLayout(ArchiveLayout layout) { m_layout = layout; }
    bool IsDamaged() const { return m_damaged; }

private:
    template <typename T>
    T Read();
    quint32 ReadLastNumber();
    QByteArrayView Take(qint64 size);
    void Require(bool condition);

    QByteArrayView m_rest;
    ArchiveLayout m_layout = ArchiveLayout::Current;
    bool m_classDefined = false;
    bool m_damaged = false;
};
