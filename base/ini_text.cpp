/*
 * Splits the text into sections of lines and notes in a hash, by case-folded key, at which
 * position each value stands. Reads and changes first find the section through IndexOf, then the
 * line through LineOf, and work on that line's own text. A removed line leaves an empty slot
 * behind, so the noted positions stay right. ToString joins what is left.
 */
#include "base/ini_text.h"

#include <algorithm>

namespace {

// Only these count as blanks: an ideographic space is part of a value.
QStringView Trimmed(QStringView text)
{
    const auto isBlank = [](QChar c) { return c <= ' '; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QString Folded(QStringView name)
{
    return Trimmed(name).toString().toCaseFolded();
}

// What a reader makes of the text after the equals sign: it drops the blanks around it, then one pair of quotes.
QStringView Unquoted(QStringView value)
{
    value = Trimmed(value);
    // The size check keeps a lone quote as a value of its own, since it would otherwise match
    // itself as both ends.
    const bool quoted =
        value.size() > 1 && value.front() == value.back() && QStringView(u"\"'").contains(value.front());
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

}  // namespace

IniText::IniText(QStringView text) : m_sections(1)
{
    // Editors end lines in CR LF, LF or CR alone.
    while (!text.isEmpty()) {
        const auto end = std::ranges::find_if(text, [](QChar c) { return c == '\n' || c == '\r'; });
        const qsizetype length = end - text.begin();
        AddLine(text.first(length));
        const bool crlf = text.sliced(length).startsWith(u"\r\n");
        // The last line may have no break after it, so the step is capped at what is left. A break
        // at the very end adds no empty line.
        text = text.sliced(std::min(text.size(), length + (crlf ? 2 : 1)));
    }
}

void IniText::AddLine(QStringView line)
{
    const QStringView content = Trimmed(line);
    const qsizetype equals = content.indexOf('=');
    // Headings are tested first, so "[a=b]" opens a section and is no value. Without a closing
    // bracket, the rest of the line is the name.
    if (content.startsWith('[')) {
        const qsizetype end = content.indexOf(']');
        m_sections.push_back({Folded(content.mid(1, end < 0 ? -1 : end - 1))});
    } else if (equals > 0 && !content.startsWith(';')) {
        // The size is taken before the line is appended below, so it is that line's own position.
        m_sections.back().values.insert(Folded(content.first(equals)), m_sections.back().lines.size());
    }
    m_sections.back().lines.push_back(line.toString());
}

qsizetype IniText::IndexOf(const QString& section) const
{
    // The search skips the first section, whose empty name would otherwise answer for a heading
    // "[]".
    const auto found = std::ranges::find(m_sections.begin() + 1, m_sections.end(), Folded(section), &Section::name);
    return found == m_sections.end() ? -1 : found - m_sections.begin();
}

std::optional<std::size_t> IniText::Section::LineOf(const QString& key) const
{
    const QList<std::size_t> found = values.values(Folded(key));
    return found.isEmpty() ? std::nullopt : std::optional(std::ranges::min(found));
}

std::optional<QString> IniText::Get(const QString& section, const QString& key) const
{
    const qsizetype index = IndexOf(section);
    const auto lineNumber = index < 0 ? std::nullopt : m_sections[index].LineOf(key);
    if (!lineNumber)
        return std::nullopt;
    const QStringView line = *m_sections[index].lines[*lineNumber];
    return Unquoted(line.sliced(line.indexOf('=') + 1)).toString();
}

void IniText::Set(const QString& section, const QString& key, const QString& value)
{
    // Nor can it carry another control character, which would make the file look like no text.
    QString text = value;
    std::ranges::replace_if(
        text, [](QChar c) { return c < ' ' && c != '\t'; }, QChar(' '));
    // A text that reading would alter gets a further pair of quotes: "a" with its quotes is stored
    // as ""a"" and comes back whole.
    if (Unquoted(text) != text)
        text = '"' + text + '"';

    if (IndexOf(section) < 0)
        m_sections.push_back({Folded(section), {'[' + section + ']'}});
    Section& target = m_sections[IndexOf(section)];
    if (const auto lineNumber = target.LineOf(key)) {
        QString& line = *target.lines[*lineNumber];
        line = line.first(line.indexOf('=') + 1) + text;
        return;
    }

    // Empty lines at the end part this section from the next one, so they stay there.
    while (!target.lines.back())
        target.lines.pop_back();
    // Only blank lines, which no key points to, move down here, so the positions in the hash stay
    // valid. The heading ends both loops at the latest.
    auto place = target.lines.end();
    while (place[-1] && Trimmed(*place[-1]).isEmpty())
        --place;
    target.values.insert(Folded(key), place - target.lines.begin());
    target.lines.insert(place, key + '=' + text);
}

void IniText::Remove(const QString& section, const QString& key)
{
    const qsizetype index = IndexOf(section);
    if (index < 0)
        return;
    Section& target = m_sections[index];
    // Every line with the key goes, or a later duplicate would come into force.
    for (const std::size_t lineNumber : target.values.values(Folded(key)))
        target.lines[lineNumber].reset();
    target.values.remove(Folded(key));
}

void IniText::RemoveSection(const QString& section)
{
    // Sections of the same name may follow, and the next would surface if only the first went.
    for (qsizetype index = IndexOf(section); index >= 0; index = IndexOf(section))
        m_sections.erase(m_sections.begin() + index);
}

QString IniText::ToString() const
{
    QString text;
    for (const Section& section : m_sections) {
        for (const auto& line : section.lines) {
            if (line)
                text += *line + "\r\n";
        }
    }
    return text;
}
