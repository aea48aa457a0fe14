#include "panel/html/html_template_writer.h"

#include "base/code_page.h"
#include "base/files.h"
#include "base/message_boxes.h"
#include "store/link_tree.h"

#include <QSaveFile>

namespace {

enum class Source { Root, Current };
enum class Markup { Escaped, Kept };

// A link without a title shows its address, or there would be nothing to click.
QString Title(const LinkItem& item)
{
    return item.GetTitle().isEmpty() ? item.StoredURL().Shown() : item.GetTitle();
}

QString Comment(const LinkItem& item)
{
    return item.GetComment();
}

// Where the bookmark leads: a byte that reads as no character, or as one that is written with other bytes, is
// percent-encoded, as it is when the bookmark is opened. What it reads as would lead elsewhere.
QString Address(const LinkItem& item)
{
    return item.StoredURL().ForAddress();
}

struct Placeholder {
    QByteArrayView text;
    Source source;
    QString (*field)(const LinkItem& item);
    Markup markup;
};

// Replaced in this order, so a comment may use the placeholders that follow its own.
constexpr Placeholder kPlaceholders[] = {
    {"<!-- ROOT NAME -->", Source::Root, Title, Markup::Escaped},
    {"<!-- ROOT COMMENT -->", Source::Root, Comment, Markup::Kept},
    {"<!-- GROUP NAME -->", Source::Current, Title, Markup::Escaped},
    {"<!-- GROUP COMMENT -->", Source::Current, Comment, Markup::Kept},
    {"<!-- LINK NAME -->", Source::Current, Title, Markup::Escaped},
    {"<!-- LINK URL -->", Source::Current, Address, Markup::Escaped},
    {"<!-- LINK COMMENT -->", Source::Current, Comment, Markup::Kept},
};

QByteArray CharacterReference(char32_t character)
{
    return "&#" + QByteArray::number(quint32(character)) + ';';
}

QByteArray PageBytes(const QString& text, Markup markup)
{
    // A template may put an attribute in either kind of quotes.
    // Texts leave the store as they read, so a kept byte cannot join with the markup that follows it.
    return cp932::EncodeWith(markup == Markup::Escaped ? text.toHtmlEscaped().replace('\'', "&#39;") : text,
                             CharacterReference);
}

// Takes the items below the root in the order of the page.
class PageBuilder {
public:
    PageBuilder(const HtmlTemplate& sections, const LinkItem& root) : m_sections(sections), m_root(root)
    {
        WriteSection(m_sections.pageHeader, m_root);
    }

    void WriteItem(const LinkItem& item, int depth)
    {
        CloseFolders(depth);
        const bool folder = item.GetType() == ItemType::Folder;
        WriteSection((folder ? m_sections.groupHeader : m_sections.link).At(depth), item);
        if (folder)
            m_openFolders.push_back({&item, depth});
    }

    QByteArray Finish()
    {
        CloseFolders(1);
        WriteSection(m_sections.pageFooter, m_root);
        return std::move(m_page);
    }

private:
    struct OpenFolder {
        const LinkItem* item;
        int depth;
    };

    void CloseFolders(int fromDepth)
    {
        for (; !m_openFolders.empty() && m_openFolders.back().depth >= fromDepth; m_openFolders.pop_back())
            WriteSection(m_sections.groupFooter.At(m_openFolders.back().depth), *m_openFolders.back().item);
    }

    void WriteSection(QByteArray text, const LinkItem& current)
    {
        for (const auto& [placeholder, source, field, markup] : kPlaceholders) {
            if (text.contains(placeholder))
                text.replace(placeholder, PageBytes(field(source == Source::Root ? m_root : current), markup));
        }
        m_page += text;
    }

    const HtmlTemplate& m_sections;
    const LinkItem& m_root;
    std::vector<OpenFolder> m_openFolders;
    QByteArray m_page;
};

}  // namespace

QByteArray RenderPage(const HtmlTemplate& sections, const LinkTreeSnapshot& tree, ItemId root)
{
    LinkTreeItem rootItem;
    tree.GetItem(root, rootItem);
    PageBuilder builder(sections, rootItem);
    tree.ForEachInSubtree(root, [&builder](ItemId, const LinkItem& item, int depth) {
        if (depth > 0)
            builder.WriteItem(item, depth);
    });
    return builder.Finish();
}

bool CHtmlTemplateWriter::Generate(const QString& templatePath, const QString& outputPath, ItemId root)
{
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    const std::optional<HtmlTemplate> sections = ParseTemplate(templatePath);
    if (!sections)
        return false;

    const QByteArray page = RenderPage(*sections, m_favorites, root);
    // The commit alone would not tell of a failure to write the last buffered bytes.
    if (output.write(page) == page.size() && output.flush() && output.commit())
        return true;
    m_messages.Tell(StringId::WriteError, MessageIcon::Stop);
    return false;
}

std::optional<HtmlTemplate> CHtmlTemplateWriter::ParseTemplate(const QString& path)
{
    const std::optional<QByteArray> file = ReadWholeFile(path);
    if (!file) {
        m_messages.Tell(StringId::CannotOpenTemplate, MessageIcon::Stop);
        return std::nullopt;
    }
    auto result = ReadTemplate(*file);
    if (const auto* missing = std::get_if<MissingMarker>(&result)) {
        m_messages.Show({Text(StringId::TemplateSyntax).arg(missing->text), MessageIcon::Stop});
        return std::nullopt;
    }
    return std::get<HtmlTemplate>(std::move(result));
}
