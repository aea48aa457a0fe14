#include "base/ini_profile.h"

#include "base/code_page.h"
#include "base/files.h"
#include "base/text_conv.h"

#include <QFileInfo>

IniProfile::IniProfile(QString path)
    : m_path(std::move(path)), m_text(cp932::DecodeFile(ReadWholeFile(m_path).value_or(QByteArray())))
{
}

qint32 IniProfile::GetInt(const QString& section, const QString& key, qint32 fallback) const
{
    const QString text = GetString(section, key);
    if (text.startsWith(u"0x", Qt::CaseInsensitive))
        return qint32(text.toUInt(nullptr, 16));
    return text.isEmpty() ? fallback : CTextConv::LeadingInt(text);
}

QString IniProfile::GetString(const QString& section, const QString& key, const QString& fallback) const
{
    return m_text.Get(section, key).value_or(fallback);
}

void IniProfile::WriteInt(const QString& section, const QString& key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void IniProfile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Apply([=](IniText& text) { text.Set(section, key, value); });
}

void IniProfile::DeleteValue(const QString& section, const QString& key)
{
    Apply([=](IniText& text) { text.Remove(section, key); });
}

void IniProfile::DeleteSection(const QString& section)
{
    Apply([=](IniText& text) { text.RemoveSection(section); });
}

void IniProfile::Apply(Change change)
{
    change(m_text);
    m_unsaved.push_back(std::move(change));
}

bool IniProfile::Flush()
{
    if (m_unsaved.empty())
        return true;
    if (QFileInfo::exists(m_path)) {
        const auto stored = ReadWholeFile(m_path);
        if (!stored)
            return false;
        m_text = IniText(cp932::DecodeFile(*stored));
        for (const Change& change : m_unsaved)
            change(m_text);
    }
    if (!ReplaceWholeFile(m_path, cp932::EncodeFile(m_text.ToString())))
        return false;
    m_unsaved.clear();
    return true;
}
