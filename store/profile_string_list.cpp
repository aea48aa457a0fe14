/*
 * Keeps lists as numbered profile values and splits rows into fields. Write learns the length of
 * the stored list by reading it, so both depend on an empty value ending the list. ParseRow passes
 * one shrinking view to the field parsers until it is empty.
 */
#include "store/profile_string_list.h"

#include "base/profile.h"

namespace {

constexpr int kMaxRows = 65535;

}  // namespace

QList<StoredText> NumberedValues::Read(const Profile& profile) const
{
    QList<StoredText> values;
    for (int n = 1; n <= limit; ++n) {
        StoredText value = profile.GetString(section, prefix + QString::number(n));
        if (value.IsEmpty())
            break;
        values << std::move(value);
    }
    return values;
}

void NumberedValues::Write(Profile& profile, const QList<StoredText>& values) const
{
    // With 5 values stored and 3 to write, 5 and then 4 are deleted; left in place, they would be
    // read as part of the new list.
    for (qsizetype n = Read(profile).size(); n > values.size(); --n)
        profile.DeleteValue(section, prefix + QString::number(n));
    for (qsizetype i = 0; i < values.size(); ++i)
        profile.WriteString(section, prefix + QString::number(i + 1), values[i]);
}

void CProfileStringList::Read(const Profile& profile, const QString& section)
{
    m_rows = NumberedValues{section, {}, kMaxRows}.Read(profile);
}

void CProfileStringList::Write(Profile& profile, const QString& section) const
{
    NumberedValues{section, {}, kMaxRows}.Write(profile, m_rows);
}

QStringList CProfileStringList::ParseRow(QStringView row)
{
    QStringList fields;
    while (!row.isEmpty())
        fields << (row.startsWith('"') ? ParseQuotedField(row) : ParsePlainField(row));
    return fields;
}

QString CProfileStringList::ParsePlainField(QStringView& text)
{
    // Without a comma indexOf gives -1 and left takes the whole text; mid then starts beyond the
    // end and leaves an empty view.
    const QStringView field = text.left(text.indexOf(','));
    text = text.mid(field.size() + 1);
    return field.toString();
}

QString CProfileStringList::ParseQuotedField(QStringView& text)
{
    QString field;
    qsizetype i = 1;
    for (; i < text.size(); ++i) {
        // Two quotes stand for one; a single one ends the field.
        if (text[i] == '"' && !text.mid(++i).startsWith('"'))
            break;
        field += text[i];
    }
    // After a closing quote `i` is on the comma: for "a""b",c it is 6, and c remains.
    text = text.mid(i + 1);
    return field;
}
