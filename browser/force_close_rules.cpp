#include "browser/force_close_rules.h"

#include "base/text_conv.h"
#include "browser/engine/page_types.h"

namespace {

bool MatchesAny(const QStringList& patterns, const QString& text)
{
    return std::ranges::any_of(patterns,
                               [&](const QString& pattern) { return CTextConv::MatchWildcard(pattern, text); });
}

bool IsPageAddress(const QString& url)
{
    return !url.isEmpty() && url != kBlankPage;
}

}  // namespace

ForceCloseRules::ForceCloseRules(const CPropertyStore& settings) : m_settings(settings) {}

bool ForceCloseRules::ClosesURL(const QString& url) const
{
    return m_settings.TestGeneral(General::UrlRules) && IsPageAddress(url) &&
           MatchesAny(m_settings.forceCloseURLs, url);
}

bool ForceCloseRules::ClosesTitle(const QString& title, const QString& url) const
{
    return m_settings.TestGeneral(General::TitleRules) && IsPageAddress(url) &&
           MatchesAny(m_settings.forceCloseTitles, title);
}
