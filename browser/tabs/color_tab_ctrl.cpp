/*
 * Holds the tab items, measures and paints them, and turns points into tab indexes. A change that
 * affects sizes does not lay out anything itself: it emits LayoutChanged, and the owner answers
 * with Arrange, which fills m_layout, moves the strip and sets m_viewport and m_offset. Painting,
 * hit testing and tooltips read those three through GetItemRect, so they show the last arrangement
 * until Arrange runs again. Changes of colour, selection or hover need just a repaint.
 */
#include "browser/tabs/color_tab_ctrl.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int kStripMargin = 2;  // around all the tabs
constexpr int kTabGap = 1;       // on each side of a tab
constexpr int kTabPadding = 6;
constexpr int kIconGap = 3;
// These limits hold for widths taken from labels; a fixed width is used as given.
constexpr int kMinTabWidth = 40;
constexpr int kMaxTabWidth = 400;
constexpr int kMinTabHeight = 26;
constexpr int kScrollButtonWidth = 22;
constexpr int kMaxToolTipLine = 600;
constexpr qreal kCornerRadius = 4;
constexpr QMargins kStripMargins(kStripMargin, kStripMargin, kStripMargin, kStripMargin);

// A share of 0 gives the first colour and 1 the second: 0.35 of the way from 0.2 to 1.0 is 0.48.
// The result is opaque, whatever the alpha of the two.
QColor Blend(const QColor& from, const QColor& to, float share)
{
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

QLine EdgeTowardsViews(const QRect& strip, TabPlacement placement)
{
    if (placement == TabPlacement::Top)
        return {strip.bottomLeft(), strip.bottomRight()};
    return {strip.topLeft(), placement == TabPlacement::Right ? strip.bottomLeft() : strip.topRight()};
}

// Tooltips guess whether their text is markup, and titles come from pages.
QString PlainToolTip(const QString& text)
{
    const QFontMetrics metrics(QToolTip::font());
    QStringList lines = text.split(u'\n');
    // Shortened before it is escaped: the other way round, the width would count the escape
    // sequences and the cut could split one.
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, kMaxToolTipLine).toHtmlEscaped();
    // The paragraph makes the tooltip take the text as markup, which the escaping relies on, and
    // its style keeps the line breaks.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(lines.join(u'\n'));
}

}  // namespace

CColorTabCtrl::CColorTabCtrl(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive just while a button is held, and no tab would light up under
    // the mouse.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Does the least that the change needs: a new width asks for a new layout, a new look at the same
// width repaints one tab, and a new tooltip alone does neither. With a fixed width, a new text
// never causes a layout.
void CColorTabCtrl::SetItem(int index, TabItem item)
{
    TabItem& shown = m_items[index];
    const bool sameLook = item.text == shown.text && item.icon.cacheKey() == shown.icon.cacheKey();
    const bool sameWidth = sameLook || WantedWidth(item) == WantedWidth(shown);
    shown = std::move(item);
    if (!sameWidth)
        emit LayoutChanged();
    else if (!sameLook)
        update(GetItemRect(index));
}

void CColorTabCtrl::InsertItem(int index, TabItem item)
{
    m_items.insert(index, std::move(item));
    // Keeps the mark on the same tab: with tab 2 selected, an insertion at 1 makes it 3.
    if (m_selection >= index)
        ++m_selection;
    emit LayoutChanged();
}

void CColorTabCtrl::DeleteItem(int index)
{
    m_items.removeAt(index);
    // A selected tab that goes leaves no selection, and the owner has to set the next one.
    if (m_selection >= index)
        m_selection = m_selection == index ? -1 : m_selection - 1;
    emit LayoutChanged();
}

// The selection stays at its index and does not follow the items; the owner sets it if a selected
// tab has moved.
void CColorTabCtrl::SwapItems(int a, int b)
{
    m_items.swapItemsAt(a, b);
    emit LayoutChanged();
}

void CColorTabCtrl::SetSelection(int index)
{
    m_selection = index;
    ScrollIntoView(index);
    update();
}

void CColorTabCtrl::SetTextColors(const QColor& active, const QColor& inactive)
{
    m_active.text = active;
    m_inactive.text = inactive;
    update();
}

void CColorTabCtrl::SetBackColors(const QColor& active, const QColor& inactive)
{
    m_active.back = active;
    m_inactive.back = inactive;
    update();
}

void CColorTabCtrl::SetFonts(const QFont& active, const QFont& inactive)
{
    m_active.font = active;
    m_inactive.font = inactive;
    emit LayoutChanged();
}

void CColorTabCtrl::SetPlacement(TabPlacement placement)
{
    m_placement = placement;
    emit LayoutChanged();
}

void CColorTabCtrl::SetMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    emit LayoutChanged();
}

