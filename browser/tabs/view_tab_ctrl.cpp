/*
 * Keeps a tab strip and a list of views in step: the strip's item at an index belongs to the entry
 * of m_tabs at the same index. Inserting, removing and swapping change both and also correct
 * m_selected and m_previous, which are plain indexes. ShowSelectedView carries the selection to
 * the strip and to the screen. The strip's signals lead back to RecalcLayout, which measures the
 * room for the views, and to SelectTab.
 */
#include "browser/tabs/view_tab_ctrl.h"

#include <QWheelEvent>

namespace {

// Where the tab at `index` is after those at `a` and `b` have changed places.
int AfterSwap(int index, int a, int b)
{
    if (index == a)
        return b;
    return index == b ? a : index;
}

// Where the tab at `index` is after the one at `removed` has gone; -1 for that tab itself.
int AfterRemoval(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

}  // namespace

CViewTabCtrl::CViewTabCtrl(QWidget* parent) : QWidget(parent), m_strip(new CColorTabCtrl(this))
{
    connect(m_strip, &CColorTabCtrl::LayoutChanged, this, &CViewTabCtrl::RecalcLayout);
    connect(m_strip, &CColorTabCtrl::TabPressed, this, &CViewTabCtrl::SelectTab);
}

int CViewTabCtrl::AddView(QWidget* view, TabItem item, int index)
{
    Adopt(view);
    return InsertTab({view}, std::move(item), index);
}

int CViewTabCtrl::InsertTab(Tab tab, TabItem item, int index)
{
    if (!IsTab(index))
        index = GetTabCount();
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    // With a new tab at 1, a selection of 2 becomes 3, while -1 stays. The strip is told
    // afterwards, so that a layout signal sent meanwhile finds the right view.
    for (int* place : {&m_selected, &m_previous}) {
        if (*place >= index)
            ++*place;
    }
    m_strip->InsertItem(index, std::move(item));
    if (m_selected < 0) {
        m_selected = index;
        ShowSelectedView();
    }
    return index;
}

void CViewTabCtrl::Adopt(QWidget* view)
{
    view->setParent(this);
    // The explicit hide keeps Qt from showing the page along with its parent.
    view->hide();
    view->setGeometry(m_viewRect);
}

void CViewTabCtrl::RemoveTab(int index)
{
    if (!IsTab(index))
        return;
    QWidget* const view = m_tabs[index].view;
    const bool wasSelected = index == m_selected;
    // Asked before the erase, so the index, m_previous and the count still include the closing
    // tab. The answer is used as an index into the shortened list.
    m_selected = wasSelected ? TabAfterClose(m_closeActivation, index, m_previous, GetTabCount())
                             : AfterRemoval(m_selected, index);
    m_previous = AfterRemoval(m_previous, index);
    m_tabs.erase(m_tabs.begin() + index);
    m_strip->DeleteItem(index);

    if (wasSelected)
        ShowSelectedView();
    if (view) {
        view->hide();
        view->deleteLater();
    }
    if (wasSelected && m_selected >= 0)
        OnTabActivated();
}

int CViewTabCtrl::IndexOf(const QWidget* view) const
{
    const auto found = std::ranges::find(m_tabs, view, &Tab::view);
    // Null answers -1, even if a tab holds no view.
    return view && found != m_tabs.end() ? int(found - m_tabs.begin()) : -1;
}

QWidget* CViewTabCtrl::FindView(int index) const
{
    return IsTab(index) ? m_tabs[index].view : nullptr;
}

QWidget* CViewTabCtrl::GetView(int index)
{
    return FindView(index);
}

int CViewTabCtrl::SelectTab(int index)
{
    if (!IsTab(index))
        return -1;
    if (index == m_selected)
        return index;
    const int before = std::exchange(m_selected, index);
    m_previous = before;
    ShowSelectedView();
    if (QWidget* const view = FindView(before))
        view->hide();
    OnTabActivated();
    return before;
}

void CViewTabCtrl::ShowSelectedView()
{
    m_strip->SetSelection(m_selected);
    if (QWidget* const view = isVisible() ? GetActiveView() : FindView(m_selected)) {
        view->setGeometry(m_viewRect);
        view->show();
    }
}

void CViewTabCtrl::TurnWheel(const QWheelEvent& event)
{
    m_wheelDelta += event.angleDelta().y();
    // The whole sum picks the tab, and then the part short of a notch is kept: three turns of 50
    // make 150, of which 30 remain. The remainder keeps its sign, so -150 leaves -30.
    const int target = TabAfterWheel(m_wheelDelta, m_selected, GetTabCount());
    m_wheelDelta %= QWheelEvent::DefaultDeltasPerStep;
    SelectTab(target);
}

void CViewTabCtrl::SwapViews(int a, int b)
{
    if (!IsTab(a) || !IsTab(b))
        return;
    std::swap(m_tabs[a], m_tabs[b]);
    m_selected = AfterSwap(m_selected, a, b);
    m_previous = AfterSwap(m_previous, a, b);
    m_strip->SwapItems(a, b);
    m_strip->SetSelection(m_selected);
}

bool CViewTabCtrl::MoveRight(int index)
{
    if (!IsTab(index) || !IsTab(index + 1))
        return false;
    SwapViews(index, index + 1);
    return true;
}

bool CViewTabCtrl::MoveLeft(int index)
{
    // Moving the left neighbour right is the same swap. For index 0 that neighbour is -1, which
    // MoveRight refuses.
    return MoveRight(index - 1);
}

// Hidden views get their size when they are shown: resizing every page at each step of a window drag would be slow.
void CViewTabCtrl::RecalcLayout()
{
    // A strip region of 300 x 24 at the top of a 300 x 200 control leaves 300 x 176 from y = 24.
    m_viewRect = (QRegion(rect()) - m_strip->Arrange(size())).boundingRect();
    if (QWidget* const view = FindView(m_selected))
        view->setGeometry(m_viewRect);
}

void CViewTabCtrl::resizeEvent(QResizeEvent*)
{
    RecalcLayout();
}

void CViewTabCtrl::showEvent(QShowEvent*)
{
    ShowSelectedView();
}
