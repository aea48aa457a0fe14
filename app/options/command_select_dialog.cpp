#include "app/options/command_select_dialog.h"

#include "kit/layouts.h"
#include "kit/menu_bar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>

namespace {

constexpr QSize kListSizeInLines(22, 16);

// The text without the access key in brackets, and without what follows that.
QString EntryName(const QAction& entry)
{
    return entry.text().section(u'(', 0, 0);
}

}  // namespace

CCommandSelectDlg::CCommandSelectDlg(const CMenuBar& menuBar, QWidget* parent)
    : QDialog(parent), m_menu(*menuBar.GetMenu()), m_categories(new QComboBox), m_commands(new QListWidget)
{
    setWindowTitle("コマンドカスタマイズ");
    m_commands->setMinimumSize(kListSizeInLines * fontMetrics().height());
    for (const QAction* entry : m_menu.LiveActions())
        m_categories->addItem(EntryName(*entry));
    OnSelChangeCategory();
    connect(m_categories, &QComboBox::currentIndexChanged, this, &CCommandSelectDlg::OnSelChangeCategory);
    connect(m_commands, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("ｷｬﾝｾﾙ");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setLayout(Column({
        Note("この画面では、操作に割り当てるための好きなコマンドを選択することができます。"),
        Fields({{"メニューカテゴリ", m_categories}, {"コマンド", m_commands}}),
        buttons,
    }));
}

Command CCommandSelectDlg::GetCommand() const
{
    const QListWidgetItem* selected = m_commands->selectedItems().value(0);
    return selected ? Command(selected->data(Qt::UserRole).toInt()) : Command::None;
}

void CCommandSelectDlg::OnSelChangeCategory()
{
    m_commands->clear();
    if (CommandMenu* menu = m_menu.SubmenuAt(m_categories->currentIndex()))
        ListCommands(*menu, {});
}

void CCommandSelectDlg::ListCommands(CommandMenu& menu, const QString& prefix)
{
    for (const QAction* entry : menu.LiveActions()) {
        const QString name = EntryName(*entry);
        const Command command = CommandMenu::CommandOf(entry);
        if (name.isEmpty())
            continue;
        if (CommandMenu* submenu = CommandMenu::SubmenuOf(entry))
            ListCommands(*submenu, name + " - ");
        else if (!CommandTip(command).isEmpty())
            (new QListWidgetItem(prefix + name, m_commands))->setData(Qt::UserRole, qint32(command));
    }
}
