// Text in code page 932, the form that our files, the ini file and our clipboard formats have.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cp932 {

// The bytes of a text that fits, that is, converts to the code page and back unchanged; otherwise nothing.
std::optional<QByteArray> Encode(QStringView text);
// For readers that know no other form: a character that does not fit becomes "?".
QByteArray EncodeLossy(QStringView text);
QString Decode(QByteArrayView bytes);

// What sort keys, wildcards and length limits work on: a character that does not fit counts as its UTF-8 bytes.
QByteArray Bytes(QStringView text);
// The longest start of the text that has at most so many of those bytes and splits no character.
QString Left(QStringView text, qsizetype byteCount);

// Converts a text in which `replace` gives the bytes for each character that does not fit.
QByteArray EncodeWith(QStringView text, QByteArray (*replace)(char32_t character));

// A text file as other programs write it: UTF-16 or UTF-8 after a byte-order mark, else code page 932.
QString DecodeFile(QByteArrayView bytes);
// The counterpart: code page 932 when the text fits, else UTF-16 after a byte-order mark.
QByteArray EncodeFile(QStringView text);

}  // namespace cp932
