/*
 * Asks a page for its links and images, shows those that pass the patterns and files the checked
 * ones in a new folder. Extract sends the question and OnExtracted takes the answer, which may
 * come later; m_pendingAnswers counts the questions still open. m_found keeps the last answer
 * unfiltered, and ShowMatches filters a copy of it into m_rows. Accepting while answers are open
 * just sets m_acceptWhenAnswered, and OnExtracted accepts again after the last of them.
 */
#include "panel/link_extract_dialog.h"

#include "browser/quil_html_view.h"
#include "kit/layouts.h"
#include "panel/extraction/link_filter.h"
#include "store/link_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace {

constexpr int kTitleWidth = 200;
constexpr int kUrlWidth = 270;

QTreeView* ResultList(CheckedLinkModel* rows)
{
    auto* list = new QTreeView;
    // The selection model and the columns used below exist only once the model is set.
    list->setModel(rows);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->header()->setFirstSectionMovable(true);
    list->setColumnWidth(CheckedLinkModel::TitleColumn, kTitleWidth);
    list->setColumnWidth(CheckedLinkModel::UrlColumn, kUrlWidth);
    // The space bar toggles the current cell, and only the title has a box.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                     [list](const QModelIndex& current) {
                         // This raises currentChanged again if the cell changes, but by then the
                         // title is current, so it ends there. NoUpdate leaves the selection
                         // alone.
                         list->selectionModel()->setCurrentIndex(current.siblingAtColumn(CheckedLinkModel::TitleColumn),
                                                                 QItemSelectionModel::NoUpdate);
                     });
    return list;
}

}  // namespace

CLinkExtractDlg::CLinkExtractDlg(CQuilHtmlView* page, LinkTree& extractedLinks, QWidget* parent)
    : QDialog(parent), m_page(page), m_extractedLinks(extractedLinks), m_rows(new CheckedLinkModel(this)),
      m_links(new QCheckBox("リンクを抽出(&L)")), m_images(new QCheckBox("イメージを抽出(&I)")),
      m_selectionOnly(new QCheckBox("選択範囲内のみを対象にする(&S)")), m_includeUrls(new QLineEdit("*")),
      m_excludeUrls(new QLineEdit), m_includeTitles(new QLineEdit("*")), m_excludeTitles(new QLineEdit)
{
    setWindowTitle("詳細リンク抽出");
    QPushButton* extract = Button("抽出(&P)", this, &CLinkExtractDlg::accept);
    setLayout(Column({
        ConditionGroup(),
        ResultList(m_rows),
        Row({Button("コピー(&C)", this, &CLinkExtractDlg::OnCopy), Stretch(), extract,
             Button("中止(&C)", this, &CLinkExtractDlg::reject)}),
    }));
    extract->setDefault(true);
    resize(QSize(34, 30) * fontMetrics().height());

    // Checked before the signals are connected, so that opening the dialog asks the page just
    // once.
    m_links->setChecked(true);
    for (QCheckBox* box : {m_links, m_images, m_selectionOnly})
        connect(box, &QCheckBox::toggled, this, &CLinkExtractDlg::Extract);
    for (QLineEdit* edit : {m_includeUrls, m_excludeUrls, m_includeTitles, m_excludeTitles})
        connect(edit, &QLineEdit::textEdited, this, &CLinkExtractDlg::Extract);
    Extract();
}

void CLinkExtractDlg::accept()
{
    // The rows still answer an earlier question.
    m_acceptWhenAnswered = m_page && m_pendingAnswers > 0;
    // Once the page has closed there is no answer to wait for: the flag is then false, and the
    // rows on show are filed at once.
    if (m_acceptWhenAnswered)
        return;
    // Without a page from the start there is no source, and the dialog closes without making a
    // folder.
    if (m_source) {
        const LinkItem record(ItemType::Folder, m_source->title);
        if (const ItemId folder = m_extractedLinks.InsertItem(record, kRootId, kInsertFirst))
            m_extractedLinks.InsertLinks(folder, kInsertLast, m_rows->CheckedLinks());
    }
    QDialog::accept();
}

QGroupBox* CLinkExtractDlg::ConditionGroup()
{
    const auto withAddressButton = [this](QLineEdit* edit, const QString& text) {
        return Row({edit, Button(text, this, [this, edit] { TakePageAddress(edit); })});
    };
    auto* patterns = new QFormLayout;
    patterns->addRow(LabelFor("抽出URL(&N)", m_includeUrls), withAddressButton(m_includeUrls, "&URL"));
    patterns->addRow(LabelFor("非抽出URL(&D)", m_excludeUrls), withAddressButton(m_excludeUrls, "U&RL"));
    patterns->addRow("抽出タイトル(&T)", m_includeTitles);
    patterns->addRow("非抽出タイトル(&I)", m_excludeTitles);
    return Group("条件設定", Column({patterns, Group({}, Row({m_links, m_images, m_selectionOnly, Stretch()}))}));
}

// The patterns act at once on what is known. The page is asked again all the same, as it may have grown.
void CLinkExtractDlg::Extract()
{
    ShowMatches();
    if (!m_page)
        return;
    m_source = m_page->GetPage();
    // Counted before the question is sent, so the count is right even if the answer comes within
    // the call.
    ++m_pendingAnswers;
    setCursor(Qt::BusyCursor);
    const Extraction what{
        .selectionOnly = m_selectionOnly->isChecked(), .images = m_images->isChecked(), .links = m_links->isChecked()};
    // The dialog may be gone when the answer comes, hence the QPointer.
    m_page->ExtractLinks(what, [dialog = QPointer(this)](const QList<PageLink>& links) {
        if (dialog)
            dialog->OnExtracted(links);
    });
}

void CLinkExtractDlg::OnExtracted(const QList<PageLink>& links)
{
    if (links != m_found) {
        m_found = links;
        ShowMatches();
    }
    // After three quick edits the first two answers may refresh the list but leave the busy
    // cursor; the third ends the wait.
    if (--m_pendingAnswers > 0)
        return;
    unsetCursor();
    // The user may have cancelled while waiting, and a hidden dialog must not file anything.
    if (m_acceptWhenAnswered && isVisible())
        accept();
}

void CLinkExtractDlg::ShowMatches()
{
    const LinkFilter filter{m_includeUrls->text(), m_excludeUrls->text(), m_includeTitles->text(),
                            m_excludeTitles->text()};
    // Filtering a copy lets a looser pattern bring links back without a new answer from the page.
    QList<PageLink> matches = m_found;
    matches.removeIf([&filter](const PageLink& link) { return !filter.Keeps(link); });
    m_rows->SetLinks(std::move(matches));
}

void CLinkExtractDlg::TakePageAddress(QLineEdit* patterns)
{
    if (!m_page)
        return;
    patterns->setText(PatternBelow(m_page->GetPageURL()));
    // setText does not raise textEdited, so the new pattern has to be applied here.
    Extract();
}

void CLinkExtractDlg::OnCopy()
{
    QString text;
    // Each address ends with a newline, the last one too.
    for (const PageLink& link : m_rows->CheckedLinks())
        text += link.url + '\n';
    QApplication::clipboard()->setText(text);
}
