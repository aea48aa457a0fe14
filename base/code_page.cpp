#include "base/code_page.h"

#include "platform/code_page.h"

#include <QStringConverter>

#include <algorithm>

namespace cp932 {
namespace {

constexpr QByteArrayView kUtf16Mark("\xFF\xFE");

bool IsAscii(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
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

std::optional<QByteArray> Encode(QStringView text)
{
    if (IsAscii(text))
        return text.toLatin1();
    const std::u16string_view units(text.utf16(), text.size());
    const auto bytes = platform::EncodeCp932(units);
    if (!bytes || platform::DecodeCp932(*bytes) != units)
        return std::nullopt;
    return QByteArray::fromStdString(*bytes);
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

QString Decode(QByteArrayView bytes)
{
    if (std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    return QString::fromStdU16String(platform::DecodeCp932({bytes.data(), std::size_t(bytes.size())}));
}

QByteArray Bytes(QStringView text)
{
    return EncodeWith(text, Utf8Of);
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
