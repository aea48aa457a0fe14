/*
 * Keeps one search dialog for a tab as its child and hands the searching to the engine. FindNext
 * sends the text and the flags; the answer comes back later through findTextFinished, which fills
 * the result line. Ending the dialog, in whatever way, clears the search in the page. The dialog
 * also filters the events of its tab, so that it closes when the tab is hidden.
 */
#include "browser/engine/dialogs/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

void FindDialog::Open(QWidget& tab, QWebEnginePage& page)
{
    // The tab is the dialog's parent, so this lookup is the only record that one exists. Closing
    // merely hides it, so the last text and options are still there next time.
    auto* dialog = tab.findChild<FindDialog*>();
    if (!dialog)
        dialog = new FindDialog(tab, page);
    // Without a selection the last text stays. simplified() turns line breaks and runs of spaces
    // into single spaces, so a selection over two lines fits the one-line field.
    if (page.hasSelection())
        dialog->m_text->setText(page.selectedText().simplified());
    dialog->m_text->selectAll();
    dialog->m_text->setFocus();
    // Until there is a result, its line takes no room.
    dialog->m_result->hide();
    dialog->show();
    dialog->activateWindow();
}

FindDialog::FindDialog(QWidget& tab, QWebEnginePage& page)
    : QDialog(&tab), m_page(page), m_text(new QLineEdit), m_matchCase(new QCheckBox("大文字と小文字を区別する(&C)")),
      m_upwards(new QRadioButton("上へ(&U)")), m_result(new QLabel)
{
    setWindowTitle("検索");
    auto* label = new QLabel("検索する文字列(&N):");
    label->setBuddy(m_text);
    auto* downwards = new QRadioButton("下へ(&D)");
    downwards->setChecked(true);
    auto* next = new QPushButton("次を検索(&F)");
    next->setDefault(true);
    // Matches the empty field; textChanged below enables it with the first character.
    next->setEnabled(false);
    auto* close = new QPushButton("閉じる");

    auto* options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addSpacing(fontMetrics().height());
    options->addWidget(m_upwards);
    options->addWidget(downwards);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(next, 0, 2);
    grid->addWidget(close, 1, 2);
    grid->addWidget(m_result, 2, 0, 1, 3);

    connect(m_text, &QLineEdit::textChanged, next, [next](const QString& text) { next->setEnabled(!text.isEmpty()); });
    connect(next, &QPushButton::clicked, this, &FindDialog::FindNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // An empty search makes the engine drop its highlights.
    connect(this, &QDialog::finished, &page, [&page] { page.findText({}); });
    // With five matches and the second one active, the line reads "5 件中 2 件目".
    connect(&page, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& result) {
        const int count = result.numberOfMatches();
        m_result->setText(count == 0 ? "見つかりませんでした。"
                                     : QString("%1 件中 %2 件目").arg(count).arg(result.activeMatch()));
        m_result->show();
    });
    tab.installEventFilter(this);
}

// It would otherwise stay in front of another tab and search the hidden one.
bool FindDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide comes from the window system, as when the window is minimised, and leaves
    // the dialog open.
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    return QDialog::eventFilter(watched, event);
}

void FindDialog::FindNext()
{
    QWebEnginePage::FindFlags flags;
    flags.setFlag(QWebEnginePage::FindBackward, m_upwards->isChecked());
    flags.setFlag(QWebEnginePage::FindCaseSensitively, m_matchCase->isChecked());
    m_page.findText(m_text->text(), flags);
}
