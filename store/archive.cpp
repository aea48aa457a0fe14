#include "store/archive.h"

#include "base/code_page.h"

#include <QtEndian>

#include <algorithm>

namespace {

// A byte or a word of all ones says that a longer form of the number follows.
constexpr quint8 kWordFollows = 0xFF;
constexpr quint16 kNumberFollows = 0xFFFF;
// In the place of a length: the text is UTF-16, and its length in characters follows.
constexpr quint16 kWideText = 0xFFFE;

constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kFirstClassTag = 0x8001;
constexpr quint16 kRecordSchema = 0;
constexpr QByteArrayView kRecordClass("LinkTreeItem");

}  // namespace

void ArchiveWriter::WriteHeader(const ArchiveHeader& header)
{
    WriteText(header.signature);
    WriteText(header.version);
}

void ArchiveWriter::Grow(qsizetype size)
{
    m_bytes.resize(std::max(2 * m_bytes.size(), m_size + size + 4096));
}

void ArchiveWriter::WriteWord(quint16 word)
{
    qToLittleEndian(word, Append(sizeof word));
}

void ArchiveWriter::WriteCount(quint32 count)
{
    WriteWord(quint16(std::min<quint32>(count, kNumberFollows)));
    if (count >= kNumberFollows)
        WriteNumber(count);
}

void ArchiveWriter::WriteLength(quint32 length)
{
    *Append(1) = char(std::min<quint32>(length, kWordFollows));
    if (length >= kWideText) {
        WriteWord(kNumberFollows);
        WriteNumber(length);
    } else if (length >= kWordFollows) {
        WriteWord(quint16(length));
    }
}

void ArchiveWriter::WriteText(const StoredText& text)
{
    // Most texts are empty or ASCII, and go straight in. Kept bytes are from 0x80 up and never read as ASCII.
    const QString& shown = text.Shown();
    const qsizetype start = m_size;
    WriteLength(quint32(shown.size()));
    char* ascii = Append(shown.size());
    for (const QChar c : shown) {
        if (c.unicode() >= 0x80)
            break;
        *ascii++ = char(c.unicode());
    }
    if (ascii == m_bytes.constData() + m_size)
        return;
    m_size = start;

    if (text.EncodeInto(m_encoded))
        return WriteCountedBytes(m_encoded);
    WriteWide(text.Shown());
}

void ArchiveWriter::WriteWide(QStringView text)
{
    *Append(1) = char(kWordFollows);
    WriteWord(kWideText);
    WriteLength(quint32(text.size()));
    char* out = Append(2 * text.size());
    for (const QChar unit : text) {
        qToLittleEndian(unit.unicode(), out);
        out += 2;
    }
}

void ArchiveWriter::WriteCountedBytes(QByteArrayView text)
{
    WriteLength(quint32(text.size()));
    WriteBytes(text);
}

void ArchiveWriter::WriteBytes(QByteArrayView bytes)
{
    std::copy(bytes.begin(), bytes.end(), Append(bytes.size()));
}

void ArchiveWriter::WriteRecordTag()
{
    if (std::exchange(m_classDefined, true))
        return WriteWord(kFirstClassTag);
    WriteWord(kNewClassTag);
    WriteWord(kRecordSchema);
    WriteWord(quint16(kRecordClass.size()));
    WriteBytes(kRecordClass);
}

template <typename T>
T ArchiveReader::Read()
{
    const QByteArrayView bytes = Take(sizeof(T));
    return bytes.isEmpty() ? 0 : qFromLittleEndian<T>(bytes.data());
}

ArchiveHeader ArchiveReader::ReadHeader()
{
    const StoredText signature = ReadText();
    return {signature.Shown(), ReadText().Shown()};
}

quint32 ArchiveReader::ReadLastNumber()
{
    return Read<quint32>();
}

quint32 ArchiveReader::ReadCount(qsizetype bytesEach)
{
    quint32 count = Read<quint16>();
    if (count == kNumberFollows)
        count = ReadNumber();
    Require(count <= m_rest.size() / bytesEach);
    return m_damaged ? 0 : count;
}

StoredText ArchiveReader::ReadText()
{
    if (m_skipTexts) {
        // Each byte gives one code unit at most, and so does each pair of bytes of a wide text.
        const qsizetype before = m_rest.size();
        ReadStored(nullptr);
        m_passedUnits += before - m_rest.size() + 1;
        return {};
    }
    QString wide;
    const auto bytes = ReadStored(&wide);
    if (!bytes)
        return wide;
    // Most records leave most of their texts empty.
    if (bytes->isEmpty())
        return {};
    if (m_sharedTexts && m_sharedTexts->Room() > bytes->size()) {
        // Bytes that must be kept leave the room as it was, for the next text.
        if (const qsizetype units = cp932::DecodeInto(*bytes, m_sharedTexts->Next()); units >= 0)
            return m_sharedTexts->Take(units);
    }
    return StoredText::FromBytes(*bytes);
}

std::optional<QByteArrayView> ArchiveReader::ReadStored(QString* wide)
{
    // Nothing for the mark of a wide text.
    const auto readLength = [this]() -> std::optional<qint64> {
        if (const quint8 byte = Read<quint8>(); byte != kWordFollows)
            return byte;
        const quint16 word = Read<quint16>();
        if (word == kWideText)
            return std::nullopt;
        return word == kNumberFollows ? ReadNumber() : word;
    };
    if (const auto length = readLength())
        return Take(*length);

    const auto length = readLength();
    Require(length.has_value());
    const QByteArrayView bytes = Take(length.value_or(0) * 2);
    if (!wide)
        return std::nullopt;
    wide->resize(bytes.size() / 2);
    char16_t* out = reinterpret_cast<char16_t*>(wide->data());
    for (qsizetype i = 0; i < wide->size(); ++i)
        out[i] = qFromLittleEndian<quint16>(bytes.data() + 2 * i);
    return std::nullopt;
}

void ArchiveReader::ReadRecordTag()
{
    const quint16 tag = Read<quint16>();
    if (tag != kNewClassTag)
        return Require(tag == kFirstClassTag && m_classDefined);
    Require(Read<quint16>() == kRecordSchema);
    Require(Take(Read<quint16>()) == kRecordClass);
    m_classDefined = true;
}
