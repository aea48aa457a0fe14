/*
 * Arranges bars in rows of bands that the user can move, size and hide. A change of the bands ends
 * in Arrange, which takes a whole list, measures it, lets PlaceBands fit it to the width, stores
 * it in m_bands and then moves the widgets. What is fixed about a bar stays in m_contents, while
 * its band holds what changes; the id links the two. A drag computes each step from the bands as
 * they were when the button went down.
 */
#include "kit/sizable_rebar.h"

#include "base/profile.h"
#include "kit/bars/bar_painting.h"
#include "kit/menu_bar.h"
#include "kit/tool_bar_ex.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kStateKey = QStringLiteral("RebarStateInfo(Ver1.1)");

constexpr int kGripperWidth = 11;
constexpr int kLabelGap = 5;
constexpr int kSideMargin = 3;
constexpr int kBarMargin = 1;  // above and below a bar
constexpr int kLineWidth = 1;  // below each row
constexpr int kStripHeight = 2;

bool HasGripper(const BandInfo& info)
{
    return !info.style.testFlag(BandStyle::NoGripper);
}

int LabelOffset(const BandInfo& info)
{
    return HasGripper(info) ? kGripperWidth : kSideMargin;
}

}  // namespace

CSizableReBar::CSizableReBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves would arrive only with a button down, and the cursor could not
    // change over a gripper.
    setMouseTracking(true);
}

void CSizableReBar::AddBar(QWidget* bar, const BandInfo& info)
{
    bar->setParent(this);
    // Otherwise the bar would inherit the cursor of the gripper that the pointer has just crossed.
    bar->setCursor(Qt::ArrowCursor);
    // Has to precede Arrange, which looks up the content of each band. An id may be used once
    // only, since the search stops at the first match.
    m_contents.push_back({bar, info});
    BandState state{info.id, info.width, info.style};
    if (qobject_cast<CToolBarEx*>(bar) || qobject_cast<CMenuBar*>(bar))
        state.style |= BandStyle::UseChevron;
    m_bands.push_back({state});
    // A drag under way holds a list without the new band, and its next step would put that list
    // back.
    m_drag.reset();
    Arrange(m_bands);
}

void CSizableReBar::ShowBand(BandId id, bool show)
{
    Bands bands = m_bands;
    for (Band& band : bands) {
        if (band.state.id == id)
            band.state.style.setFlag(BandStyle::Hidden, !show);
    }
    // The list held by a drag still has the old visibility and would undo this change.
    m_drag.reset();
    Arrange(std::move(bands));
}

bool CSizableReBar::IsBandVisible(BandId id) const
{
    const Band* band = FindBand(id);
    return band && band->IsVisible();
}

QRect CSizableReBar::BandRect(BandId id) const
{
    return IsBandVisible(id) ? FindBand(id)->rect : QRect();
}

void CSizableReBar::SetBandBackground(const QPixmap& background)
{
    m_background = background;
    update();
}

void CSizableReBar::EnableSizingStrip(bool enable)
{
    m_stripHeight = enable ? kStripHeight : 0;
    // The strip is part of the fixed height, which Arrange sets.
    Arrange(m_bands);
}

void CSizableReBar::EnableContextMenu(bool listBands, bool childItems)
{
    m_listBands = listBands;
    m_childItems = childItems;
}

void CSizableReBar::LoadState(const Profile& profile, const QString& section)
{
    // The stored states are applied to the present bands, so the bars have to be added before the
    // state is loaded.
    Bands bands = RestoreBands(m_bands, ReadBandStates(profile.GetString(section, kStateKey).Shown()));
    // The user would have no way to bring such a band back.
    for (Band& band : bands) {
        if (ContentOf(band).info.alwaysShown)
            band.state.style.setFlag(BandStyle::Hidden, false);
    }
    Arrange(std::move(bands));
}

void CSizableReBar::SaveState(Profile& profile, const QString& section) const
{
    // The states are written in the order of m_bands, so the order of the bands is kept as well.
    std::vector<BandState> states;
    for (const Band& band : m_bands)
        states.push_back(band.state);
    profile.WriteString(section, kStateKey, WriteBandStates(states));
}

