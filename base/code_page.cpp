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

// A byte that reads as no character, or that would come back as other bytes, is held as a lone low surrogate of
// this block: no valid text has one, so nothing that was typed or came from a page can be mistaken for it.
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

}  // namespace

bool EncodeInto(QStringView text, QByteArray& bytes)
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
        if (IsEscape(unit)) {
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
    return !escaped || Decode(bytes) == text;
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
    const char16_t* const start = out;
    const auto byteAt = [bytes](qsizetype i) { return uchar(bytes[i]); };
    qsizetype i = 0;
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
        } else if (c == kSecondCode) {
            *out++ = kEscapeBase + lead;
            *out++ = kEscapeBase + byteAt(i++);
        } else {
            *out++ = c;
            ++i;
        }
    }
    return out - start;
}

QString Decode(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(DecodeInto(bytes, reinterpret_cast<char16_t*>(text.data())));
    return text;
}

namespace {

// Whether the unit at `i` is a kept byte, and not the second half of a character beyond the first 65,536.
bool IsKeptByte(QStringView text, qsizetype i)
{
    return IsEscape(text[i].unicode()) && (i == 0 || !text[i - 1].isHighSurrogate());
}

}  // namespace

bool HasKeptBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsKeptByte(text, i))
            return true;
    }
    return false;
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

QString Edited(const QString& original, const QString& shown)
{
    return shown == ForDisplay(original) ? original : shown;
}

qsizetype BytesStart(QStringView text, char* out, qsizetype room)
{
    const quint16* codes = kBytes.data();
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size() && size < room;) {
        const char16_t unit = text[i].unicode();
        const quint16 code = unit < 0x80 ? unit : IsEscape(unit) ? quint16(unit - kEscapeBase) : codes[unit];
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

QString DecodeFile(QByteArrayView bytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    return marked ? QString(QStringDecoder(*marked).decode(bytes)) : Decode(bytes);
}

QByteArray EncodeFile(QStringView text)
{
    if (auto bytes = Encode(text))
        return *std::move(bytes);
    return kUtf16Mark.toByteArray() + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
}

}  // namespace cp932
