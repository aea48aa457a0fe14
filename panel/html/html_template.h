// Reads the template files of the HTML generator. Their text stays in bytes, since it is copied into the page as it is.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <variant>

// A section that a template may give anew for each of the first depths below the root.
class DepthSection {
public:
    static constexpr int kMaxDepth = 9;

    // Depth 0 stands for the plain section, which serves every depth that has none of its own.
    void Set(int depth, QByteArray text) { m_texts.at(depth) = std::move(text); }
    QByteArray At(int depth) const;

private:
    std::array<std::optional<QByteArray>, kMaxDepth + 1> m_texts;
};

struct HtmlTemplate {
    QByteArray pageHeader;
    DepthSection groupHeader;
    DepthSection link;
    DepthSection groupFooter;
    QByteArray pageFooter;
};

struct MissingMarker {
    QString text;
};

// How much of a file decides whether it is a template.
inline constexpr qsizetype kTemplateHeadSize = 1000;

// The name under which the file is listed; nothing when it is no template.
std::optional<QString> TemplateName(const QByteArray& file);

// The sections, with "\n" as their line end, or the first marker that is needed but missing.
std::variant<HtmlTemplate, MissingMarker> ReadTemplate(const QByteArray& file);
