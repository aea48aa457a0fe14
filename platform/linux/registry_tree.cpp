/*
 * Keeps keys and their values in nested maps that ignore case, and turns them into lines of text
 * and back. AddLines adds to what the tree already holds, passing each line through AddLine and
 * Set, so a later line for the same value wins. ToLines writes in map order, whatever the order of
 * the changes.
 */
#include "platform/linux/registry_tree.h"

#include <QList>

#include <optional>

// A line is a key alone, or key, name, type and value between tabs. Texts are UTF-8, with the percent sign and the
// control characters percent-encoded.

namespace platform {
namespace {

constexpr char kSeparator = '\t';
constexpr char kTextType[] = "text";
constexpr char kNumberType[] = "number";
constexpr char kBytesType[] = "bytes";

QByteArray Escape(const QString& text)
{
    QByteArray escaped;
    for (const char byte : text.toUtf8()) {
        // A raw tab or line break would split the field or the line: a tab becomes %09 and the
        // percent sign itself %25. Without the cast, bytes of UTF-8 above 127 could count as
        // negative and be escaped too.
        if (byte == '%' || static_cast<unsigned char>(byte) < ' ')
            escaped += '%' + QByteArray(1, byte).toHex();
        else
            escaped += byte;
    }
    return escaped;
}

QString Unescape(const QByteArray& field)
{
    return QString::fromUtf8(QByteArrayView(QByteArray::fromPercentEncoding(field)));
}

QByteArrayList FieldsOf(const RegistryTree::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return {kTextType, Escape(*text)};
    if (const auto* number = std::get_if<quint32>(&value))
        return {kNumberType, QByteArray::number(*number)};
    return {kBytesType, std::get<QByteArray>(value).toHex()};
}

std::optional<RegistryTree::Value> ValueOf(const QByteArray& type, const QByteArray& field)
{
    if (type == kTextType)
        return Unescape(field);
    bool isNumber = false;
    if (const quint32 number = field.toUInt(&isNumber); type == kNumberType && isNumber)
        return number;
    // fromHex skips characters that are not hex digits, so only the way back shows damage.
    // Capitals fail as well: ABCD comes back as abcd.
    if (const QByteArray bytes = QByteArray::fromHex(field); type == kBytesType && bytes.toHex() == field)
        return bytes;
    return std::nullopt;
}

bool LiesBelow(const QString& key, const QString& parent)
{
    // The backslash must follow the parent directly, or A\Bc would count as lying below A\B.
    return key.size() > parent.size() && key[parent.size()] == u'\\' && key.startsWith(parent, Qt::CaseInsensitive);
}

}  // namespace

bool RegistryTree::AddLines(const QByteArray& text)
{
    QByteArrayList lines = text.split('\n');
    // A last line without its line break was cut off.
    bool intact = lines.takeLast().isEmpty();
    // &= does not short-circuit, so the lines after a damaged one are still read.
    for (const QByteArray& line : lines)
        intact &= AddLine(line);
    return intact;
}

bool RegistryTree::AddLine(const QByteArray& line)
{
    if (!line.startsWith("HKEY_") || line.contains('\0') || !line.isValidUtf8())
        return false;
    const QByteArrayList fields = line.split(kSeparator);
    if (fields.size() == 1) {
        m_keys.try_emplace(Unescape(fields[0]));
        return true;
    }
    const auto value = fields.size() == 4 ? ValueOf(fields[2], fields[3]) : std::nullopt;
    if (value)
        Set(Unescape(fields[0]), Unescape(fields[1]), *value);
    return value.has_value();
}

QByteArray RegistryTree::ToLines() const
{
    QByteArray text;
    for (const auto& [key, values] : m_keys) {
        const QByteArray keyField = Escape(key);
        // A key with values needs no line of its own, as reading any of them creates it again.
        if (values.empty())
            text += keyField + '\n';
        for (const auto& [name, value] : values)
            text += (QByteArrayList{keyField, Escape(name)} + FieldsOf(value)).join(kSeparator) + '\n';
    }
    return text;
}

bool RegistryTree::HasKey(const QString& key) const
{
    // Keys below sort together from this point on, so looking at one entry is enough. Searching
    // from the key itself could meet "A B" before "A\C", as a space sorts before the backslash.
    const auto firstBelow = m_keys.lower_bound(key + u'\\');
    return m_keys.contains(key) || (firstBelow != m_keys.end() && LiesBelow(firstBelow->first, key));
}

const RegistryTree::Value* RegistryTree::Find(const QString& key, const QString& name) const
{
    const auto values = m_keys.find(key);
    if (values == m_keys.end())
        return nullptr;
    const auto value = values->second.find(name);
    return value == values->second.end() ? nullptr : &value->second;
}

void RegistryTree::Set(const QString& key, const QString& name, const Value& value)
{
    // Creates a missing key. Where key or name exists in another case, the old spelling stays and
    // only the value changes.
    m_keys[key].insert_or_assign(name, value);
}

void RegistryTree::RemoveValue(const QString& key, const QString& name)
{
    // The key stays even when its last value goes; ToLines then writes it as a key alone.
    if (const auto values = m_keys.find(key); values != m_keys.end())
        values->second.erase(name);
}

void RegistryTree::RemoveKey(const QString& key)
{
    m_keys.erase(key);
    std::erase_if(m_keys, [&](const auto& entry) { return LiesBelow(entry.first, key); });
}

}  // namespace platform
