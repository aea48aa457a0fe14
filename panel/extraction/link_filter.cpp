#include "panel/extraction/link_filter.h"

#include "base/text_conv.h"

bool MatchPatterns(QStringView patterns, QStringView text)
{
    QList<QStringView> pieces = patterns.split(';');
    if (pieces.constLast().isEmpty())
        pieces.removeLast();
    return std::ranges::any_of(pieces, [text](QStringView piece) { return CTextConv::MatchWildcard(piece, text); });
}

bool LinkFilter::Keeps(const PageLink& link) const
{
    return MatchPatterns(includeUrls, link.url) && !MatchPatterns(excludeUrls, link.url) &&
           MatchPatterns(includeTitles, link.title) && !MatchPatterns(excludeTitles, link.title);
}

QString PatternBelow(QString url)
{
    while (url.endsWith('/'))
        url.chop(1);
    return url + "/*";
}
