// The keys and values of the registry in memory, and the text of the file that holds them.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <variant>

namespace platform {

// A key is named by its whole path, hive first. It exists once it, or a key below it, has been written to.
class RegistryTree {
public:
    using Value = std::variant<QString, quint32, QByteArray>;

    // Each line stands alone, so damage costs only the lines that it hit. False when there was such a line.
    bool AddLines(const QByteArray& text);
    QByteArray ToLines() const;

    bool HasKey(const QString& key) const;
    const Value* Find(const QString& key, const QString& name) const;

    void Set(const QString& key, const QString& name, const Value& value);
    void RemoveValue(const QString& key, const QString& name);
    void RemoveKey(const QString& key);

private:
    struct LessIgnoringCase {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    using Values = std::map<QString, Value, LessIgnoringCase>;

    bool AddLine(const QByteArray& line);

    std::map<QString, Values, LessIgnoringCase> m_keys;
};

}  // namespace platform
