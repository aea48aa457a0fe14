/*
 * Lays out a row of command buttons from m_state and moves those that do not fit into a popup
 * behind a chevron. A change of text, icons, pictures or buttons ends in ReloadButtons, which
 * drops the widgets, measures new slots and calls Arrange; a resize or show calls Arrange alone.
 * The slots run parallel to the start of m_state.buttons, so m_fitting is an index into both
 * lists: what lies before it is on the bar, what lies after it belongs to the popup. Clicks go out
 * through the command route, whose StatesChanged comes back to UpdateStates.
 */
#include "kit/tool_bar_ex.h"

#include "base/registry_profile.h"
#include "kit/band_state.h"
#include "kit/bars/customize_dialog.h"
#include "kit/bars/tool_bar_popup.h"
#include "kit/bars/tool_button.h"
#include "kit/skin.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTextDocument>

namespace {

constexpr std::u16string_view kStateValue = u"ToolbarStateInfo(Ver1.1)";
constexpr int kSeparatorWidth = 9;
constexpr int kSeparatorInset = 5;

QRect OnScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

// A tooltip takes what looks like markup for markup, and a link's title may.
QString LiteralToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

}  // namespace

CToolBarEx::CToolBarEx(CommandRoute& route, QWidget* parent)
    : QWidget(parent), m_route(route), m_chevron(new ChevronButton(this))
{
    m_chevron->hide();
    connect(m_chevron, &ToolButton::DropDownRequested, this, &CToolBarEx::ShowChevronPopup);
    connect(&route, &CommandRoute::StatesChanged, this, &CToolBarEx::UpdateStates);
}

void CToolBarEx::SetBitmaps(ToolStrip strip, IconOption defaultOption)
{
    m_strip = strip;
    m_defaults.icons = defaultOption;
    SetIconOptions(defaultOption);
}

// Without m_strip, a later SetIconOptions just records the option and reloads, and these pictures
// stay.
void CToolBarEx::SetImageList(Images images, QSize size)
{
    m_strip.reset();
    m_images = std::move(images);
    m_imageSize = size;
    ReloadButtons();
}

void CToolBarEx::SetButtons(std::span<const TBBUTTONEX> table, TextOption defaultOption)
{
    m_table.assign(table.begin(), table.end());
    m_tableIndex.clear();
    m_defaults.buttons.clear();
    for (std::size_t index = 0; index < m_table.size(); ++index) {
        const TBBUTTONEX& button = m_table[index];
        // The first row with a command wins. Separators stay out of the index, and FindButton's
        // null for them is what tells MeasureButtons and ShowChevronPopup that an entry is no
        // button.
        if (button.style != ButtonStyle::Separator && !m_tableIndex.contains(button.command))
            m_tableIndex.insert(button.command, index);
        if (button.initiallyVisible)
            m_defaults.buttons.push_back(button.command);
    }
    m_state.text = m_defaults.text = defaultOption;
    SetShownButtons(m_defaults.buttons);
}

void CToolBarEx::SetTextOptions(TextOption option)
{
    m_state.text = option;
    ReloadButtons();
}

void CToolBarEx::SetIconOptions(IconOption option)
{
    m_state.icons = option;
    if (m_strip) {
        const ToolSize size = option == IconOption::Small ? ToolSize::Small : ToolSize::Large;
        // The bound SkinnedStrip is a copy owned by m_images, so the skin files are read here,
        // once per change of option, and not for each icon.
        m_images = std::bind_front(&SkinnedStrip::Icon, SkinnedStrip(*m_strip, size, DefaultSkinFiles(*m_strip, size)));
        m_imageSize = ToolImageSize(size);
    }
    ReloadButtons();
}

