/*
 * Builds the bars of the main window, puts them all on the frame's rebar except for the status
 * bar, and ties them to their commands. The constructor goes from bars to bands to commands and
 * loads the saved state last, because showing or placing a band needs the band to exist.
 * Visibility is changed in ShowBar and read in IsBarVisible, which hide from the rest that the
 * status bar has no band. Visibility and rebar layout are kept in the profile, the toolbars' own
 * state and the typed addresses in the registry.
 */
#include "app/bars/main_bars.h"

#include "app/bars/bar_visibility.h"
#include "app/bars/main_tool_bars.h"
#include "app/bars/typed_urls.h"
#include "app/frame/active_view.h"
#include "kit/frame_wnd_ex.h"
#include "kit/skin.h"
#include "panel/link_bar.h"
#include "res/string_table.h"
#include "store/document.h"

namespace {

// This is a prefix, giving ToolBarState-Summary, ToolBarState-Bar0 and so on below the version's
// key. The version in these names keeps them apart from the sections that DeleteOlderBarStates
// removes.
const QString kVisibilitySections = QStringLiteral("ToolBarState(Ver1.3)\\ToolBarState");
const QString kNavigationSection = QStringLiteral("ToolBarState(Ver1.3)\\BrowserControl");
const QString kViewModeSection = QStringLiteral("ToolBarState(Ver1.3)\\ViewStyle");
const QString kReBarSection = QStringLiteral("ReBarState(Ver1.3)");

constexpr int kViewModeBarWidth = 120;

// Besides the commands, this table decides which bars are saved and which saved ids are accepted.
// A bar left out could be neither toggled nor restored. Its order is the order of the saved
// sections: Status is Bar0, Navigation is Bar1.
constexpr std::pair<Bar, Command> kToggles[] = {
    {Bar::Status, Command::ToggleStatusBar},     {Bar::Navigation, Command::ToggleNavigationBar},
    {Bar::ViewMode, Command::ToggleViewModeBar}, {Bar::Address, Command::ToggleAddressBar},
    {Bar::Search, Command::ToggleSearchBar},     {Bar::Proxy, Command::ToggleProxyBar},
    {Bar::Link, Command::ToggleLinkBar},
};

BandInfo BandFor(Bar bar, StringId name, const QString& label = {})
{
    // The band's id is the number of the enum, such as 59397 for the address bar; ShowBar and
    // IsBarVisible find the band by it.
    return {.id = BandId(bar), .label = label, .menuText = Text(name)};
}

// Makes the band start a new row and take the width that the row has left.
BandInfo LeadingRow(BandInfo band)
{
    band.style |= BandStyle::Break;
    band.width = kRestOfRow;
    return band;
}

}  // namespace

// The bars are handed m_document, not the context's reference, so that member has to stay declared
// before them.
CMainBars::CMainBars(const Context& context)
    : m_frame(context.frame), m_document(context.document), m_navigation(new CNavigationToolBar(context.route)),
      m_viewModes(new CViewModeToolBar(context.route)),
      m_address(new AddressBar(m_document, context.route, context.tabHost)),
      m_search(new SearchBar(m_document, context.route, context.tabHost)),
      m_proxy(new ProxyBar(m_document, context.route)), m_links(new CLinkBar(m_document, context.icons, context.route)),
      m_status(new CQuilStatusBar(context.tabHost, context.route))
{
    for (CToolBarEx* toolBar : {m_navigation, m_viewModes}) {
        toolBar->SetAdjustable(true);
        toolBar->InitButtons();
    }
    m_links->InitButtons();
    connect(m_navigation, &CToolBarEx::DropDown, this, &CMainBars::DropDown);

    for (HistoryBox* box : {&m_address->Box(), &m_search->Box()})
        context.activeView.Add({box, [box] { return &box->Commands(); }, AcceleratorTable::Page});

    m_frame.setStatusBar(m_status);
    connect(&m_document, &CQuilDoc::StatusMessage, m_status, &CQuilStatusBar::ShowProgress);
    // The item's id is dropped, as the status bar shows only the text.
    connect(&m_document.Opener(), &ItemOpener::ProxyApplied, m_status,
            [this](ItemId, const QString& text) { m_status->SetProxyText(text); });

    AddBands();
    AddCommands();
    LoadState();
}

