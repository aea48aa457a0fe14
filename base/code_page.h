// Text in code page 932, the form that our files, the ini file and our clipboard formats have.
#pragma once

#include <QByteArray>
#include <QSharedData>
#include <QString>

#include <optional>

namespace cp932 {

// These functions take a text as it is: each code unit is itself, whatever it is.

// The bytes of a text that fits, that is, converts to the code page and back unchanged; otherwise nothing.
std::optional<QByteArray> Encode(QStringView text);
// The same into `bytes`, whose room is used again; false when the text does not fit.
bool EncodeInto(QStringView text, QByteArray& bytes);
// For readers that know no other form: a character that does not fit becomes "?".
QByteArray EncodeLossy(QStringView text);
// What the bytes read as. Bytes that read as no character, or as a character that is written with other bytes, become
// that character or a replacement sign; `StoredText::FromBytes` is what keeps them.
QString Decode(QByteArrayView bytes);
// The same into `out`, which has room for as many code units as there are bytes; answers how many it wrote, or -1
// for bytes that must be kept, which only `StoredText::FromBytes` can hold.
qsizetype DecodeInto(QByteArrayView bytes, char16_t* out);

// What sort keys, wildcards and length limits work on: a character that does not fit counts as its UTF-8 bytes.
QByteArray Bytes(QStringView text);
// The first of those bytes, at most `room` of them, into `out`; answers how many.
qsizetype BytesStart(QStringView text, char* out, qsizetype room);
// The longest start of the text that has at most so many of those bytes and splits no character.
QString Left(QStringView text, qsizetype byteCount);

// Converts a text in which `replace` gives the bytes for each character that does not fit.
QByteArray EncodeWith(QStringView text, QByteArray (*replace)(char32_t character));

// A text file that is read and written whole, as the ini file and shortcut files are, keeps bytes that read as no
// character, or as a character that is written with other bytes, inside its text as code units that only the
// functions below know.

// A text file as other programs write it: UTF-16 or UTF-8 after a byte-order mark, else code page 932. Only a file in
// the code page keeps bytes in its text, which `keepsBytes` tells; in the others each code unit is itself.
QString DecodeFile(QByteArrayView bytes, bool* keepsBytes = nullptr);
// The counterpart: code page 932 when the text fits, else UTF-16 after a byte-order mark. A text that keeps no bytes,
// such as that of a file in UTF-16, is written with each of its code units as itself.
QByteArray EncodeFile(QStringView text, bool keepsBytes = true);
// A text of such a file for people to read: kept bytes become the character that they read as, or a replacement sign.
QString ForDisplay(const QString& text);
// A text of such a file as an address for the network: kept bytes become their percent-encoded bytes, which is what
// the server was given them as.
QString ForAddress(const QString& text);

}  // namespace cp932

// A text of a record in our bookmark and history files and clipboard formats, or of a setting. It reads as `Shown()`,
// which is all that people ever see of it. Bytes that read as no character, or as a character that is written with
// other bytes, are kept beside it, never among its code units, and are written back unchanged until the text is
// changed. A text that came in any other way is plain: each of its code units is itself, and it is written as exactly
// those.
class StoredText {
public:
    StoredText() = default;
    StoredText(QString text) : m_shown(std::move(text)) {}
    StoredText(const char* text) : m_shown(QString::fromUtf8(text)) {}

    static StoredText FromBytes(QByteArrayView bytes);
    // From and into the text of a file in the code page that is read and written whole, which keeps bytes among its
    // units (`cp932::DecodeFile`).
    static StoredText FromFileText(const QString& text);
    QString FileText() const;
    bool KeepsBytes() const { return bool(m_kept); }

    const QString& Shown() const { return m_shown; }
    bool IsEmpty() const { return m_shown.isEmpty(); }

    // The bytes when the text fits the code page, as `cp932::Encode` says; kept bytes always do.
    std::optional<QByteArray> Encode() const;
    bool EncodeInto(QByteArray& bytes) const;
    QByteArray EncodeLossy() const;
    // As `cp932::Bytes` and `cp932::BytesStart`, with kept bytes as they are.
    QByteArray Bytes() const;
    qsizetype BytesStart(char* out, qsizetype room) const;
    // The longest start that has at most so many bytes and splits no character, a kept byte counting as one.
    StoredText Left(qsizetype byteCount) const;
    // The text as an address for the network: kept bytes become their percent-encoded bytes.
    QString ForAddress() const;
    // What an edit box that showed `Shown()` gives back: this text, bytes and all, when the user did not change it.
    StoredText Edited(const QString& shown) const { return shown == m_shown ? *this : StoredText(shown); }
    // With each line feed a space. No other ASCII sign could be replaced so: a trail byte can be one (ソ is 83 5C), and
    // a line feed is never.
    StoredText OnOneLine() const;

    bool operator==(const StoredText& other) const;

private:
    struct Kept : QSharedData {
        QByteArray bytes;
    };
    StoredText(QString shown, QByteArray bytes);

    QString m_shown;
    QExplicitlySharedDataPointer<const Kept> m_kept;  // null unless bytes are kept
};
