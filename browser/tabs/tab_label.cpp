/*
 * Composes a tab's text and picture from the status of its page, and the window's title from a
 * label. LabelOf picks the loading or the finished form and then corrects the text for a blank
 * page.
 */
#include "browser/tabs/tab_label.h"

#include "base/code_page.h"
#include "res/string_table.h"

namespace {

// The first row whose states are all set gives the picture of a finished page.
constexpr std::pair<TabStates, Picture> kStatePictures[] = {
    {TabState::Unseen, Picture::TabUnseen},
    {kBothLocks, Picture::TabBothLocked},
    {TabState::Locked, Picture::TabLocked},
    {TabState::ShiftLocked, Picture::TabShiftLocked},
};

TabLabel FinishedLabel(const TabStatus& status)
{
    // The order of the rows matters: 0x3 gives TabBothLocked because that row precedes the single
    // locks, and 0x7 gives TabUnseen.
    for (const auto& [states, picture] : kStatePictures) {
        if (status.states.testFlags(states))
            return {status.page.title, picture};
    }
    return {status.page.title, std::nullopt};
}

TabLabel LoadingLabel(const TabStatus& status)
{
    // At 45 this is " 45% ...". The title is joined on afterwards, so a percent sign in it is not
    // taken for a placeholder.
    const QString progress = QStringLiteral(" %1% ...").arg(status.progressPercent);
    if (status.readyState == ReadyState::Loading)
        return {"Loading" + progress, Picture::TabConnecting};
    return {status.reportedTitle + progress, Picture::TabLoading};
}

}  // namespace

TabLabel LabelOf(const TabStatus& status)
{
    const bool busy = status.readyState == ReadyState::Loading || status.readyState == ReadyState::Interactive;
    TabLabel label = busy ? LoadingLabel(status) : FinishedLabel(status);
    // Replaces the text and keeps the picture. A blank page that has finished loading keeps its
    // own title.
    if (status.page.url.isEmpty() || (busy && status.page.url == kBlankPage))
        label.text = kBlankPage;
    return label;
}

QString ShortenLabel(const QString& label, const CPropertyStore& settings)
{
    if (!settings.tabOptions.testFlag(TabOption::LimitLabel))
        return label;
    // A negative limit counts as 0. The dots come on top of the limit: at 5, "Weather" becomes
    // "Weath...".
    const QString start = cp932::Left(label, std::max(settings.tabLabelLimit, 0));
    return start.size() < label.size() ? start + "..." : label;
}

QString WindowTitleOf(const QString& label, bool offline)
{
    const QString title = label + " - " + Text(StringId::AppTitle);
    return offline ? title + " - [ " + Text(StringId::Offline) + " ]" : title;
}
