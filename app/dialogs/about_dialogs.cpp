#include "app/dialogs/about_dialogs.h"

#include "kit/artwork.h"
#include "kit/layouts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QUrl>

namespace {

const QString kHelpFolder = QStringLiteral("Help/");
const QString kProductPage = QStringLiteral("about.html");
const QString kGuidePage = QStringLiteral("guide.html");
constexpr QSize kIconSize(48, 48);
constexpr int kGap = 12;

void SetContent(QDialog& dialog, std::initializer_list<LayoutPart> parts)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    QVBoxLayout* layout = Column(parts);
    layout->addWidget(buttons);
    layout->setSpacing(kGap);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.setLayout(layout);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

}  // namespace

// Labelled the same wherever the program lies, so that the dialog keeps its size.
CTabHyperLink::CTabHyperLink(const HelpPages& pages, const QString& file)
    : CHyperLink(QUrl::fromLocalFile(QDir(pages.programDirectory).filePath(kHelpFolder + file)).toString(),
                 kHelpFolder + file),
      m_open(pages.openInNewTab)
{
}

CAboutDlg::CAboutDlg(const HelpPages& pages, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Quillmereのﾊﾞｰｼﾞｮﾝ情報");
    auto* icon = new QLabel;
    icon->setPixmap(PictureIcon(Picture::Program).pixmap(kIconSize, devicePixelRatioF()));
    auto* version = new QLabel("Quillmere Ver 0.99β rc2");
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    SetContent(*this, {Row({icon, Column({version, new QLabel("Copyright (C) Quillmere プロジェクト")}), Stretch()}),
                       Group("Support",
                             Column({new CTabHyperLink(pages, kProductPage), new QLabel("（バグ報告はこちら）")}))});
}

CHelpDlg::CHelpDlg(const HelpPages& pages, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("ヘルプ");
    SetContent(
        *this,
        {new QLabel("現在ヘルプはありません。\n"
                    "代わりに、解説ページ作者さんのページを表示する場合は、以下のリンクをクリックしてください。"),
         new QLabel("「Quillmere 入門」（初めての方のための解説）"), new CTabHyperLink(pages, kGuidePage),
         new QLabel("ただし、このページは私のページではありませんので、Quillmereに関するバグ報告・要望などは"),
         new CTabHyperLink(pages, kProductPage), new QLabel("へお願いいたします。")});
}