// Takes the list by value, so that passing ShownButtons() itself survives the clear() below.
// Separators may repeat, commands may not: with A in the table and X not, the list A, None, X, A,
// None becomes A, None, None.
void CToolBarEx::SetShownButtons(std::vector<Command> buttons)
{
    QSet<Command> seen;
    m_state.buttons.clear();
    for (const Command command : buttons) {
        if (command == Command::None || (FindButton(command) && !seen.contains(command)))
            m_state.buttons.push_back(command);
        seen << command;
    }
    ReloadButtons();
}

void CToolBarEx::Reset()
{
    ApplyState(m_defaults);
}

void CToolBarEx::RestoreState(const platform::Registry& registry, const QString& section)
{
    const auto value = registry.ReadBinary(SectionRegistryKey(section), kStateValue);
    const auto state = value ? ReadToolBarState(*value) : std::nullopt;
    if (!state)
        return;
    // A value that names buttons, but none of ours, is damaged; it is not the user's wish for an empty bar.
    const auto isOurs = [this](Command command) { return FindButton(command) != nullptr; };
    const auto isSeparator = [](Command command) { return command == Command::None; };
    // An empty list passes, as all_of holds for it, and gives an empty bar. Known and unknown
    // commands mixed pass too, and SetShownButtons drops the unknown; a list of unknown ones alone
    // is ignored.
    if (std::ranges::any_of(state->buttons, isOurs) || std::ranges::all_of(state->buttons, isSeparator))
        ApplyState(*state);
}

void CToolBarEx::SaveState(platform::Registry& registry, const QString& section) const
{
    registry.WriteBinary(SectionRegistryKey(section), kStateValue, WriteToolBarState(m_state));
}

void CToolBarEx::OnAddContextMenuItems(QMenu& menu)
{
    // Queued, so that OnCustomize runs from the event loop and not inside the menu's handling of
    // the click.
    menu.addAction(QStringLiteral("カスタマイズ(&c)..."), this, &CToolBarEx::OnCustomize, Qt::QueuedConnection)
        ->setEnabled(m_adjustable);
}

