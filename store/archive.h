// The primitives of the bookmark and history files: little-endian numbers, counts and counted texts.
#pragma once

#include <QByteArray>
#include <QString>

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
    void WriteNumber(quint32 number);
    void WriteCount(quint32 count);
    // In code page 932 when the text fits, else in the wide form.
    void WriteText(const QString& text);
    // What precedes each record: the first time the definition of its class, later a reference to that.
    void WriteRecordTag();

    const QByteArray& Bytes() const { return m_bytes; }

private:
    void WriteWord(quint16 word);
    void WriteLength(quint32 length);

    QByteArray m_bytes;
    bool m_classDefined = false;
};

// Reading past the end, or what cannot be, makes the archive damaged; from then on everything reads as 0 or empty.
class ArchiveReader {
public:
    explicit ArchiveReader(QByteArrayView bytes) : m_rest(bytes) {}

    ArchiveHeader ReadHeader();
    quint32 ReadNumber();
    // A count of things that take at least `bytesEach`. More of them than the bytes left can hold are damage.
    quint32 ReadCount(qsizetype bytesEach);
    QString ReadText();
    void ReadRecordTag();

    ArchiveLayout Layout() const { return m_layout; }
    void SetLayout(ArchiveLayout layout) { m_layout = layout; }
    bool IsDamaged() const { return m_damaged; }

private:
    template <typename T>
    T Read();
    QByteArrayView Take(qint64 size);
    void Require(bool condition);

    QByteArrayView m_rest;
    ArchiveLayout m_layout = ArchiveLayout::Current;
    bool m_classDefined = false;
    bool m_damaged = false;
};
