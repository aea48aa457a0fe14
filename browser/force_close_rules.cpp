#include "browser/force_close_rules.h"

#include "base/text_conv.h"
#include "browser/engine/page_types.h"

namespace {

// A pattern matches as it reads, as the list shows it: pages' titles and addresses are texts, not bytes.
bool MatchesAny(const QList<StoredText>& patterns, const QString& text)
{
    return std::ranges::any_of(
        patterns, [&](const StoredText& pattern) { return CTextConv::MatchWildcard(pattern.Shown(), text); });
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
