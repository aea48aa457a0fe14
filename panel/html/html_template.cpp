/*
 * Recognizes template files by their first bytes and cuts them into the sections that a page is
 * built from. TemplateName looks at the head alone and gives the name for a list; ReadTemplate
 * takes the whole file. SectionCutter keeps the text and the first marker sought in vain, so
 * ReadTemplate can cut all the sections in turn and ask once at the end whether something was
 * missing.
 */
#include "panel/html/html_template.h"

#include "base/code_page.h"

namespace {

constexpr QByteArrayView kSignature = "Knotwise Template File";
constexpr QByteArrayView kNameMarker = "NAME = \"";

constexpr std::pair<const char*, DepthSection HtmlTemplate::*> kItemSections[] = {
    {"GROUP HEADER", &HtmlTemplate::groupHeader},
    {"LINK", &HtmlTemplate::link},
    {"GROUP FOOTER", &HtmlTemplate::groupFooter},
};

// Cuts sections out of a template's text and remembers the first marker that it missed.
class SectionCutter {
public:
    explicit SectionCutter(QByteArray file) : m_text(std::move(file))
    {
        m_text.replace("\r\n", "\n");
        if (!m_text.endsWith('\n'))
            m_text += '\n';
    }

    bool Has(const QByteArray& name) const { return m_text.contains(Marker(name)); }

    QByteArray Cut(const QByteArray& name)
    {
        const qsizetype marker = Find(Marker(name), 0);
        if (marker < 0)
            return {};
        // The section starts on the line after its marker. The constructor made sure of a final
        // line end, so indexOf finds one.
        const qsizetype start = m_text.indexOf('\n', marker) + 1;
        const qsizetype end = Find(Marker(name + " END"), start);
        return end < 0 ? QByteArray() : m_text.sliced(start, end - start);
    }

    const std::optional<MissingMarker>& Missing() const { return m_missing; }

private:
    static QByteArray Marker(const QByteArray& name) { return "<!-- " + name + " -->"; }

    qsizetype Find(const QByteArray& marker, qsizetype from)
    {
        const qsizetype position = m_text.indexOf(marker, from);
        if (position < 0 && !m_missing)
            m_missing = MissingMarker{QString::fromLatin1(marker)};
        return position;
    }

    QByteArray m_text;
    std::optional<MissingMarker> m_missing;
};

}  // namespace

QByteArray DepthSection::At(int depth) const
{
    // A section that is set but empty counts as the depth's own and hides the plain one. The range
    // test comes first because at() throws beyond depth 9.
    const bool hasOwn = depth <= kMaxDepth && m_texts.at(depth);
    return m_texts[hasOwn ? depth : 0].value_or(QByteArray());
}

std::optional<QString> TemplateName(const QByteArray& file)
{
    QByteArray head = file.left(kTemplateHeadSize);
    head.truncate(qstrnlen(head.constData(), head.size()));

    const qsizetype marker = head.indexOf(kNameMarker);
    if (marker < 0 || !head.contains(kSignature))
        return std::nullopt;
    const qsizetype start = marker + kNameMarker.size();
    // Searching bytes works here, as the second byte of a character in code page 932 is never a
    // quotation mark.
    const qsizetype end = head.indexOf('"', start);
    if (end < 0)
        return std::nullopt;
    return cp932::Decode(head.sliced(start, end - start));
}

std::variant<HtmlTemplate, MissingMarker> ReadTemplate(const QByteArray& file)
{
    SectionCutter cutter(file);
    HtmlTemplate result;
    result.pageHeader = cutter.Cut("PAGE HEADER");
    for (const auto& [name, section] : kItemSections)
        (result.*section).Set(0, cutter.Cut(name));
    result.pageFooter = cutter.Cut("PAGE FOOTER");

    for (int depth = 1; depth <= DepthSection::kMaxDepth; ++depth) {
        for (const auto& [word, section] : kItemSections) {
            // For links at depth 2 the markers are thus named "LINK2" and "LINK2 END".
            const QByteArray name = word + QByteArray::number(depth);
            // These sections are optional, but Cut would record an absent one as missing, so Has
            // asks first. One that is opened and not ended still counts as missing.
            if (cutter.Has(name))
                (result.*section).Set(depth, cutter.Cut(name));
        }
    }

    if (cutter.Missing())
        return *cutter.Missing();
    return result;
}