void CColorTabCtrl::SetFixedTabWidth(int width)
{
    m_fixedWidth = std::max(width, 0);
    emit LayoutChanged();
}

void CColorTabCtrl::SetIconSize(QSize size)
{
    m_iconSize = size;
    emit LayoutChanged();
}

void CColorTabCtrl::SetDropTarget(int index)
{
    if (std::exchange(m_dropTarget, index) != index)
        update();
}

void CColorTabCtrl::SetHot(int index)
{
    if (std::exchange(m_hot, index) != index)
        update();
}

// Sizes allow for both fonts, so that selecting a tab moves nothing.
int CColorTabCtrl::TabHeight() const
{
    const int text = std::max(QFontMetrics(FontOf(m_active)).height(), QFontMetrics(FontOf(m_inactive)).height());
    // A text height of 17 with an icon of 16 gives 17 + 6 + 2 = 25, which is raised to 26; a text
    // height of 22 gives 30.
    return std::max(kMinTabHeight, std::max(text, m_iconSize.height()) + kTabPadding + 2 * kTabGap);
}

int CColorTabCtrl::WantedWidth(const TabItem& item) const
{
    if (m_fixedWidth > 0)
        return m_fixedWidth;
    const auto advance = [&](const Look& look) { return QFontMetrics(FontOf(look)).horizontalAdvance(item.text) + 1; };
    const int icon = item.icon.isNull() ? 0 : m_iconSize.width() + kIconGap;
    // A text advance of 60 with a 16 pixel icon gives 61 + 19 + 14 = 94. LabelRect takes off the
    // same icon width and paddings, so a change here must be made there too, or labels that should
    // fit are cut.
    const int width = std::max(advance(m_active), advance(m_inactive)) + icon + 2 * (kTabPadding + kTabGap);
    return std::clamp(width, kMinTabWidth, kMaxTabWidth);
}

QRect CColorTabCtrl::Arrange(QSize room)
{
    // Asked before the layout and the viewport are replaced, since it is about what the user saw
    // until now.
    const bool selectionWasShown = m_viewport.intersects(GetItemRect(m_selection));
    TabLayoutRequest request{m_placement, m_multiLine, m_fixedWidth > 0, {}, TabHeight(), room.shrunkBy(kStripMargins)};
    for (const TabItem& item : std::as_const(m_items))
        request.widths.push_back(WantedWidth(item));
    m_layout = LayOutTabs(request);

    const int thickness = m_layout.thickness + 2 * kStripMargin;
    QRect place(QPoint(), room);
    if (m_placement == TabPlacement::Top)
        place.setHeight(thickness);
    else if (m_placement == TabPlacement::Right)
        place.setLeft(room.width() - thickness);
    else
        place.setTop(room.height() - thickness);
    // Must come before PlaceScrollButtons, which works from the widget's new rect.
    setGeometry(place);

    PlaceScrollButtons();
    // Brings the old offset within the new range, as the content may have shrunk or the room
    // grown.
    ScrollTo(m_offset);
    // A user who has scrolled away from the selected tab stays there when the strip is arranged
    // again.
    if (selectionWasShown || !isVisible())
        ScrollIntoView(m_selection);
    update();
    return place;
}

