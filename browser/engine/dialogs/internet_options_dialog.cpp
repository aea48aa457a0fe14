/*
 * Builds a dialog of two groups whose changes take effect at different times. The home address is
 * written back only when the user accepts, while the delete buttons act on the manager as soon as
 * their question is answered with yes, and Cancel does not bring the data back. The handlers hold
 * the manager by reference, so it must outlive the dialog.
 */
#include "browser/engine/dialogs/internet_options_dialog.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "browser/engine/html_occ_manager.h"
#include "browser/engine/page_types.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kAddressWidth = 340;

// The stretch goes in first, so that buttons added later line up at the right. The row has no
// parent until the caller puts it into a layout.
QHBoxLayout* MakeButtonRow()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    return row;
}

QPushButton* AddButton(QHBoxLayout& row, const QString& text)
{
    auto* button = new QPushButton(text);
    // Otherwise Enter in the address field could press one of these instead of the dialog's
    // default button.
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

QGroupBox* MakeHomeGroup(QLineEdit* address, const QString& currentAddress)
{
    QHBoxLayout* row = MakeButtonRow();
    const auto addPreset = [&](const QString& text, const QString& preset) {
        QPushButton* button = AddButton(*row, text);
        // An empty preset, as when there is no current address, would only clear the field.
        button->setEnabled(!preset.isEmpty());
        QObject::connect(button, &QPushButton::clicked, address, [=] { address->setText(preset); });
    };
    addPreset("現在のページを使用(&C)", currentAddress);
    addPreset("空白を使用(&B)", kBlankPage);

    auto* group = new QGroupBox("ホーム ページ");
    auto* form = new QFormLayout(group);
    form->addRow("アドレス(&R):", address);
    form->addRow(row);
    return group;
}

QGroupBox* MakeDataGroup(CHtmlOccManager& manager)
{
    QHBoxLayout* row = MakeButtonRow();
    const auto addDeletion = [&](const QString& text, const QString& question, void (CHtmlOccManager::*deletion)()) {
        QPushButton* button = AddButton(*row, text);
        // Runs after this function has returned, so the button and the member pointer are captured
        // by value.
        const auto answered = [&manager, button, deletion](bool agreed) {
            if (!agreed)
                return;
            (manager.*deletion)();
            // The deletion is done; the button works again only in a new dialog.
            button->setEnabled(false);
        };
        QObject::connect(button, &QPushButton::clicked, [=] { AskLater(button, question, button, answered); });
    };
    addDeletion("Cookie の削除(&I)...", "すべての Cookie を削除しますか?", &CHtmlOccManager::DeleteCookies);
    addDeletion("キャッシュの削除(&F)...", "キャッシュをすべて削除しますか?", &CHtmlOccManager::DeleteCache);

    auto* group = new QGroupBox("Cookie とキャッシュ");
    auto* column = new QVBoxLayout(group);
    column->addWidget(new QLabel("表示したページがこのコンピュータに残したデータを削除します。"));
    column->addLayout(row);
    return group;
}

}  // namespace

InternetOptionsDialog::InternetOptionsDialog(CHtmlOccManager& manager, const QString& currentAddress, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("インターネット オプション");
    auto* address = new QLineEdit(manager.GetHomePage());
    address->setMinimumWidth(kAddressWidth);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(MakeHomeGroup(address, currentAddress));
    column->addWidget(MakeDataGroup(manager));
    column->addWidget(MakeButtons(*this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));

    // Spaces around the address are dropped before it is compared, and an unchanged address is not
    // written again. The dialog is already hidden when this runs, so a failure is reported over
    // its parent.
    connect(this, &QDialog::accepted, [this, &manager, address] {
        const QString home = address->text().trimmed();
        if (home != manager.GetHomePage() && !manager.SetHomePage(home))
            ReportFailure(parentWidget(), "ホーム ページの設定を保存できませんでした。");
    });
}
