// Small text operations that every layer needs.
#pragma once

#include <QString>

class MessageBoxes;

class CTextConv {
public:
    // Whether the whole text matches. "*" is the only wildcard; the comparison is by code page 932 bytes.
    static bool MatchWildcard(QStringView pattern, QStringView text);

    // Gives "ttp://" its "h" back.
    static void FixUrlScheme(QString& url);

    // The folder of the running program, with the system's separators and none at the end. When the system cannot
    // tell, that is reported and the answer is empty.
    static QString GetProgramDirectory(MessageBoxes& messages);

    // Form-encodes the code page 932 bytes of the text, or its UTF-8 bytes when it does not fit. A `maxLength` of
    // zero or more limits the bytes that are read.
    static QString UrlEncode(QStringView text, qsizetype maxLength = -1);

    static QString FromUInt(quint32 number) { return QString::number(number); }

    // The decimal number that the text starts with, after white space, modulo 2^32; 0 when there is none.
    static qint32 LeadingInt(QStringView text);
};
