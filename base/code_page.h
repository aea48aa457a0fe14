// Text in code page 932, the form that our files, the ini file and our clipboard formats have.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cp932 {

// Bytes that read as no character, or as a character that is written with other bytes, are kept as they are: a text
// that nobody changed goes back with the bytes it came with. They are held as code units that no valid text has, and
// only `Encode` and the functions built on it give them back; `ForDisplay` shows them.

// The bytes of a text that fits, that is, converts to the code page and back unchanged; otherwise nothing.
std::optional<QByteArray> Encode(QStringView text);
// The same into `bytes`, whose room is used again; false when the text does not fit.
bool EncodeInto(QStringView text, QByteArray& bytes);
// For readers that know no other form: a character that does not fit becomes "?".
QByteArray EncodeLossy(QStringView text);
QString Decode(QByteArrayView bytes);
// The same into `out`, which has room for as many code units as there are bytes; answers how many it wrote.
qsizetype DecodeInto(QByteArrayView bytes, char16_t* out);

// Whether the text holds bytes that were kept.
bool HasKeptBytes(QStringView text);
// The text for people to read, and for formats that have no room for bytes: kept bytes become the character that
// they read as, or a replacement sign.
QString ForDisplay(const QString& text);
// An address for the network: kept bytes become their percent-encoded bytes, which is what the server was given
// them as.
QString ForAddress(const QString& text);
// What an edit box that showed `ForDisplay(original)` gives back: `original` itself, bytes and all, when the user did
// not change it, else the new text, which is then written afresh.
QString Edited(const QString& original, const QString& shown);

// What sort keys, wildcards and length limits work on: a character that does not fit counts as its UTF-8 bytes.
QByteArray Bytes(QStringView text);
// The first of those bytes, at most `room` of them, into `out`; answers how many.
qsizetype BytesStart(QStringView text, char* out, qsizetype room);
// The longest start of the text that has at most so many of those bytes and splits no character.
QString Left(QStringView text, qsizetype byteCount);

// Converts a text in which `replace` gives the bytes for each character that does not fit.
QByteArray EncodeWith(QStringView text, QByteArray (*replace)(char32_t character));

// A text file as other programs write it: UTF-16 or UTF-8 after a byte-order mark, else code page 932.
QString DecodeFile(QByteArrayView bytes);
// The counterpart: code page 932 when the text fits, else UTF-16 after a byte-order mark.
QByteArray EncodeFile(QStringView text);

}  // namespace cp932
