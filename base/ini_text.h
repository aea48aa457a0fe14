// The text of an ini file in the dialect of Windows. Lines that it does not change stay as and where they are.
#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class IniText {
public:
    explicit IniText(QStringView text = {});

    std::optional<QString> Get(const QString& section, const QString& key) const;
    // Line breaks and other control characters but the tab become spaces, so that no value can add lines.
    void Set(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);
    void RemoveSection(const QString& section);

    QString ToString() const;

private:
    struct Section {
        QString name;                               // case-folded
        std::vector<std::optional<QString>> lines;  // the heading first; nothing where a value was removed
        QMultiHash<QString, std::size_t> values;    // by case-folded key

        // Of several lines with one key, the first holds.
        std::optional<std::size_t> LineOf(const QString& key) const;
    };

    void AddLine(QStringView line);
    qsizetype IndexOf(const QString& section) const;

    std::vector<Section> m_sections;  // the first has no heading: it holds the lines before all others
};