void CMainBars::AddBands()
{
    using enum StringId;
    BandInfo viewModes = BandFor(Bar::ViewMode, ViewModeBarName);
    viewModes.minimumBarWidth = kViewModeBarWidth;

    // The order of the calls is the default layout. Only Navigation and Address start a row, so
    // ViewMode follows Navigation in the first, and Search, Proxy and Link follow Address in the
    // second.
    CSizableReBar& rebar = m_frame.GetReBar();
    rebar.AddBar(m_navigation, LeadingRow(BandFor(Bar::Navigation, NavigationBarName)));
    rebar.AddBar(m_viewModes, viewModes);
    rebar.AddBar(m_address, LeadingRow(BandFor(Bar::Address, AddressBarName, Text(AddressBandLabel))));
    rebar.AddBar(m_search, BandFor(Bar::Search, SearchBarName, Text(SearchBandLabel)));
    rebar.AddBar(m_proxy, BandFor(Bar::Proxy, ProxyBarName, Text(ProxyBandLabel)));
    rebar.AddBar(m_links, BandFor(Bar::Link, LinkBarName, Text(LinkBandLabel)));
    // The proxy bar is hidden unless the saved state, which is loaded later, says otherwise.
    ShowBar(Bar::Proxy, false);

    rebar.EnableSizingStrip(m_document.Settings().TestGeneral(General::BrowserLikeFrame));
    rebar.SetBandBackground(QPixmap::fromImage(LoadSkinBackground(kSkinBackgroundFile.toString(), rebar.palette())));
}

void CMainBars::AddCommands()
{
    for (const auto& [bar, command] : kToggles) {
        // Each closure has its own copy of the bar. The state is looked up when the command runs,
        // so the toggle and the check mark agree even if the bar was switched by other means.
        m_commands.Add(command, [this, bar = bar] { ShowBar(bar, !IsBarVisible(bar)); }).CheckedWhen([this, bar = bar] {
            return IsBarVisible(bar);
        });
    }
    // The buttons and lists of the dialog bars post these three commands.
    m_commands.Add(Command::Go, [this] { m_address->Go(); });
    m_commands.Add(Command::Search, [this] { m_search->OnSearch(); });
    m_commands.Add(Command::ProxyBox, [this] { m_proxy->ApplyChosenProxy(); });
    m_commands.Add(Command::FocusAddress, [this] { BeginEditing(Bar::Address, m_address->Box()); });
    m_commands.Add(Command::FocusSearch, [this] { BeginEditing(Bar::Search, m_search->Box()); });
    // Nobody carries this one out: its button only drops a menu down.
    m_commands.AddState(Command::TextSizeMenu).EnabledWhen([] { return true; });
}

const CommandMap& CMainBars::LinkBarCommands() const
{
    return m_links->Commands();
}

bool CMainBars::IsBarVisible(Bar bar) const
{
    // isVisibleTo tells whether the status bar would show if the frame did. Plain isVisible would
    // be false whenever the frame itself is hidden, and SaveState would then store the bar as
    // switched off.
    return bar == Bar::Status ? m_status->isVisibleTo(&m_frame) : m_frame.GetReBar().IsBandVisible(BandId(bar));
}

void CMainBars::ShowBar(Bar bar, bool show)
{
    if (bar == Bar::Status)
        m_status->setVisible(show);
    else
        m_frame.GetReBar().ShowBand(BandId(bar), show);
}

void CMainBars::BeginEditing(Bar bar, HistoryBox& box)
{
    // A hidden bar is not brought up; the command then does nothing, rather than move the focus to
    // a box that cannot be seen.
    if (IsBarVisible(bar))
        box.BeginEditing();
}

void CMainBars::LoadState()
{
    const CQuilDoc::Services& services = m_document.GetServices();
    // Ids that are not in kToggles are skipped, among them the 0 that stands in for a missing
    // "BarID", so ShowBar is never asked for a band that was not added.
    for (const auto [id, visible] : ReadBarVisibility(services.profile, kVisibilitySections)) {
        if (std::ranges::count(kToggles, Bar(id), &std::pair<Bar, Command>::first))
            ShowBar(Bar(id), visible);
    }
    m_navigation->RestoreState(services.registry, kNavigationSection);
    m_viewModes->RestoreState(services.registry, kViewModeSection);
    m_frame.GetReBar().LoadState(services.profile, kReBarSection);
    // Only the address box gets its history back; that of the search box lasts as long as the
    // window.
    m_address->Box().SetHistory(ReadTypedUrls(services.registry));
}

void CMainBars::SaveState() const
{
    // All bars in the table are written, hidden ones too, since a bar without an entry would come
    // back in its default state.
    std::vector<BarVisibility> bars;
    for (const auto& [bar, command] : kToggles)
        bars.push_back({BandId(bar), IsBarVisible(bar)});

    const CQuilDoc::Services& services = m_document.GetServices();
    DeleteOlderBarStates(services.profile);
    WriteBarVisibility(services.profile, kVisibilitySections, bars);
    m_navigation->SaveState(services.registry, kNavigationSection);
    m_viewModes->SaveState(services.registry, kViewModeSection);
    m_frame.GetReBar().SaveState(services.profile, kReBarSection);
    WriteTypedUrls(services.registry, m_address->Box().History());
}
