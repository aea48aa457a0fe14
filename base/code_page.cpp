#include "base/code_page.h"

#include "base/code_page_tables.h"
#include "platform/code_page.h"

#include <QStringConverter>

#include <algorithm>
#include <array>

namespace cp932 {
namespace {

constexpr QByteArrayView kUtf16Mark("\xFF\xFE");

// A byte that reads as no character of its own, or a pair of bytes that is no character.
constexpr char16_t kNoCharacter = 0xFFFF;
// A pair of bytes that reads as a character which is written with other bytes.
constexpr char16_t kSecondCode = 0xFFFE;
// What a character that the code page lacks is written as.
constexpr quint16 kNoBytes = 0xFFFF;

// In the text of a file that is read and written whole, a byte that reads as no character, or that would come back
// as other bytes, is held as a lone low surrogate of this block. Only such texts are read so; the texts of records
// keep their bytes beside them.
constexpr char16_t kEscapeBase = 0xDC00;

constexpr bool IsEscape(char16_t unit)
{
    return unit >= kEscapeBase && unit <= kEscapeBase + 0xFF;
}

constexpr char16_t PairOf(uchar lead, uchar trail)
{
    const std::uint8_t row = tables::kRowOf[lead];
    return row < std::size(tables::kPairs) ? tables::kPairs[row][trail] : kNoCharacter;
}

// The bytes of each character, one below 0x100, else the lead byte and the trail.
constexpr std::array<quint16, 0x10000> MakeBytes()
{
    std::array<quint16, 0x10000> bytes{};
    bytes.fill(kNoBytes);
    for (int lead = 0; lead < 0x100; ++lead) {
        if (const char16_t c = tables::kSingle[lead]; c != kNoCharacter) {
            bytes[c] = quint16(lead);
            continue;
        }
        for (int trail = 0; trail < 0x100; ++trail) {
            if (const char16_t c = PairOf(uchar(lead), uchar(trail)); c != kNoCharacter && c != kSecondCode)
                bytes[c] = quint16(lead << 8 | trail);
        }
    }
    return bytes;
}

constexpr std::array<quint16, 0x10000> kBytes = MakeBytes();

bool IsAscii(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
}

bool IsAscii(QByteArrayView bytes)
{
    return std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < 0x80; });
}

// Takes the first character, of one or two code units, off the text.
QStringView TakeCharacter(QStringView& text)
{
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    const QStringView character = text.first(pair ? 2 : 1);
    text = text.sliced(character.size());
    return character;
}

QByteArray Utf8Of(char32_t character)
{
    return QString::fromUcs4(&character, 1).toUtf8();
}

// Keeps each byte that reads as no character, or as one that is written with other bytes, as an escape unit.
// Answers how many units it wrote, and in `kept` whether there were such bytes.
qsizetype DecodeUnits(QByteArrayView bytes, char16_t* out, bool& kept)
{
    const char16_t* const start = out;
    const auto byteAt = [bytes](qsizetype i) { return uchar(bytes[i]); };
    qsizetype i = 0;
    kept = false;
    // Most texts are ASCII, or start so.
    for (; i < bytes.size() && byteAt(i) < 0x80; ++i)
        *out++ = byteAt(i);
    if (i == bytes.size())
        return out - start;
    while (i < bytes.size()) {
        const uchar lead = byteAt(i++);
        if (const char16_t c = tables::kSingle[lead]; c != kNoCharacter) {
            *out++ = c;
            continue;
        }
        const char16_t c = i < bytes.size() ? PairOf(lead, byteAt(i)) : kNoCharacter;
        if (c == kNoCharacter) {
            *out++ = kEscapeBase + lead;
            kept = true;
        } else if (c == kSecondCode) {
            *out++ = kEscapeBase + lead;
            *out++ = kEscapeBase + byteAt(i++);
            kept = true;
        } else {
            *out++ = c;
            ++i;
        }
    }
    return out - start;
}

// The longest start of the bytes, at most `size` of them, that splits no character as `DecodeUnits` reads them.
qsizetype WholeCharacters(QByteArrayView bytes, qsizetype size)
{
    qsizetype end = 0;
    while (end < bytes.size()) {
        const uchar lead = uchar(bytes[end]);
        const bool pair = tables::kSingle[lead] == kNoCharacter && end + 1 < bytes.size() &&
                          PairOf(lead, uchar(bytes[end + 1])) != kNoCharacter;
        const qsizetype next = end + (pair ? 2 : 1);
        if (next > size)
            break;
        end = next;
    }
    return end;
}