QRect CColorTabCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= int(m_layout.tabs.size()))
        return {};
    // Layout positions start at the viewport's corner and ignore scrolling. A tab at 100 with an
    // offset of 50 and a viewport starting at 2 is shown at 52.
    const QPoint scrolled = m_layout.scrolling == Qt::Horizontal ? QPoint(m_offset, 0) : QPoint(0, m_offset);
    return m_layout.tabs[index].translated(m_viewport.topLeft() - scrolled);
}

int CColorTabCtrl::HitTest(QPoint point) const
{
    if (!m_viewport.marginsAdded(kStripMargins).contains(point))
        return -1;
    // The margin belongs to the nearest tab, so that a tab at the edge of the screen is easy to hit.
    const QPoint inside(std::max(m_viewport.left(), std::min(point.x(), m_viewport.right())),
                        std::max(m_viewport.top(), std::min(point.y(), m_viewport.bottom())));
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemRect(i).contains(inside))
            return i;
    }
    return -1;
}

int CColorTabCtrl::Along(QSize size) const
{
    return m_layout.scrolling == Qt::Horizontal ? size.width() : size.height();
}

void CColorTabCtrl::PlaceScrollButtons()
{
    // Starts from the full strip each time, so buttons shown before do not count as lost room when
    // deciding whether the tabs overflow.
    m_viewport = rect().marginsRemoved(kStripMargins);
    const bool overflows = !m_items.isEmpty() && Along(m_layout.content) > Along(m_viewport.size());
    // The buttons are made at the first overflow, both together, and later just shown or hidden.
    // Testing one pointer therefore answers for both.
    if (overflows && !m_scrollBack) {
        m_scrollBack = MakeScrollButton(-1);
        m_scrollOn = MakeScrollButton(+1);
    }
    if (!m_scrollBack)
        return;
    m_scrollBack->setVisible(overflows);
    m_scrollOn->setVisible(overflows);
    if (!overflows)
        return;

    const bool horizontal = m_layout.scrolling == Qt::Horizontal;
    QRect buttons = m_viewport;
    if (horizontal) {
        // QRect's right edge is inclusive. A viewport from 2 to 301 gives the buttons 258 to 301,
        // 44 pixels for the two, and the tabs keep 2 to 255.
        buttons.setLeft(m_viewport.right() + 1 - 2 * kScrollButtonWidth);
        m_viewport.setRight(buttons.left() - 1 - kStripMargin);
    } else {
        buttons.setTop(m_viewport.bottom() + 1 - TabHeight());
        m_viewport.setBottom(buttons.top() - 1);
    }
    buttons.setWidth(buttons.width() / 2);
    m_scrollBack->setGeometry(buttons);
    m_scrollOn->setGeometry(buttons.translated(buttons.width(), 0));
    m_scrollBack->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    m_scrollOn->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
}

QToolButton* CColorTabCtrl::MakeScrollButton(int direction)
{
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setAutoRepeat(true);
    // A click on the button leaves the keyboard focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(direction < 0 ? QStringLiteral("前のタブを表示") : QStringLiteral("次のタブを表示"));
    connect(button, &QToolButton::clicked, this, [this, direction] {
        // Sideways, a step is the mean tab width, 120 for ten tabs over 1200 pixels; otherwise it
        // is one tab height. ScrollTo stops it at the ends.
        const int averageTab = m_layout.content.width() / std::max(GetItemCount(), 1);
        ScrollTo(m_offset + direction * (m_layout.scrolling == Qt::Horizontal ? averageTab : TabHeight()));
    });
    return button;
}

void CColorTabCtrl::ScrollTo(int offset)
{
    const int end = std::max(0, Along(m_layout.content) - Along(m_viewport.size()));
    m_offset = std::clamp(offset, 0, end);
    if (m_scrollBack) {
        m_scrollBack->setEnabled(m_offset > 0);
        m_scrollOn->setEnabled(m_offset < end);
    }
    update();
}

// Scrolls as little as possible. In a viewport of 300, a tab from 400 to 500 needs an offset of at
// least 200 and at most 400: from 0 it goes to 200, from 450 to 400, and 250 stays. For a tab
// longer than the viewport the start wins.
void CColorTabCtrl::ScrollIntoView(int index)
{
    if (index < 0 || index >= int(m_layout.tabs.size()))
        return;
    const QRect& tab = m_layout.tabs[index];
    const int start = Along({tab.x(), tab.y()});
    const int least = start + Along(tab.size()) - Along(m_viewport.size());
    ScrollTo(std::min(start, std::max(m_offset, least)));
}

