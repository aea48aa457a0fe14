// The base of every toolbar: a table of buttons on a command route, with skins, text and icon options,
// customization, saved state and a chevron for the buttons that do not fit.
#pragma once

#include "base/command_route.h"
#include "kit/artwork.h"
#include "kit/tool_bar_state.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

namespace platform {
class Registry;
}
class CToolBarPopup;
class QMenu;
class ToolButton;
struct ButtonFace;

enum class ButtonStyle {
    Button,
    Separator,
    DropDown,       // a button with an arrow beside it
    WholeDropDown,  // the whole button opens a menu
};

// One row of a toolbar's button table.
struct TBBUTTONEX {
    int image = -1;
    Command command = Command::None;
    ButtonStyle style = ButtonStyle::Button;
    bool initiallyVisible = true;
};

constexpr TBBUTTONEX ToolBarSeparator(bool initiallyVisible = true)
{
    return {-1, Command::None, ButtonStyle::Separator, initiallyVisible};
}

class CToolBarEx : public QWidget {
    Q_OBJECT

public:
    // The picture with an index. Its Active mode is the hot image.
    using Images = std::function<QIcon(int image)>;

    // Buttons post their commands to the route and follow its StatesChanged.
    explicit CToolBarEx(CommandRoute& route, QWidget* parent = nullptr);

    // The owner calls this once. A subclass sets its pictures and then its buttons here.
    virtual void InitButtons() {}

    // Takes the pictures from the strip's skin files, or else from its drawings, and applies the default option.
    void SetBitmaps(ToolStrip strip, IconOption defaultOption);
    // For a bar without a skin, whose pictures have one size.
    void SetImageList(Images images, QSize size);
    // Shows the initially visible buttons, with the default text option.
    void SetButtons(std::span<const TBBUTTONEX> table, TextOption defaultOption);

    void SetTextOptions(TextOption option);
    void SetIconOptions(IconOption option);
    TextOption GetTextOptions() const { return m_state.text; }
    IconOption GetIconOptions() const { return m_state.icons; }

    // The buttons on the bar, in order; Command::None is a separator. Commands that the table lacks are left out.
    const std::vector<Command>& ShownButtons() const { return m_state.buttons; }
    void SetShownButtons(std::vector<Command> buttons);
    // Back to the initially visible buttons and the default options.
    void Reset();

    // The value is always in the registry, below the program's key. One that is missing or damaged changes nothing.
    void RestoreState(const platform::Registry& registry, const QString& section);
    void SaveState(platform::Registry& registry, const QString& section) const;

    // Whether the user may customize the bar; off at first.
    void SetAdjustable(bool adjustable) { m_adjustable = adjustable; }
    // Adds this bar's entries to the context menu of its band.
    void OnAddContextMenuItems(QMenu& menu);
    // Opens the customize dialog.
    void OnCustomize();
    void ShowChevronPopup();

    const std::vector<TBBUTTONEX>& Table() const { return m_table; }
    // Null when the table lacks the command.
    const TBBUTTONEX* FindButton(Command command) const;
    // Where a button is in the bar; empty when it is not on the bar or does not fit.
    QRect ButtonRect(Command command) const;
    // Empty while all buttons fit.
    QRect ChevronRect() const;

    // What a button of the table shows on the bar.
    ButtonFace FaceOf(const TBBUTTONEX& button) const;
    QSize ImageSize() const { return m_imageSize; }
    // The height of the bar with its largest pictures and labels below them: the most that its options can make it.
    int TallestHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the button has its label while labels are to the right.
    virtual bool HasButtonText(Command) const { return true; }
    virtual bool HasButtonTip(Command command) const;
    // Plain text, shown literally. Asked only for buttons that are measured or shown.
    virtual QString GetButtonText(Command command) const { return CommandTip(command); }
    virtual QString GetButtonTip(Command command) const { return GetButtonText(command); }
    virtual bool IsTextOptionAvailable(TextOption) const { return true; }
    virtual bool IsIconOptionAvailable(IconOption) const { return true; }

signals:
    // A drop-down button asks for its menu: show it with TrackMenu. The button looks pressed until the slot returns.
    void DropDown(Command command, const QRect& buttonOnScreen);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The place of a button or separator on the bar. Only buttons that have fitted get a widget.
    struct Slot {
        Command command;
        QRect rect;
        ToolButton* button = nullptr;
    };

    void ApplyState(const ToolBarState& state);
    void ReloadButtons();
    int ButtonHeight() const;
    void MeasureButtons();
    void Arrange();
    void UpdateStates();
    ToolButton* MakeButton(const Slot& slot);
    void RequestDropDown(Command command, ToolButton* from);

    CommandRoute& m_route;
    std::vector<TBBUTTONEX> m_table;
    QHash<Command, std::size_t> m_tableIndex;
    ToolBarState m_state;
    ToolBarState m_defaults;
    std::optional<ToolStrip> m_strip;
    Images m_images;
    QSize m_imageSize = ToolImageSize(ToolSize::Small);
    std::vector<Slot> m_slots;  // ends where no screen could show more
    std::size_t m_fitting = 0;
    ToolButton* m_chevron;
    QPointer<CToolBarPopup> m_popup;
    bool m_adjustable = false;
};
