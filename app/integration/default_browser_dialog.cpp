/*
 * Lays out the question and, in AskAboutDefaultBrowser, decides whether to put it and carries out
 * the answer. The dialog itself changes nothing: the caller reads its result and its check box
 * after exec() and then updates the registration and the settings.
 */
#include "app/integration/default_browser_dialog.h"

#include "app/integration/rules/browser_registrar.h"
#include "app/integration/running_program.h"
#include "kit/artwork.h"
#include "store/property_store.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kIconSize(40, 40);
constexpr int kGap = 14;

}  // namespace

// The widgets are made without a parent; adding them to the dialog's layout makes the dialog their
// owner.
CDefaultBrowserDlg::CDefaultBrowserDlg(QWidget* parent)
    : QDialog(parent), m_neverAsk(new QCheckBox("次回からこのダイアログボックスを表示しない"))
{
    setWindowTitle("通常使うブラウザ確認");

    auto* icon = new QLabel;
    icon->setPixmap(PictureIcon(Picture::Program).pixmap(kIconSize, devicePixelRatioF()));
    auto* question = new QLabel("Quillmereを通常使うブラウザに設定する事ができます。通常使うブラウザに設定しますか？");

    auto* buttons = new QDialogButtonBox;
    QPushButton* yes = buttons->addButton("はい", QDialogButtonBox::AcceptRole);
    buttons->addButton("いいえ", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    // Ties the dialog to the size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(kGap);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(question, 0, 1);
    layout->addWidget(m_neverAsk, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);

    // Enter answers yes as long as the focus is not moved to the other button.
    yes->setDefault(true);
    yes->setFocus();
}

bool CDefaultBrowserDlg::IsNeverAskChecked() const
{
    return m_neverAsk->isChecked();
}

void AskAboutDefaultBrowser(platform::Registry& registry, CPropertyStore& settings)
{
    CBrowserRegistrar registrar(registry, RunningProgram());
    // The setting is tested first, so the registration is not even looked up once the user has
    // declined to be asked.
    if (settings.TestGeneral(General::NoDefaultBrowserQuestion) || registrar.IsDefaultBrowser())
        return;
    CDefaultBrowserDlg dialog;
    if (dialog.exec() == QDialog::Accepted)
        registrar.SetDefaultBrowser(true);
    // Stored after a no as well, and after Escape, which rejects the dialog. The dialog object is
    // still alive here, so its check box can be read.
    settings.SetGeneral(General::NoDefaultBrowserQuestion, dialog.IsNeverAskChecked());
}
