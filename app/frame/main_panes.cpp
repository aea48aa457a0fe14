/*
 * Nests two splitters, the list over the tabs and the side panel beside both, and shows in them
 * what the view mode asks for. The mode is kept in the document's settings, not here: SetViewMode
 * writes it there, and the commands read it back through Mode() for their checked states. Each
 * pane also hands its command map to the active view, which in turn says where the focus goes when
 * panes come and go. Splitter sizes are read once on construction and written by SaveSizes.
 */
#include "app/frame/main_panes.h"

#include "app/frame/active_view.h"
#include "app/frame/pane_splitter.h"
#include "base/profile.h"
#include "store/document.h"

#include <QVBoxLayout>

namespace {

struct SplitterSetting {
    const char* key;
    int fallback;
};

const QString kSplitterSection = QStringLiteral("Splitter");
constexpr SplitterSetting kPanelWidth{"splitter", 150};
constexpr SplitterSetting kListHeight{"rightsplitter", 100};

constexpr std::pair<Command, ViewMode> kModeCommands[] = {
    {Command::EditMode, ViewMode::Edit},
    {Command::PreviewMode, ViewMode::Preview},
    {Command::SurfingMode, ViewMode::Surfing},
    {Command::NormalMode, ViewMode::Normal},
};

int ReadSize(const CQuilDoc& document, SplitterSetting setting)
{
    return document.GetServices().profile.GetInt(kSplitterSection, setting.key, setting.fallback);
}

}  // namespace

// The initialisers depend on each other in the order of the member declarations: the panes come
// before the splitters that take them, and m_right before m_outer, which holds it.
MainPanes::MainPanes(CQuilDoc& document, CHtmlOccManager& engine, const CItemImageList& icons, ActiveView& activeView)
    : m_document(document), m_activeView(activeView), m_tabHost(new CHtmlFormView(engine, document)),
      m_sidePanel(new SidePanel(document, icons, [this] { return m_tabHost->GetActiveHtmlView(); })),
      m_list(new CQuilListView(document, icons)),
      m_right(new CPaneSplitterWnd(Qt::Vertical, m_list, m_tabHost, ReadSize(document, kListHeight))),
      m_outer(new CPaneSplitterWnd(Qt::Horizontal, m_sidePanel, m_right, ReadSize(document, kPanelWidth)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_outer);

    // Looked up at each call, because the page in front changes with the tabs; null while there is
    // no page.
    const auto pageCommands = [this] {
        const CQuilHtmlView* page = m_tabHost->GetActiveHtmlView();
        return page ? &page->Commands() : nullptr;
    };
    activeView.Add({m_tabHost, pageCommands, AcceleratorTable::Page});
    activeView.Add({m_sidePanel, [this] { return &m_sidePanel->Commands(); }, AcceleratorTable::Full});
    activeView.Add({m_list, [this] { return &m_list->Commands(); }, AcceleratorTable::Full});
    // Focus given to the tab host goes on to the page that has just become active.
    connect(&m_tabHost->GetTabCtrl(), &CBrowserTabCtrl::ActiveViewChanged, m_tabHost, &QWidget::setFocusProxy);
    // Beside the page, as the history command shows it.
    connect(m_sidePanel, &SidePanel::ShowRequested, this, [this] {
        if (!PanesOf(Mode()).sidePanel)
            SetViewMode(ViewMode::Surfing);
    });
    document.AttachTabHost(m_tabHost);

    AddCommands();
}

MainPanes::~MainPanes()
{
    // The document outlives the panes, and the tab host is deleted after this body, by the QWidget
    // base. Detaching here keeps the document from holding a dangling pointer.
    m_document.AttachTabHost(nullptr);
}

void MainPanes::AddCommands()
{
    for (const auto& [command, mode] : kModeCommands) {
        // Only these four commands go through the chooser. Preview chosen in Normal remembers
        // Normal, and Preview chosen again returns to it; the panel commands leave the remembered
        // mode alone.
        m_commands.Add(command, [this, mode = mode] { SetViewMode(m_chooser.Choose(Mode(), mode)); })
            .CheckedWhen([this, mode = mode] { return Mode() == mode; });
    }
    m_commands.Add(Command::FavoritesPanel, [this] { SetViewMode(ModeAfterPanelToggle(Mode())); }).CheckedWhen([this] {
        return PanesOf(Mode()).sidePanel;
    });
    m_commands.Add(Command::HistoryPanel, [this] { ToggleHistoryPanel(); });
    m_commands.Add(Command::NextPane, [this] { ActivateNextPane(1); });
    m_commands.Add(Command::PreviousPane, [this] { ActivateNextPane(-1); });
}

ViewMode MainPanes::Mode() const
{
    return m_document.Settings().viewMode;
}

void MainPanes::SetViewMode(ViewMode mode)
{
    m_document.Settings().viewMode = mode;
    // Asked first, because hiding a pane passes its focus on to whatever comes next.
    QWidget* active = m_activeView.Widget();
    const VisiblePanes panes = PanesOf(mode);
    // The right side always stays, since each mode shows the list or the tabs there.
    m_outer->ShowPanes(panes.sidePanel, true);
    m_right->ShowPanes(panes.list, panes.tabs);

    // Normal always moves the focus to the tabs; other modes do so only when the active pane was
    // put away. Edit hides the tabs, so the side panel takes their place.
    if (mode == ViewMode::Normal || active->isHidden())
        m_activeView.Activate(panes.tabs ? static_cast<QWidget*>(m_tabHost) : m_sidePanel);
}

void MainPanes::ToggleHistoryPanel()
{
    if (PanesOf(Mode()).sidePanel && m_sidePanel->CurrentPage() == PanelPage::History)
        return SetViewMode(ViewMode::Normal);
    // The page is chosen before the panel is shown, so a hidden panel comes up with the history
    // already in it.
    m_sidePanel->SelectPage(PanelPage::History);
    SetViewMode(ViewMode::Surfing);
}

void MainPanes::ActivateNextPane(int step)
{
    QWidgetList panes{m_sidePanel, m_list, m_tabHost};
    panes.removeIf([](const QWidget* pane) { return pane->isHidden(); });
    const qsizetype current = panes.indexOf(m_activeView.Widget());
    // Adding the size keeps the index from going negative: with three panes, one step back from 0
    // gives (0 - 1 + 3) % 3 = 2. An active widget that is not among the visible panes leads to the
    // first one.
    m_activeView.Activate(panes[current < 0 ? 0 : (current + step + panes.size()) % panes.size()]);
}

void MainPanes::SaveSizes() const
{
    Profile& profile = m_document.GetServices().profile;
    // FirstSize is the size the user chose, so a hidden or squeezed pane is saved at its full
    // size.
    profile.WriteInt(kSplitterSection, kPanelWidth.key, m_outer->FirstSize());
    profile.WriteInt(kSplitterSection, kListHeight.key, m_right->FirstSize());
    m_list->SaveColumnWidths();
}