bool CSizableReBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    // The rebar has no QLayout. When a bar calls updateGeometry, as CMenuBar does for a new menu,
    // Qt sends this event to the parent instead.
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
        Arrange(m_bands);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CSizableReBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawTiledPixmap(rect(), m_background);
    for (const Band& band : m_bands) {
        if (band.IsVisible())
            PaintBand(painter, band);
    }
    painter.fillRect(SizingStrip(), palette().midlight());
}

void CSizableReBar::PaintBand(QPainter& painter, const Band& band) const
{
    const BandInfo& info = ContentOf(band).info;
    // The last pixel row of a band belongs to the divider: in a band 30 high, gripper and label
    // get 29 and the line the rest.
    const QRect inside = band.rect.adjusted(0, 0, 0, -kLineWidth);
    DrawDivider(painter, band.rect.adjusted(0, inside.height(), 0, 0), Qt::Horizontal, palette());
    if (HasGripper(info))
        DrawGripper(painter, QRect(inside.topLeft(), QSize(kGripperWidth, inside.height())), palette());
    painter.drawText(inside.adjusted(LabelOffset(info), 0, 0, 0), Qt::AlignVCenter, info.label);
}

void CSizableReBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag copies the band and the whole list, because Arrange replaces m_bands at each step
    // and the pointer would not outlast that. A drag of the strip has no band, by which
    // mouseMoveEvent tells the two apart.
    if (const Band* band = HandleAt(event->pos()))
        m_drag = Drag{m_bands, event->pos(), *band};
    else if (SizingStrip().contains(event->pos()))
        m_drag = Drag{m_bands, event->pos()};
}

void CSizableReBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    // The release may have gone elsewhere, so a move without the button ends the drag too.
    if (!event->buttons().testFlag(Qt::LeftButton))
        m_drag.reset();
    if (!m_drag) {
        const bool onStrip = SizingStrip().contains(point);
        setCursor(onStrip ? Qt::SizeVerCursor : HandleAt(point) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }

    const QPoint moved = point - m_drag->start;
    // Once the distance is reached the flag stays set, so the pointer can come back close to its
    // start and the bands still follow.
    m_drag->moved |= moved.manhattanLength() >= QApplication::startDragDistance();
    if (!m_drag->moved)
        return;
    // A band with its left edge at 100, pressed at 104, is asked to go to 130 when the pointer is
    // at 134, so it keeps its place under the pointer. Since each step starts from the bands at
    // the press, rounding does not add up and moving back undoes the drag. The strip instead asks
    // for the height at the press plus the way moved.
    if (const std::optional<Band>& band = m_drag->band)
        Arrange(DragBand(m_drag->bands, band->state.id, {band->rect.left() + moved.x(), point.y()}));
    else
        Arrange(FitBandsToHeight(m_drag->bands, width(), HeightOf(m_drag->bands) + moved.y()));
}

void CSizableReBar::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.reset();
}

void CSizableReBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const Band* band = HandleAt(event->pos()); band && event->button() == Qt::LeftButton)
        Arrange(ToggleBandWidth(m_bands, band->state.id));
}

void CSizableReBar::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_listBands)
        AddBandEntries(*menu);
    // Only a click on the band of a tool bar adds that bar's own entries, below the list of bands
    // if there is one.
    const Band* band = m_childItems ? BandAt(event->pos()) : nullptr;
    if (auto* toolBar = band ? qobject_cast<CToolBarEx*>(ContentOf(*band).bar) : nullptr) {
        if (!menu->isEmpty())
            menu->addSeparator();
        toolBar->OnAddContextMenuItems(*menu);
    }
    // A menu that is never shown never closes, so the attribute would not delete it.
    if (menu->isEmpty())
        delete menu;
    else
        menu->exec(event->globalPos());
}