QRect CColorTabCtrl::LabelRect(int index) const
{
    const int icon = m_items[index].icon.isNull() ? 0 : m_iconSize.width() + kIconGap;
    return GetItemRect(index).adjusted(kTabGap + kTabPadding + icon, 0, -kTabGap - kTabPadding, 0);
}

void CColorTabCtrl::DrawItem(QPainter& painter, int index) const
{
    const bool selected = index == m_selection;
    const Look& look = LookOf(index);
    const QColor text = look.text.value_or(palette().color(selected ? QPalette::Text : QPalette::ButtonText));
    QColor back = look.back.value_or(palette().color(selected ? QPalette::Base : QPalette::Button));
    if (index == m_hot && !selected)
        back = Blend(back, m_active.back.value_or(palette().color(QPalette::Base)), 0.35f);

    const QRect tab = GetItemRect(index);
    // The extra half pixel puts a one pixel outline on pixel centres, so that antialiasing does
    // not smear its straight sides.
    const qreal inset = kTabGap + 0.5;
    if (index == m_dropTarget)
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    else
        painter.setPen(Blend(back, palette().color(QPalette::WindowText), selected ? 0.42f : 0.13f));
    painter.setBrush(back);
    painter.drawRoundedRect(QRectF(tab).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);

    const TabItem& item = m_items[index];
    item.icon.paint(
        &painter,
        {QPoint(tab.left() + kTabGap + kTabPadding, tab.top() + (tab.height() - m_iconSize.height()) / 2), m_iconSize});

    const QRect label = LabelRect(index);
    painter.setFont(FontOf(look));
    painter.setPen(text);
    const QString shown = painter.fontMetrics().elidedText(item.text, Qt::ElideRight, label.width());
    // A shortened label starts at the left, as do labels in a strip on the right, where the tabs'
    // texts then line up.
    const bool centred = m_placement != TabPlacement::Right && shown == item.text;
    painter.drawText(label, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                     shown);
}

void CColorTabCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor window = palette().color(QPalette::Window);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.fillRect(rect(), Blend(window, ink, 0.05f));
    painter.setPen(Blend(window, ink, 0.2f));
    painter.drawLine(EdgeTowardsViews(rect(), m_placement));

    painter.setRenderHint(QPainter::Antialiasing);
    // Keeps tabs that are partly scrolled out from painting over the margin or behind the scroll
    // buttons.
    painter.setClipRect(m_viewport);
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemRect(i).intersects(event->rect()))
            DrawItem(painter, i);
    }
}

void CColorTabCtrl::ShowToolTip(const QHelpEvent& event)
{
    const int index = HitTest(event.pos());
    if (index < 0) {
        QToolTip::hideText();
        return;
    }
    const TabItem& item = m_items[index];
    const bool cut = QFontMetrics(FontOf(LookOf(index))).horizontalAdvance(item.text) > LabelRect(index).width();
    const QString text = item.toolTip.isEmpty() && cut ? item.text : item.toolTip;
    // An empty text hides the tooltip. It must skip PlainToolTip, whose paragraph would make it
    // non-empty.
    QToolTip::showText(event.globalPos(), text.isEmpty() ? text : PlainToolTip(text), this, GetItemRect(index));
}

bool CColorTabCtrl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        ShowToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    case QEvent::Leave:
        SetHot(-1);
        break;
    case QEvent::FontChange:
        // Looks without a font of their own use the widget's, so the measured sizes may no longer
        // fit.
        emit LayoutChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CColorTabCtrl::mousePressEvent(QMouseEvent* event)
{
    const int index = HitTest(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        emit TabPressed(index);
}

void CColorTabCtrl::mouseMoveEvent(QMouseEvent* event)
{
    SetHot(HitTest(event->position().toPoint()));
}
