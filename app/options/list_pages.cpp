#include "app/options/list_pages.h"

#include "browser/address_completion.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

// The text that an entry was made from, which it shows.
constexpr int kStoredRole = Qt::UserRole;

}  // namespace

TextListPage::TextListPage(QList<StoredText>& texts, std::function<void(const StoredText&)> add)
    : m_list(new QListWidget), m_edit(new QLineEdit)
{
    for (const StoredText& text : texts) {
        auto* item = new QListWidgetItem(text.Shown(), m_list);
        item->setData(kStoredRole, QVariant::fromValue(text));
    }
    WhenApplied([this, &texts, add = std::move(add)] {
        texts.clear();
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem& item = *m_list->item(row);
            add(item.data(kStoredRole).value<StoredText>().Edited(item.text()));
        }
    });
}

QLayout* TextListPage::ListControls(QLayout* moreButtons)
{
    QLayout* buttons = Column({
        Button("追加(&A)", this, &TextListPage::OnAdd),
        Button("置換(&R)", this, &TextListPage::OnReplace),
        Button("削除(&D)", this, &TextListPage::OnDelete),
        Button("全て削除(&C)", this, &TextListPage::OnDeleteAll),
        Stretch(),
        moreButtons,
    });
    return Row({Column({m_list, m_edit}), buttons});
}

int TextListPage::SelectedRow() const
{
    return m_list->row(m_list->selectedItems().value(0));
}

std::unique_ptr<QListWidgetItem> TextListPage::TakeEntry(int row)
{
    // The list would select a neighbour.
    m_list->selectionModel()->clear();
    return std::unique_ptr<QListWidgetItem>(m_list->takeItem(row));
}

// Enter adds a text that is not listed yet; left to the sheet, it would press OK and lose the text.
void TextListPage::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = m_edit->text();
    if (enter && focusWidget() == m_edit && !text.isEmpty() && m_list->findItems(text, Qt::MatchExactly).isEmpty()) {
        OnAdd();
        m_edit->clear();
    } else {
        FormPage::keyPressEvent(event);
    }
}

void TextListPage::OnAdd()
{
    if (m_edit->text().isEmpty())
        return;
    if (Accepts(m_edit->text()))
        AppendEditText();
    SetModified();
}

void TextListPage::OnReplace()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (Accepts(m_edit->text())) {
        TakeEntry(row);
        AppendEditText();
    }
    SetModified();
}

void TextListPage::OnDelete()
{
    if (const int row = SelectedRow(); row >= 0)
        TakeEntry(row);
    SetModified();
}

void TextListPage::OnDeleteAll()
{
    m_list->clear();
    SetModified();
}

void TextListPage::AppendEditText()
{
    m_list->addItem(m_edit->text());
    m_list->scrollToBottom();
}

PatternListPage::PatternListPage(CPropertyStore& settings, QList<StoredText>& patterns,
                                 void (CPropertyStore::*add)(const StoredText&), FlagLabel<General> enabled,
                                 General closeWhenAdded)
    : TextListPage(patterns, std::bind_front(add, &settings))
{
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PatternListPage::OnSelChangeList);
    setLayout(Column({
        FlagBox(settings.general, enabled.flag, enabled.label),
        FlagBox(settings.general, closeWhenAdded, u"リスト登録時にタブを閉じる"),
        ListControls(),
        Note("「*」(ワイルドカード）が使えます。"),
    }));
}

void PatternListPage::OnSelChangeList()
{
    if (const int row = SelectedRow(); row >= 0)
        m_edit->setText(m_list->item(row)->text());
}

CPropertyPageCloseTitle::CPropertyPageCloseTitle(const OptionsContext& context)
    : PatternListPage(context.settings, context.settings.forceCloseTitles, &CPropertyStore::AddForceCloseTitle,
                      {General::TitleRules, u"タイトル抑止を有効にする"}, General::CloseOnTitleRule)
{
}

CPropertyPageCloseURL::CPropertyPageCloseURL(const OptionsContext& context)
    : PatternListPage(context.settings, context.settings.forceCloseURLs, &CPropertyStore::AddForceCloseURL,
                      {General::UrlRules, u"URLによるポップアップ抑止を有効にする"}, General::CloseOnUrlRule)
{
    EnableAutoComplete(m_edit, &context.history);
}

CPropertyPageStartupURL::CPropertyPageStartupURL(const OptionsContext& context)
    : TextListPage(context.settings.startupURLs, std::bind_front(&CPropertyStore::AddStartupURL, &context.settings)),
      m_restoreTabs(FlagBox(context.settings.general, General::RestoreLastTabs, u"前回終了時のタブを復元する")),
      m_useList(FlagBox(context.settings.general, General::StartupPages, u"スタートアップURLを有効にする。"))
{
    EnableAutoComplete(m_edit, &context.history);
    for (const QCheckBox* box : {m_restoreTabs, m_useList})
        connect(box, &QCheckBox::toggled, this, &CPropertyPageStartupURL::OnCheck);
    OnCheck();

    QLayout* moveButtons = Column({
        Button("上へ(&S)", this, [this] { MoveSelected(-1); }),
        Button("下へ(&X)", this, [this] { MoveSelected(1); }),
    });
    setLayout(Column({m_restoreTabs, m_useList, ListControls(moveButtons)}));
}

bool CPropertyPageStartupURL::Accepts(const QString& url) const
{
    return m_list->findItems(url, Qt::MatchFixedString).isEmpty();  // which ignores letter case
}

void CPropertyPageStartupURL::MoveSelected(int step)
{
    const int row = SelectedRow();
    const int target = row + step;
    if (row >= 0 && target >= 0 && target < m_list->count()) {
        m_list->insertItem(target, TakeEntry(row).release());
        m_list->setCurrentRow(target);
    }
    SetModified();
}

void CPropertyPageStartupURL::OnCheck()
{
    const bool restoring = m_restoreTabs->isChecked();
    const bool listCounts = !restoring && m_useList->isChecked();
    m_useList->setEnabled(!restoring);
    m_list->setEnabled(listCounts);
    m_edit->setEnabled(listCounts);
}