void CToolBarEx::OnCustomize()
{
    if (!m_adjustable)
        return;
    auto* dialog = new CCustomizeDialog(*this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CToolBarEx::ShowChevronPopup()
{
    const bool labels = m_state.text != TextOption::None;
    std::vector<CToolBarPopup::Button> clipped;
    // Reads m_state.buttons rather than m_slots, since the slots may end earlier and the buttons
    // beyond them have to be reachable here too.
    for (const Command command : std::span(m_state.buttons).subspan(m_fitting)) {
        if (const TBBUTTONEX* button = FindButton(command)) {
            ButtonFace face = FaceOf(*button);
            face.layout = labels ? ButtonFace::Layout::LabelRight : ButtonFace::Layout::ImageOnly;
            const QString tip = labels ? QString() : LiteralToolTip(GetButtonTip(command));
            clipped.push_back({command, std::move(face), tip, m_route.State(command)});
        }
    }
    if (clipped.empty())
        return;

    m_popup = new CToolBarPopup(std::move(clipped), this);
    const auto carryOut = [this](Command command, bool dropDown) {
        if (dropDown)
            RequestDropDown(command, m_chevron);
        else
            m_route.Send(command);
    };
    // Queued, so the popup has finished its own handling before the command runs; a command that
    // changes the bar closes the popup through ReloadButtons.
    connect(m_popup, &CToolBarPopup::Chosen, this, carryOut, Qt::QueuedConnection);
    connect(m_popup, &CToolBarPopup::Closed, m_chevron, [chevron = m_chevron] { chevron->setDown(false); });
    m_chevron->setDown(true);
    m_popup->TrackPopup(OnScreen(*m_chevron));
}

const TBBUTTONEX* CToolBarEx::FindButton(Command command) const
{
    const auto index = m_tableIndex.constFind(command);
    return index == m_tableIndex.cend() ? nullptr : &m_table[*index];
}

// Searches the fitting slots alone, so a button that is behind the chevron gives an empty
// rectangle even though it has a slot.
QRect CToolBarEx::ButtonRect(Command command) const
{
    const auto fitting = std::span(m_slots).first(m_fitting);
    const auto slot = std::ranges::find(fitting, command, &Slot::command);
    return slot == fitting.end() ? QRect() : slot->rect;
}

QRect CToolBarEx::ChevronRect() const
{
    // isHidden() and not isVisible(): the latter is false for every child while the bar itself is
    // not shown.
    return m_chevron->isHidden() ? QRect() : m_chevron->geometry();
}

ButtonFace CToolBarEx::FaceOf(const TBBUTTONEX& button) const
{
    ButtonFace face{m_images && button.image >= 0 ? m_images(button.image) : QIcon(), m_imageSize};
    face.style = button.style;
    if (button.style != ButtonStyle::Separator)
        face.label = GetButtonText(button.command);
    // Applies to every face, separators and buttons without text included, which lets ButtonHeight
    // measure one face for the whole bar. Labels to the right are decided button by button.
    if (m_state.text == TextOption::Below)
        face.layout = ButtonFace::Layout::LabelBelow;
    else if (m_state.text == TextOption::Right && !face.label.isEmpty() && HasButtonText(button.command))
        face.layout = ButtonFace::Layout::LabelRight;
    return face;
}

QSize CToolBarEx::sizeHint() const
{
    // QRect::right() is the last pixel inside, hence the 1: three slots 24 wide end at 71 and give
    // 72. All slots count, fitting or not, so the hint does not depend on the present width.
    return {m_slots.empty() ? 0 : m_slots.back().rect.right() + 1, ButtonHeight()};
}

QSize CToolBarEx::minimumSizeHint() const
{
    // A lone small button is not worth hiding behind a chevron.
    const QSize natural = sizeHint();
    return {natural.width() < 2 * kChevronWidth ? std::max(natural.width(), kChevronWidth) : kChevronWidth,
            natural.height()};
}

bool CToolBarEx::HasButtonTip(Command command) const
{
    return m_state.text == TextOption::None || (m_state.text == TextOption::Right && !HasButtonText(command));
}

bool CToolBarEx::event(QEvent* event)
{
    // Show matters as well as Resize, because Arrange makes no button widgets until the bar is
    // visible.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        Arrange();
    else if (event->type() == QEvent::FontChange)
        ReloadButtons();
    return QWidget::event(event);
}

void CToolBarEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Slot& slot : std::span(m_slots).first(m_fitting)) {
        if (slot.command == Command::None)
            DrawDivider(painter, slot.rect.adjusted(0, kSeparatorInset, 0, -kSeparatorInset), Qt::Vertical, palette());
    }
}

void CToolBarEx::ApplyState(const ToolBarState& state)
{
    // Needs no reload of its own, as both calls below do one.
    m_state.text = state.text;
    SetIconOptions(state.icons);
    SetShownButtons(state.buttons);
}

void CToolBarEx::ReloadButtons()
{
    // Its commands may stand for other things from now on.
    if (m_popup)
        m_popup->close();
    // The old widgets go later: the menu of one of them may be what is changing the bar.
    for (const Slot& slot : std::exchange(m_slots, {})) {
        if (slot.button) {
            slot.button->hide();
            slot.button->deleteLater();
        }
    }
    // MeasureButtons appends, so it relies on the list emptied above. Arrange has to follow at
    // once: until then m_fitting still counts the old slots.
    MeasureButtons();
    Arrange();
    updateGeometry();
}

int CToolBarEx::TallestHeight() const
{
    // Assumes the large pictures for a skinned bar even while the small ones are in use, so the
    // result does not change with the icon option.
    ButtonFace face{QIcon(), m_strip ? ToolImageSize(ToolSize::Large) : m_imageSize};
    face.layout = ButtonFace::Layout::LabelBelow;
    return std::max(face.Size(fontMetrics()).height(), ButtonHeight());
}

int CToolBarEx::ButtonHeight() const
{
    return FaceOf(ToolBarSeparator()).Size(fontMetrics()).height();
}

