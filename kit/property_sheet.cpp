/*
 * Runs a dialog whose tabs hold empty holders until a page is opened for the first time. A choice
 * by tab, side list or key ends in SetActivePage, which first looks for a refused number, then
 * moves m_active, builds the page and brings tabs and list into line. OK and Apply share one path
 * that makes the same check and then lets the built pages write.
 */
#include "kit/property_sheet.h"

#include "kit/number_edit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int kSideListPadding = 10;

// The controls of the page that Tab reaches, in that order.
QWidgetList TabStops(QWidget& page)
{
    QWidgetList stops;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // page and skips what lies outside. A widget with a focus proxy is left out because the proxy
    // takes the focus in its place.
    for (QWidget* widget = page.nextInFocusChain(); widget != &page; widget = widget->nextInFocusChain()) {
        if (page.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops << widget;
    }
    return stops;
}

}  // namespace

void PropertyPage::SetModified()
{
    // The flag is for a page that changes during its construction, when the sheet is not yet
    // connected to the signal. BuildPage reads it right after the factory returns.
    m_modified = true;
    emit Modified();
}

// The signals watched here and below also report changes made by code. A page therefore fills its
// controls before it watches them, or it would count as modified from the start.
void PropertyPage::Watch(QAbstractButton* button)
{
    connect(button, &QAbstractButton::toggled, this, &PropertyPage::SetModified);
}

void PropertyPage::Watch(QComboBox* box)
{
    connect(box, &QComboBox::currentIndexChanged, this, &PropertyPage::SetModified);
}

void PropertyPage::Watch(QLineEdit* edit)
{
    connect(edit, &QLineEdit::textChanged, this, &PropertyPage::SetModified);
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, Navigation navigation)
    : QDialog(parent), m_tabs(new QTabWidget), m_pageArea(new QGridLayout)
{
    setWindowTitle(caption);

    auto* body = new QHBoxLayout;
    if (navigation == Navigation::SideList) {
        m_sideList = new QListWidget;
        m_sideList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        body->addWidget(m_sideList);
        m_tabs->tabBar()->hide();
        m_tabs->setFocusPolicy(Qt::NoFocus);  // or Tab would stop on the hidden bar
        // Queued, since the list goes on to select the row after it has announced it.
        connect(
            m_sideList, &QListWidget::currentRowChanged, this, [this] { SetActivePage(m_sideList->currentRow()); },
            Qt::QueuedConnection);
    }
    m_pageArea->addWidget(m_tabs);
    body->addLayout(m_pageArea, 1);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertySheet::SetActivePage);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_apply = m_buttons->button(QDialogButtonBox::Apply);
    m_apply->setEnabled(false);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    connect(m_apply, &QPushButton::clicked, this, &PropertySheet::Apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(m_buttons);
    // The dialog only learns of a default button that it already holds.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    AddPageKeys();
}

void PropertySheet::AddPage(const QString& caption, PageFactory factory)
{
    m_pages.push_back({std::move(factory)});
    // The holder gives the page its tab and caption; BuildPage later puts the page into the
    // holder's layout.
    auto* holder = new QWidget;
    (new QVBoxLayout(holder))->setContentsMargins({});
    m_tabs->addTab(holder, caption);

    if (m_sideList) {
        const QSize size = fontMetrics().size(0, caption) + QSize(3 * kSideListPadding, kSideListPadding);
        (new QListWidgetItem(caption, m_sideList))->setSizeHint(size);
        // setFixedWidth also sets the minimum width, so reading that back keeps the width of the
        // widest caption so far.
        m_sideList->setFixedWidth(std::max(m_sideList->minimumWidth(), size.width()));
        m_sideList->setCurrentRow(m_active);
    }
    // The first call builds the first page; later calls find the open page built and return at
    // once.
    BuildPage(m_active);
}

