#include "kit/bars/customize_dialog.h"

#include "kit/bars/button_list.h"
#include "kit/bars/customize_options.h"
#include "kit/layouts.h"

#include <QScreen>

CCustomizeDialog::CCustomizeDialog(CToolBarEx& toolBar)
    : QDialog(&toolBar), m_toolBar(toolBar), m_available(new ButtonList(toolBar, ButtonList::Kind::Available)),
      m_onBar(new ButtonList(toolBar, ButtonList::Kind::OnBar)), m_options(new CCustomizeOptionsDlg(toolBar)),
      m_remove(Button(QStringLiteral("← 削除(&R)"), this, [this] { Remove(); })),
      m_up(Button(QStringLiteral("上へ(&U)"), this, [this] { MoveTo(m_onBar->currentRow() - 1); })),
      m_down(Button(QStringLiteral("下へ(&D)"), this, [this] { MoveTo(m_onBar->currentRow() + 1); }))
{
    setWindowTitle(QStringLiteral("ツールバーのカスタマイズ"));
    LayOut();
    KeepClearOfToolBar();

    connect(m_onBar, &QListWidget::currentRowChanged, this, &CCustomizeDialog::EnableButtons);
    connect(m_options, &CCustomizeOptionsDlg::IconOptionChosen, this, [this] { ShowButtons(m_onBar->currentRow()); });
    // Queued, since these fill the lists anew, which are still busy with the click or the drop.
    for (const ButtonList* list : {m_available, m_onBar}) {
        const auto dropped = [this, list](const ButtonList* source, int row) { OnDropped(source, list, row); };
        connect(list, &ButtonList::Dropped, this, dropped, Qt::QueuedConnection);
    }
    connect(m_onBar, &QListWidget::doubleClicked, this, &CCustomizeDialog::Remove, Qt::QueuedConnection);
    connect(m_available, &QListWidget::doubleClicked, this, &CCustomizeDialog::Add, Qt::QueuedConnection);
    ShowButtons(int(toolBar.ShownButtons().size()));
}

void CCustomizeDialog::LayOut()
{
    QPushButton* add = Button(QStringLiteral("追加(&A) →"), this, [this] { Add(); });
    QPushButton* reset = Button(QStringLiteral("リセット(&E)"), this, [this] { Reset(); });
    QPushButton* close = Button(QStringLiteral("閉じる(&C)"), this, [this] { accept(); });
    setLayout(Column({
        Row({
            Column({LabelFor(QStringLiteral("追加できるボタン(&V):"), m_available), m_available}),
            Column({Stretch(), add, m_remove, Stretch()}),
            Column({LabelFor(QStringLiteral("現在のボタン(&T):"), m_onBar), m_onBar}),
            Column({Stretch(), m_up, m_down, Stretch()}),
        }),
        Row({m_options, Stretch()}),
        Row({reset, Stretch(), close}),
    }));
    close->setDefault(true);
}

// In the middle of a small window the dialog would cover the bar on which its changes show. It keeps clear of all that
// the bar can grow to, below it or else above it. Its frame is not known before it is shown, but it is the same as that
// of the bar's window.
void CCustomizeDialog::KeepClearOfToolBar()
{
    const QWidget& barWindow = *m_toolBar.window();
    const QRect client = barWindow.geometry();
    const QRect outer = barWindow.frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    const QRect bar(m_toolBar.mapToGlobal(QPoint(0, 0)), QSize(m_toolBar.width(), m_toolBar.TallestHeight()));
    const QRect screen = m_toolBar.screen()->availableGeometry();

    const QRect below(QPoint(bar.left(), bar.bottom() + 1), sizeHint().grownBy(frame));
    const QRect above = below.translated(0, bar.top() - below.bottom() - 1);
    for (const QRect& place : {below, above}) {
        if (screen.contains(place)) {
            move(place.topLeft() + QPoint(frame.left(), frame.top()));
            return;
        }
    }
}

void CCustomizeDialog::Add()
{
    AddBefore(m_onBar->currentRow());
}

void CCustomizeDialog::AddBefore(int row)
{
    std::vector<Command> buttons = m_onBar->Buttons();
    buttons.insert(buttons.begin() + row, m_available->Buttons()[m_available->currentRow()]);
    Apply(std::move(buttons), row + 1);
}

void CCustomizeDialog::Remove()
{
    std::vector<Command> buttons = m_onBar->Buttons();
    const int row = m_onBar->currentRow();
    if (row == int(buttons.size()))
        return;
    buttons.erase(buttons.begin() + row);
    Apply(std::move(buttons), row);
}

void CCustomizeDialog::MoveTo(int row)
{
    std::vector<Command> buttons = m_onBar->Buttons();
    const auto place = buttons.begin() + m_onBar->currentRow();
    const Command moved = *place;
    buttons.erase(place);
    buttons.insert(buttons.begin() + row, moved);
    Apply(std::move(buttons), row);
}

void CCustomizeDialog::OnDropped(const ButtonList* source, const ButtonList* target, int beforeRow)
{
    if (source == m_available && target == m_onBar)
        AddBefore(beforeRow);
    else if (source == m_onBar && target == m_available)
        Remove();
    else if (source == m_onBar)
        MoveTo(beforeRow > m_onBar->currentRow() ? beforeRow - 1 : beforeRow);
}

void CCustomizeDialog::Reset()
{
    m_toolBar.Reset();
    m_options->ShowOptions();
    ShowButtons(int(m_toolBar.ShownButtons().size()));
}

void CCustomizeDialog::Apply(std::vector<Command> buttons, int selectedRow)
{
    m_toolBar.SetShownButtons(std::move(buttons));
    ShowButtons(selectedRow);
}

void CCustomizeDialog::ShowButtons(int selectedRow)
{
    const std::vector<Command>& shown = m_toolBar.ShownButtons();
    std::vector<Command> available{Command::None};
    for (const TBBUTTONEX& button : m_toolBar.Table()) {
        if (button.style != ButtonStyle::Separator && std::ranges::find(shown, button.command) == shown.end())
            available.push_back(button.command);
    }
    m_available->SetButtons(available, m_available->currentRow());
    m_onBar->SetButtons(shown, selectedRow);
}

void CCustomizeDialog::EnableButtons()
{
    const int row = m_onBar->currentRow();
    // No row is current while the list is being filled; a button that was disabled for that would lose the focus.
    if (row < 0)
        return;
    const int endRow = m_onBar->count() - 1;
    m_remove->setEnabled(row < endRow);
    m_up->setEnabled(row > 0 && row < endRow);
    m_down->setEnabled(row + 1 < endRow);
}
