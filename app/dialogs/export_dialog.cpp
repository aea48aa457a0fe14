#include "app/dialogs/export_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CExportDlg::CExportDlg(QWidget* parent)
    : QDialog(parent), m_currentFolderOnly(new QRadioButton("選択したフォルダ以下をエクスポート(&S)")),
      m_leaveOutTopFolder(new QCheckBox("ルートフォルダはエクスポートしない"))
{
    setWindowTitle("エクスポート");

    auto* everything = new QRadioButton("すべてエクスポート(&A)");
    everything->setChecked(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("次へ", QDialogButtonBox::AcceptRole);
    buttons->addButton("中止", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel("エクスポート方法を指定してください。"));
    layout->addWidget(everything);
    layout->addWidget(m_currentFolderOnly);
    layout->addSpacing(layout->spacing());
    layout->addWidget(m_leaveOutTopFolder);
    layout->addSpacing(layout->spacing());
    layout->addWidget(buttons);
}

ExportChoice CExportDlg::Choice() const
{
    return {m_currentFolderOnly->isChecked(), m_leaveOutTopFolder->isChecked()};
}
