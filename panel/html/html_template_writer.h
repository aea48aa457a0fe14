// Writes a folder of the favorites as a web page, by filling the sections of a template with its items.
#pragma once

#include "panel/html/html_template.h"
#include "store/link_item.h"

class LinkTreeSnapshot;
class MessageBoxes;

// The page for the item `root`, in code page 932; what that lacks is written as character references. Titles and
// addresses come from web pages and are escaped. An address keeps its bytes, so that its link leads where the bookmark
// does, and a link without a title shows it. Comments are the user's own and may hold markup.
QByteArray RenderPage(const HtmlTemplate& sections, const LinkTreeSnapshot& tree, ItemId root);

class CHtmlTemplateWriter {
public:
    CHtmlTemplateWriter(const LinkTreeSnapshot& favorites, MessageBoxes& messages)
        : m_favorites(favorites), m_messages(messages)
    {
    }

    // A file that exists is replaced by the complete page or not at all. Faults of the template and errors while
    // writing are reported; an output file that cannot be created only gives false.
    bool Generate(const QString& templatePath, const QString& outputPath, ItemId root);

private:
    std::optional<HtmlTemplate> ParseTemplate(const QString& path);

    const LinkTreeSnapshot& m_favorites;
    MessageBoxes& m_messages;
};