QString DecodeEscaped(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    bool kept = false;
    text.truncate(DecodeUnits(bytes, reinterpret_cast<char16_t*>(text.data()), kept));
    return text;
}

// Escape units are taken for kept bytes only where the caller knows that the text holds them.
bool EncodeUnits(QStringView text, QByteArray& bytes, bool escapes)
{
    bytes.resize(text.size() * 2);
    char* out = bytes.data();
    if (IsAscii(text)) {
        for (const QChar c : text)
            *out++ = char(c.unicode());
        bytes.truncate(text.size());
        return true;
    }
    bool escaped = false;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (escapes && IsEscape(unit)) {
            *out++ = char(unit - kEscapeBase);
            escaped = true;
            continue;
        }
        const quint16 code = kBytes[unit];
        if (code == kNoBytes)
            return false;
        if (code > 0xFF)
            *out++ = char(code >> 8);
        *out++ = char(code);
    }
    bytes.truncate(out - bytes.constData());
    // Kept bytes may join with their neighbours into something else.
    return !escaped || DecodeEscaped(bytes) == text;
}

// Whether the unit at `i` is a kept byte, and not the second half of a character beyond the first 65,536.
bool IsKeptByte(QStringView text, qsizetype i)
{
    return IsEscape(text[i].unicode()) && (i == 0 || !text[i - 1].isHighSurrogate());
}

bool HasKeptBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsKeptByte(text, i))
            return true;
    }
    return false;
}

}  // namespace

bool EncodeInto(QStringView text, QByteArray& bytes)
{
    return EncodeUnits(text, bytes, false);
}

std::optional<QByteArray> Encode(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    QByteArray bytes;
    if (!EncodeInto(text, bytes))
        return std::nullopt;
    return bytes;
}

QByteArray EncodeWith(QStringView text, QByteArray (*replace)(char32_t))
{
    if (auto whole = Encode(text))
        return *std::move(whole);
    QByteArray bytes;
    while (!text.isEmpty()) {
        const QStringView character = TakeCharacter(text);
        const auto fitting = Encode(character);
        bytes += fitting ? *fitting : replace(character.toUcs4().first());
    }
    return bytes;
}

QByteArray EncodeLossy(QStringView text)
{
    return EncodeWith(text, [](char32_t) { return QByteArray("?"); });
}

qsizetype DecodeInto(QByteArrayView bytes, char16_t* out)
{
    bool kept = false;
    const qsizetype size = DecodeUnits(bytes, out, kept);
    return kept ? -1 : size;
}

QString Decode(QByteArrayView bytes)
{
    return ForDisplay(DecodeEscaped(bytes));
}

QString ForDisplay(const QString& text)
{
    if (!HasKeptBytes(text))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!IsKeptByte(text, i)) {
            shown += text[i++];
            continue;
        }
        std::string run;
        for (; i < text.size() && IsKeptByte(text, i); ++i)
            run += char(text[i].unicode() - kEscapeBase);
        shown += QString::fromStdU16String(platform::DecodeCp932(run));
    }
    return shown;
}

QString ForAddress(const QString& text)
{
    if (!HasKeptBytes(text))
        return text;
    QString address;
    address.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsKeptByte(text, i))
            address += u'%' + QString::number(text[i].unicode() - kEscapeBase, 16).rightJustified(2, u'0').toUpper();
        else
            address += text[i];
    }
    return address;
}

qsizetype BytesStart(QStringView text, char* out, qsizetype room)
{
    const quint16* codes = kBytes.data();
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size() && size < room;) {
        const char16_t unit = text[i].unicode();
        const quint16 code = unit < 0x80 ? unit : codes[unit];
        if (code == kNoBytes) {
            QStringView rest = text.sliced(i);
            const QByteArray utf8 = Utf8Of(TakeCharacter(rest).toUcs4().value(0));
            i = text.size() - rest.size();
            for (qsizetype b = 0; b < utf8.size() && size < room; ++b)
                out[size++] = utf8[b];
            continue;
        }
        ++i;
        if (code > 0xFF) {
            out[size++] = char(code >> 8);
            if (size == room)
                break;
        }
        out[size++] = char(code);
    }
    return size;
}

