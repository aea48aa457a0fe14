#include "app/dialogs/url_list_dialog.h"

#include "base/message_boxes.h"
#include "store/link_tree_ex.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTitleWidth = 185;
constexpr int kUrlWidth = 280;
constexpr QSize kDialogSize{kTitleWidth + kUrlWidth + 45, 300};

LinkItem LinkTo(const PageLink& page)
{
    return {ItemType::Link, page.title, page.url};
}

}  // namespace

CUrlListDlg::CUrlListDlg(QList<PageLink> pages, LinkTreeEx& favorites, ItemId folder, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_favorites(favorites), m_folder(folder), m_list(new QTreeWidget)
{
    setWindowTitle("URL List");

    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({Text(StringId::TitleColumn), Text(StringId::UrlColumn)});
    m_list->setColumnWidth(0, kTitleWidth);
    m_list->setColumnWidth(1, kUrlWidth);
    for (const PageLink& page : m_pages)
        m_list->addTopLevelItem(new QTreeWidgetItem({page.title, page.url}));
    connect(m_list, &QTreeWidget::doubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText("ｷｬﾝｾﾙ");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("複数のブラウザが開いています。抽出したいURLを指定してください。"));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(kDialogSize);
}

bool CUrlListDlg::Run(MessageBoxes& messages)
{
    if (m_pages.isEmpty()) {
        messages.Tell(StringId::NoBrowserPages);
        return false;
    }
    if (m_pages.size() == 1) {
        AddThroughSheet(m_pages.first());
        return true;
    }
    return exec() == Accepted;
}

void CUrlListDlg::accept()
{
    QList<PageLink> picked;
    for (int row = 0; row < m_pages.size(); ++row) {
        if (m_list->topLevelItem(row)->isSelected())
            picked << m_pages[row];
    }

    if (picked.size() == 1) {
        if (!AddThroughSheet(picked.first()))
            return;
    } else {
        for (const PageLink& page : picked)
            m_favorites.InsertItem(LinkTo(page), m_folder, kInsertLast);
    }
    QDialog::accept();
}

bool CUrlListDlg::AddThroughSheet(const PageLink& page)
{
    const LinkItem model = LinkTo(page);
    return m_favorites.NewItem(m_folder, ItemType::Link, &model) != kNoItem;
}