void CToolBarEx::MeasureButtons()
{
    const auto widthOf = [this](Command command) {
        const TBBUTTONEX* button = FindButton(command);
        return button ? FaceOf(*button).Size(fontMetrics()).width() : kSeparatorWidth;
    };
    // With labels below the images, all buttons are as wide as the widest.
    int commonWidth = 0;
    if (m_state.text == TextOption::Below) {
        for (const Command command : m_state.buttons)
            commonWidth = std::max(commonWidth, widthOf(command));
    }

    const int height = ButtonHeight();
    int left = 0;
    for (const Command command : m_state.buttons) {
        if (left > kRestOfRow)
            break;
        // Separators keep their own width. With labels below, buttons of 40 and 64 around a
        // separator of 9 start at 0, 64 and 73, and the row is 137 wide.
        const int width = std::max(widthOf(command), command == Command::None ? 0 : commonWidth);
        m_slots.push_back({command, QRect(left, 0, width, height)});
        left += width;
    }
}

void CToolBarEx::Arrange()
{
    const auto countFitting = [this](int room) {
        const auto fits = [room](const Slot& slot) { return slot.rect.right() < room; };
        return std::size_t(std::ranges::count_if(m_slots, fits));
    };
    // Slots run from left to right, so the number that fit is also the index of the first that
    // does not.
    m_fitting = countFitting(width());
    const auto isButton = [](Command command) { return command != Command::None; };
    const bool clipped = std::ranges::any_of(std::span(m_state.buttons).subspan(m_fitting), isButton);
    // The chevron takes room from the buttons, so they are counted again. With three slots 24
    // wide, a chevron of 12 and a bar of 55, two fit at first, then one, as the second ends at 47
    // and 43 pixels are left. If just separators are cut off, no chevron appears and the first
    // count stands.
    if (clipped)
        m_fitting = countFitting(width() - kChevronWidth);
    m_chevron->setGeometry(width() - kChevronWidth, 0, kChevronWidth, height());
    m_chevron->setVisible(clipped);

    // Until the bar is shown its width is not final.
    if (!isVisible())
        return;
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        // A widget is made the first time its slot fits; later resizes show or hide it.
        if (!slot.button && index < m_fitting && isButton(slot.command))
            slot.button = MakeButton(slot);
        if (slot.button)
            slot.button->setVisible(index < m_fitting);
    }
    // Needed after each arrangement: buttons that were hidden have missed the state changes in the
    // meantime.
    UpdateStates();
    update();
}

void CToolBarEx::UpdateStates()
{
    for (const Slot& slot : std::span(m_slots).first(m_fitting)) {
        if (slot.button)
            slot.button->ShowState(m_route.State(slot.command));
    }
}

ToolButton* CToolBarEx::MakeButton(const Slot& slot)
{
    const Command command = slot.command;
    // The command must be in the table, as the pointer is not checked. SetShownButtons keeps other
    // commands out of the slots, and Arrange passes no separators.
    auto* button = new ToolButton(FaceOf(*FindButton(command)), this);
    button->setGeometry(slot.rect);
    if (HasButtonTip(command))
        button->setToolTip(LiteralToolTip(GetButtonTip(command)));
    connect(button, &ToolButton::clicked, this, [=, this] { m_route.Post(command); });
    connect(button, &ToolButton::DropDownRequested, this, [=, this] { RequestDropDown(command, button); });
    connect(button, &ToolButton::HoverChanged, &m_route,
            [command, route = &m_route](bool hovered) { emit route->Hovered(hovered ? command : Command::None); });
    return button;
}

void CToolBarEx::RequestDropDown(Command command, ToolButton* from)
{
    const QPointer<ToolButton> button = from;
    button->setDown(true);
    emit DropDown(command, OnScreen(*button));
    // The slot runs a menu and may change the bar, which deletes the button; the QPointer is null
    // by then. The chevron, when it stands in for a clipped button, outlives such a change.
    if (button)
        button->setDown(false);
}