QByteArray Bytes(QStringView text)
{
    // Each character gives one byte at least, and four at most.
    QByteArray bytes(text.size() * 4, Qt::Uninitialized);
    bytes.truncate(BytesStart(text, bytes.data(), bytes.size()));
    return bytes;
}

QString Left(QStringView text, qsizetype byteCount)
{
    qsizetype length = 0;
    for (QStringView rest = text; !rest.isEmpty();) {
        const QStringView character = TakeCharacter(rest);
        byteCount -= Bytes(character).size();
        if (byteCount < 0)
            break;
        length += character.size();
    }
    return text.first(length).toString();
}

QString DecodeFile(QByteArrayView bytes, bool* keepsBytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    if (keepsBytes)
        *keepsBytes = !marked;
    return marked ? QString(QStringDecoder(*marked).decode(bytes)) : DecodeEscaped(bytes);
}

QByteArray EncodeFile(QStringView text, bool keepsBytes)
{
    if (QByteArray bytes; EncodeUnits(text, bytes, keepsBytes))
        return bytes;
    return kUtf16Mark.toByteArray() + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
}

}  // namespace cp932

StoredText::StoredText(QString shown, QByteArray bytes) : m_shown(std::move(shown))
{
    auto* kept = new Kept;
    kept->bytes = std::move(bytes);
    m_kept = kept;
}

StoredText StoredText::FromBytes(QByteArrayView bytes)
{
    const QString units = cp932::DecodeEscaped(bytes);
    if (!cp932::HasKeptBytes(units))
        return units;
    return StoredText(cp932::ForDisplay(units), bytes.toByteArray());
}

StoredText StoredText::FromFileText(const QString& text)
{
    if (!cp932::HasKeptBytes(text))
        return text;
    // Kept bytes that would join with their neighbours into something else are no longer what the file held.
    if (QByteArray bytes; cp932::EncodeUnits(text, bytes, true))
        return StoredText(cp932::ForDisplay(text), std::move(bytes));
    return cp932::ForDisplay(text);
}

QString StoredText::FileText() const
{
    return m_kept ? cp932::DecodeEscaped(m_kept->bytes) : m_shown;
}

std::optional<QByteArray> StoredText::Encode() const
{
    if (m_kept)
        return m_kept->bytes;
    return cp932::Encode(m_shown);
}

bool StoredText::EncodeInto(QByteArray& bytes) const
{
    if (!m_kept)
        return cp932::EncodeInto(m_shown, bytes);
    bytes = m_kept->bytes;
    return true;
}

QByteArray StoredText::EncodeLossy() const
{
    return m_kept ? m_kept->bytes : cp932::EncodeLossy(m_shown);
}

QByteArray StoredText::Bytes() const
{
    return m_kept ? m_kept->bytes : cp932::Bytes(m_shown);
}

qsizetype StoredText::BytesStart(char* out, qsizetype room) const
{
    if (!m_kept)
        return cp932::BytesStart(m_shown, out, room);
    const qsizetype size = std::min(room, m_kept->bytes.size());
    std::copy_n(m_kept->bytes.constData(), size, out);
    return size;
}

StoredText StoredText::Left(qsizetype byteCount) const
{
    if (!m_kept)
        return cp932::Left(m_shown, byteCount);
    if (m_kept->bytes.size() <= byteCount)
        return *this;
    return FromBytes(QByteArrayView(m_kept->bytes).first(cp932::WholeCharacters(m_kept->bytes, byteCount)));
}

QString StoredText::ForAddress() const
{
    return m_kept ? cp932::ForAddress(cp932::DecodeEscaped(m_kept->bytes)) : m_shown;
}

StoredText StoredText::OnOneLine() const
{
    if (!m_shown.contains(u'\n'))
        return *this;
    const QString shown = QString(m_shown).replace(u'\n', u' ');
    return m_kept ? StoredText(shown, QByteArray(m_kept->bytes).replace('\n', ' ')) : StoredText(shown);
}

bool StoredText::operator==(const StoredText& other) const
{
    const auto bytes = [](const StoredText& text) { return text.m_kept ? &text.m_kept->bytes : nullptr; };
    if (m_shown != other.m_shown || !m_kept != !other.m_kept)
        return false;
    return !m_kept || *bytes(*this) == *bytes(other);
}