// Both numbers count font heights, the width too: with a font 16 pixels high, 30 by 20 reserves
// 480 by 320 pixels.
void PropertySheet::ReservePageSize(int width, int height)
{
    // A minimum size on the tabs themselves would squeeze a page that needs more.
    m_pageArea->setColumnMinimumWidth(0, width * fontMetrics().height());
    m_pageArea->setRowMinimumHeight(0, height * fontMetrics().height());
}

QStringList PropertySheet::PageCaptions() const
{
    QStringList captions;
    for (int index = 0; index < m_tabs->count(); ++index)
        captions << m_tabs->tabText(index);
    return captions;
}

void PropertySheet::SetActivePage(int index)
{
    // The test for the active index also ends the echo: ShowSelection changes tabs and list, whose
    // signals come back here with the index already in m_active.
    if (index == m_active || index < 0 || index >= int(m_pages.size()))
        return;
    if (NumberEdit* refused = RefusedEdit()) {
        // The tab bar or the list has already moved to the new page when its signal arrives. Going
        // back first makes the refused edit visible, so that it can take the focus after the
        // message.
        ShowSelection(m_active);
        refused->Validate();
        return;
    }
    // Has to change before ShowSelection, or the signals from there would start the switch again.
    m_active = index;
    BuildPage(index);
    ShowSelection(index);
}

void PropertySheet::accept()
{
    if (Apply())
        QDialog::accept();
}

void PropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when the window is restored; the focus
    // then stays where the user left it.
    if (event->spontaneous() || m_pages.empty())
        return;
    // Without a side list the focus goes to the first control of the page, or to the tabs when the
    // page has none.
    QWidget* first = m_sideList ? m_sideList : TabStops(*ActivePage()).value(0, m_tabs);
    first->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
}

void PropertySheet::AddPageKeys()
{
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, step] : keys) {
        // Adding the count keeps the remainder from going negative: with three pages, a step of -1
        // from page 0 gives (0 - 1 + 3) % 3 = 2.
        new QShortcut(key, this, this,
                      [this, step = step] { SetActivePage((m_active + step + m_tabs->count()) % m_tabs->count()); });
    }
}

void PropertySheet::ShowSelection(int index)
{
    m_tabs->setCurrentIndex(index);
    if (m_sideList)
        m_sideList->setCurrentRow(index);
}

void PropertySheet::BuildPage(int index)
{
    Slot& slot = m_pages[index];
    if (slot.page)
        return;
    slot.page = slot.factory();
    m_tabs->widget(index)->layout()->addWidget(slot.page);
    connect(slot.page, &PropertyPage::Modified, this, [this] { m_apply->setEnabled(true); });
    if (slot.page->IsModified())
        m_apply->setEnabled(true);

    // New controls join the tab order at its end, behind the sheet's buttons. The box itself cannot be moved along
    // with its buttons, so it must not stand for them.
    m_buttons->setFocusProxy(nullptr);
    const QWidgetList stops = TabStops(*slot.page);
    // For a page without tab stops the position is -1, and value falls back to the tabs. The
    // buttons are then chained one after another behind the last control.
    QWidget* previous = stops.value(stops.size() - 1, m_tabs);
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Apply}) {
        setTabOrder(previous, m_buttons->button(which));
        previous = m_buttons->button(which);
    }
}

// Only the open page can hold one: no page is left while it does.
NumberEdit* PropertySheet::RefusedEdit() const
{
    for (NumberEdit* edit : ActivePage()->findChildren<NumberEdit*>()) {
        if (edit->isEnabled() && !edit->Refusal().isEmpty())
            return edit;
    }
    return nullptr;
}

bool PropertySheet::Apply()
{
    // RefusedEdit returns only enabled edits with refused text, so Validate answers false here.
    // That keeps the dialog open on OK, and no page has written anything yet.
    if (NumberEdit* refused = RefusedEdit())
        return refused->Validate();
    // Each page that was built writes, whether it was modified or not.
    for (const Slot& slot : m_pages) {
        if (slot.page)
            slot.page->OnApply();
    }
    m_apply->setEnabled(false);
    return true;
}
