#include "panel/html/html_output_dialog.h"

#include "base/message_boxes.h"
#include "kit/file_chooser.h"
#include "kit/layouts.h"
#include "panel/html/html_template_writer.h"
#include "store/document.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QRadioButton>

CHtmlOutputDlg::CHtmlOutputDlg(CQuilDoc& document, const QString& programDirectory, QWidget* parent)
    : QDialog(parent), m_document(document), m_templateList(new QListWidget),
      m_currentFolderOnly(new QRadioButton("選択したアイテムをルートにする"))
{
    setWindowTitle("HTMLファイル作成");

    auto* wholeTree = new QRadioButton("すべて作成");
    wholeTree->setChecked(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("作成", QDialogButtonBox::AcceptRole);
    buttons->addButton("中止", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CHtmlOutputDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CHtmlOutputDlg::reject);

    setLayout(Column({
        LabelFor("テンプレート", m_templateList),
        m_templateList,
        Group("作成方法を指定して下さい。", Column({wholeTree, m_currentFolderOnly})),
        buttons,
    }));
    resize(QSize(20, 18) * fontMetrics().height());
    FillTemplateList(QDir(programDirectory).filePath("Template"));
}

void CHtmlOutputDlg::accept()
{
    MessageBoxes& messages = m_document.GetServices().messages;
    if (m_templateList->selectedItems().isEmpty()) {
        messages.Tell(StringId::SelectATemplate);
        return;
    }
    const QString templatePath = m_templatePaths[m_templateList->row(m_templateList->selectedItems().constFirst())];
    const ItemId folder = m_currentFolderOnly->isChecked() ? m_document.GetCurrentFolder() : kNoItem;

    const auto outputPath = ChooseFileToSave(this, {"HTMLファイル形式 (*.htm;*html)", "*.htm *.html", "htm"});
    if (!outputPath)
        return;

    CHtmlTemplateWriter writer(m_document.GetFavorites(), messages);
    if (writer.Generate(templatePath, *outputPath, folder != kNoItem ? folder : kRootId))
        messages.Tell(StringId::HtmlDone, MessageIcon::Information);
    else
        messages.Tell(StringId::HtmlFailed, MessageIcon::Stop);
    QDialog::accept();
}

void CHtmlOutputDlg::FillTemplateList(const QString& folder)
{
    for (const QFileInfo& entry : QDir(folder).entryInfoList({"*.txt"}, QDir::Files)) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const auto name = TemplateName(file.read(kTemplateHeadSize))) {
            m_templateList->addItem(*name);
            m_templatePaths << entry.filePath();
        }
    }
}
