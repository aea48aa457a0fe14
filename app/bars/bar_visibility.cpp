/*
 * Turns the list of shown and hidden bars into numbered profile sections and back. The writer and
 * the reader build section names with the same two helpers, so they agree on the layout: the
 * summary section holds a count, and the sections 0 to count - 1 hold one bar each. For a prefix
 * "P" and two bars these are P-Summary, P-Bar0 and P-Bar1.
 */
#include "app/bars/bar_visibility.h"

#include "base/profile.h"

namespace {

constexpr int kMostBars = 64;

QString SummarySection(const QString& prefix)
{
    return prefix + "-Summary";
}

QString BarSection(const QString& prefix, int index)
{
    return prefix + "-Bar" + QString::number(index);
}

}  // namespace

std::vector<BarVisibility> ReadBarVisibility(const Profile& profile, const QString& prefix)
{
    std::vector<BarVisibility> bars;
    // A missing count reads as 0 and a negative one fails the loop test, so both give an empty
    // list; a stored 1000 is cut to 64.
    const int count = std::min(profile.GetInt(SummarySection(prefix), "Bars", 0), kMostBars);
    for (int i = 0; i < count; ++i) {
        const QString section = BarSection(prefix, i);
        // A bar without a stored "Visible" counts as shown.
        bars.push_back({BandId(profile.GetInt(section, "BarID", 0)), profile.GetInt(section, "Visible", 1) != 0});
    }
    return bars;
}

void WriteBarVisibility(Profile& profile, const QString& prefix, const std::vector<BarVisibility>& bars)
{
    profile.WriteInt(SummarySection(prefix), "Bars", qint32(bars.size()));
    for (int i = 0; i < std::ssize(bars); ++i) {
        const QString section = BarSection(prefix, i);
        profile.WriteInt(section, "BarID", qint32(bars[i].id));
        profile.WriteInt(section, "Visible", bars[i].visible);
    }
}

void DeleteOlderBarStates(Profile& profile)
{
    for (const char* section : {"ToolBarState(Ver1.1)\\BrowserControl", "ToolBarState(Ver1.1)\\ViewStyle",
                                "ToolBarState(Ver1.1)", "ReBarState(Ver1.1)", "ReBarState(Ver1.2)"})
        profile.DeleteSection(section);

    const QString prefix = "ToolBarState(Ver1.2)";
    constexpr int kBarsOfThatVersion = 9;
    for (int i = 0; i < kBarsOfThatVersion; ++i)
        profile.DeleteSection(BarSection(prefix, i));
    profile.DeleteSection(SummarySection(prefix));
}
