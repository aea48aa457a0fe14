// Lists that are kept in a profile section as numbered values.
#pragma once

#include "base/code_page.h"

#include <QStringList>

class Profile;

// The values "<prefix>1", "<prefix>2" and so on. The first one that is missing or empty ends the list.
struct NumberedValues {
    QList<StoredText> Read(const Profile& profile) const;
    // Replaces the list, and leaves the section's other values alone.
    void Write(Profile& profile, const QList<StoredText>& values) const;

    QString section;
    QString prefix;
    int limit;
};

// Rows of comma-separated fields, stored as the values "1", "2" and so on. A field may stand in double quotes.
class CProfileStringList {
public:
    void Read(const Profile& profile, const QString& section);
    void Write(Profile& profile, const QString& section) const;

    void AddRow(const QString& row) { m_rows << row; }
    int GetRowCount() const { return int(m_rows.size()); }
    // Empty beyond the row's last field.
    QString GetField(int row, int field) const { return ParseRow(m_rows.value(row).Shown()).value(field); }

    static QStringList ParseRow(QStringView row);

private:
    // Each takes one field, and what parts it from the next, off the text.
    static QString ParsePlainField(QStringView& text);
    static QString ParseQuotedField(QStringView& text);

    QList<StoredText> m_rows;
};