void CSizableReBar::AddBandEntries(QMenu& menu)
{
    for (const auto& [bar, info] : m_contents) {
        if (info.menuText.isEmpty())
            continue;
        // The action passes on its new check mark, which is the visibility the user wants.
        QAction* entry = menu.addAction(info.menuText, this, [this, id = info.id](bool show) { ShowBand(id, show); });
        entry->setCheckable(true);
        entry->setChecked(IsBandVisible(info.id));
        // A band that must stay is listed with its check mark but cannot be switched.
        entry->setEnabled(!info.alwaysShown);
    }
}

const CSizableReBar::Content& CSizableReBar::ContentOf(const Band& band) const
{
    // The result is used as it is, so each id in a list of bands must have come in through AddBar.
    return *std::ranges::find(m_contents, band.state.id, [](const Content& content) { return content.info.id; });
}

// The pointer leads into m_bands and is good only until the next Arrange.
const Band* CSizableReBar::FindBand(BandId id) const
{
    const auto found = std::ranges::find(m_bands, id, [](const Band& band) { return band.state.id; });
    return found == m_bands.end() ? nullptr : &*found;
}

const Band* CSizableReBar::BandAt(QPoint point) const
{
    const auto isHit = [point](const Band& band) { return band.IsVisible() && band.rect.contains(point); };
    const auto found = std::ranges::find_if(m_bands, isHit);
    return found == m_bands.end() ? nullptr : &*found;
}

const Band* CSizableReBar::HandleAt(QPoint point) const
{
    const Band* band = BandAt(point);
    if (!band)
        return nullptr;
    const BandInfo& info = ContentOf(*band).info;
    // Gripper and label together form the handle. With a label 40 pixels wide it covers 11 + 40 +
    // 5 = 56 pixels from the left edge. A band without a gripper has no handle, label or not.
    return HasGripper(info) && point.x() < band->rect.left() + HeaderWidth(info) ? band : nullptr;
}

int CSizableReBar::HeaderWidth(const BandInfo& info) const
{
    return LabelOffset(info) + (info.label.isEmpty() ? 0 : fontMetrics().horizontalAdvance(info.label) + kLabelGap);
}

QRect CSizableReBar::SizingStrip() const
{
    // Lies right below the last row. While the strip is off its height is 0, and such a rectangle
    // contains no point.
    return {0, HeightOf(m_bands), width(), m_stripHeight};
}

void CSizableReBar::Measure(Band& band) const
{
    const auto& [bar, info] = ContentOf(band);
    // The least size is the largest of three demands, and the natural size never falls below it.
    // With a gripper, no label, a least width of 60 and a natural size of 200 by 24, the band gets
    // 74, 214 and a height of 27.
    const QSize least = bar->minimumSizeHint().expandedTo(bar->minimumSize()).expandedTo({info.minimumBarWidth, 0});
    const QSize natural = bar->sizeHint().expandedTo(least);
    const int frame = HeaderWidth(info) + kSideMargin;
    band.leastWidth = frame + least.width();
    band.naturalWidth = frame + natural.width();
    band.height = natural.height() + 2 * kBarMargin + kLineWidth;
}

void CSizableReBar::Arrange(Bands bands)
{
    // Measured anew each time, since size hints and the font may have changed since the last call.
    for (Band& band : bands)
        Measure(band);
    // Showing a bar may arrange the bands again, so the loop keeps a list of its own.
    m_bands = bands = PlaceBands(std::move(bands), width());

    for (const Band& band : bands) {
        const auto& [bar, info] = ContentOf(band);
        if (band.IsVisible()) {
            // Centres the bar when its row is taller than it needs: in a row of 35, a band of 27
            // gets a margin of 1 + 4 = 5, and its bar is 24 high.
            const int margin = kBarMargin + (band.rect.height() - band.height) / 2;
            QRect area = band.rect.adjusted(HeaderWidth(info), margin, -kSideMargin, 0);
            area.setHeight(band.height - 2 * kBarMargin - kLineWidth);
            bar->setGeometry(area);
        }
        // Follows the geometry, so that a bar coming into view appears in its place at once.
        bar->setVisible(band.IsVisible());
    }
    // Reads m_bands and not the loop's list, since an inner call may have stored newer bands by
    // now.
    setFixedHeight(HeightOf(m_bands) + m_stripHeight);
    update();
}
