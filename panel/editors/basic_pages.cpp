#include "panel/editors/basic_pages.h"

#include "browser/address_completion.h"
#include "kit/file_chooser.h"
#include "store/link_item.h"

namespace {

constexpr int kMaxLinkText = 1000;

const QString kTitleLabel = QStringLiteral("タイトル");
const QString kCommentLabel = QStringLiteral("コメント");

}  // namespace

CGroupEditDlg1::CGroupEditDlg1(LinkItem& item)
{
    QLineEdit* title = TextEdit(item.StoredTitle(), std::bind_front(&LinkItem::SetTitle, &item));
    QLineEdit* comment = TextEdit(item.StoredComment(), std::bind_front(&LinkItem::SetComment, &item));
    setLayout(Column({LabelFor(kTitleLabel, title), title, LabelFor(kCommentLabel, comment), comment, Stretch()}));
}

CLinkEditDlg1::CLinkEditDlg1(LinkItem& item, const LinkTreeSnapshot* history)
    : m_address(TextEdit(item.StoredURL(), std::bind_front(&LinkItem::SetURL, &item), kMaxLinkText))
{
    QLineEdit* title = TextEdit(item.StoredTitle(), std::bind_front(&LinkItem::SetTitle, &item), kMaxLinkText);
    QLineEdit* comment = TextEdit(item.StoredComment(), std::bind_front(&LinkItem::SetComment, &item), kMaxLinkText);
    EnableAutoComplete(m_address, history);
    setLayout(Column({
        LabelFor(kTitleLabel, title),
        title,
        LabelFor("URL　(またはファイルパス）", m_address),
        Row({m_address, Button("参照", this, &CLinkEditDlg1::OnBrowse)}),
        LabelFor(kCommentLabel, comment),
        comment,
        Stretch(),
    }));
}

void CLinkEditDlg1::OnBrowse()
{
    if (const auto path = ChooseFileToOpen(this, {" (*.*)", "*"})) {
        m_address->setMaxLength(std::max(m_address->maxLength(), int(path->size())));
        m_address->setText(*path);
    }
}
