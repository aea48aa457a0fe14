#include "base/ini_profile.h"

#include "base/code_page.h"
#include "base/files.h"
#include "base/text_conv.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

// UTF-16 without a byte-order mark shows itself by its zero bytes: each ASCII character has one, always on the same
// side, and the keys and headings of an ini file are ASCII. Code page 932 has no zero bytes at all.
std::optional<QStringConverter::Encoding> Utf16WithoutMark(QByteArrayView bytes)
{
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    qsizetype zeros[2] = {0, 0};
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        if (bytes[n] == 0)
            ++zeros[n % 2];
    }
    const qsizetype characters = bytes.size() / 2;
    for (const int highByte : {1, 0}) {
        if (zeros[highByte] * 8 >= characters && zeros[highByte] > 4 * zeros[1 - highByte])
            return highByte == 1 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    }
    return std::nullopt;
}

// A file is no text when it holds a zero, or more than one other control character in this many characters.
constexpr qsizetype kTextPerControl = 50;

// Control characters other than these are what marks a file that is no text. No value that is written holds one.
bool IsTextCharacter(QChar c)
{
    return c >= ' ' || QStringView(u"\t\n\r\f\v\x1A").contains(c);
}

// Nothing when the bytes are no text. Only a file in the code page keeps bytes in its text, which `keepsBytes` tells.
std::optional<QString> DecodeIniFile(QByteArrayView bytes, bool& keepsBytes)
{
    const auto utf16 = QStringConverter::encodingForData(bytes) ? std::nullopt : Utf16WithoutMark(bytes);
    keepsBytes = !utf16;
    QString text = utf16 ? QString(QStringDecoder(*utf16).decode(bytes)) : cp932::DecodeFile(bytes, &keepsBytes);
    // Zeros at the end are what a write that the system did not finish leaves; the text before them still counts.
    while (text.endsWith(QChar::Null))
        text.chop(1);
    // A stray control character or two in a long file, as an editor may leave, does not make it junk.
    const auto controls = std::ranges::count_if(text, [](QChar c) { return !IsTextCharacter(c); });
    if (text.contains(QChar::Null) || controls * kTextPerControl > text.size())
        return std::nullopt;
    return text;
}

// The value as the text of the file holds it. A text that the code page cannot hold turns the file wide, where kept
// bytes can only be what they read as; so that they mean no other bytes, all of them become that first.
QString FileValue(IniText& text, bool& keepsBytes, const StoredText& value)
{
    if (!keepsBytes)
        return value.Shown();
    if (value.KeepsBytes())
        return value.FileText();
    if (!cp932::Encode(value.Shown())) {
        text = IniText(cp932::ForDisplay(text.ToString()));
        keepsBytes = false;
    }
    return value.Shown();
}

}  // namespace

IniProfile::IniProfile(QString path) : m_path(std::move(path))
{
    const auto bytes = ReadWholeFile(m_path);
    m_cannotBeOpened = !bytes && (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink());
    const auto text = DecodeIniFile(bytes.value_or(QByteArray()), m_keepsBytes);
    m_unreadable = !text;
    m_text = IniText(text.value_or(QString()));
}

QString IniProfile::KeptAsidePath() const
{
    return DamagedCopyPath(m_path);
}

std::optional<QString> IniProfile::KeepAside()
{
    const QString copy = KeptAsidePath();
    const auto stored = ReadWholeFile(m_path);
    if (stored && ReplaceWholeFile(copy, *stored, nullptr, nullptr, Readers::OwnerOnly)) {
        m_keptAside = *stored;
        return copy;
    }
    m_notKeptAside = true;
    return std::nullopt;
}

qint32 IniProfile::GetInt(const QString& section, const QString& key, qint32 fallback) const
{
    const QString text = GetString(section, key).Shown();
    if (text.startsWith(u"0x", Qt::CaseInsensitive))
        return qint32(text.toUInt(nullptr, 16));
    return text.isEmpty() ? fallback : CTextConv::LeadingInt(text);
}

StoredText IniProfile::GetString(const QString& section, const QString& key, const StoredText& fallback) const
{
    const std::optional<QString> value = m_text.Get(section, key);
    if (!value)
        return fallback;
    return m_keepsBytes ? StoredText::FromFileText(*value) : StoredText(*value);
}

void IniProfile::WriteInt(const QString& section, const QString& key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void IniProfile::WriteString(const QString& section, const QString& key, const StoredText& value)
{
    Apply([=](IniText& text, bool& keepsBytes) { text.Set(section, key, FileValue(text, keepsBytes, value)); });
}

void IniProfile::DeleteValue(const QString& section, const QString& key)
{
    Apply([=](IniText& text, bool&) { text.Remove(section, key); });
}

void IniProfile::DeleteSection(const QString& section)
{
    Apply([=](IniText& text, bool&) { text.RemoveSection(section); });
}

void IniProfile::Apply(Change change)
{
    change(m_text, m_keepsBytes);
    m_unsaved.push_back(std::move(change));
}

bool IniProfile::Flush()
{
    if (m_unsaved.empty())
        return true;
    if (m_notKeptAside)
        return false;
    if (QFileInfo::exists(m_path) || m_cannotBeOpened) {
        const auto stored = ReadWholeFile(m_path);
        if (!stored)
            return false;
        const auto text = DecodeIniFile(*stored, m_keepsBytes);
        // A copy, so that the file stays where it is and the settings stay with it.
        if (!text && *stored != m_keptAside &&
            !ReplaceWholeFile(KeptAsidePath(), *stored, nullptr, nullptr, Readers::OwnerOnly))
            return false;
        m_unreadable = false;
        m_text = IniText(text.value_or(QString()));
        for (const Change& change : m_unsaved)
            change(m_text, m_keepsBytes);
    }
    if (!ReplaceWholeFile(m_path, cp932::EncodeFile(m_text.ToString(), m_keepsBytes), nullptr, nullptr,
                          Readers::OwnerOnly))
        return false;
    m_unsaved.clear();
    return true;
}
