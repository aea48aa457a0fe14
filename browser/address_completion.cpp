#include "browser/address_completion.h"

#include "store/link_tree.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>

namespace {

constexpr int kMaxSuggestions = 50;
constexpr int kVisibleSuggestions = 12;
constexpr int kTextMargins = 16;  // of a row, on both sides together

QStringList CompletePath(const QString& typed)
{
    const QString path = QDir::fromNativeSeparators(typed);
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    const QStringView start = QStringView(path).mid(folder.size());
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    filters.setFlag(QDir::Hidden, start.startsWith(u'.'));

    QStringList paths;
    for (const QString& name : QDir(folder).entryList(filters, QDir::Name | QDir::IgnoreCase)) {
        if (paths.size() < kMaxSuggestions && name.startsWith(start, Qt::CaseInsensitive))
            paths << QDir::toNativeSeparators(folder + name);
    }
    return paths;
}

bool AddressStartsWith(QStringView address, QStringView typed)
{
    if (address.startsWith(typed, Qt::CaseInsensitive))
        return true;
    for (const QStringView lead : {QStringView(u"https://"), QStringView(u"http://"), QStringView(u"www.")}) {
        if (!address.startsWith(lead))
            continue;
        address = address.mid(lead.size());
        if (address.startsWith(typed, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList CompleteFromHistory(const QString& typed, const LinkTreeSnapshot& history)
{
    QSet<QString> found;
    history.ForEachInSubtree(kRootId, [&](ItemId, const LinkTreeItem& item, int) {
        if (item.GetType() == ItemType::Link && AddressStartsWith(item.GetURL(), typed))
            found.insert(item.GetURL());
    });
    // Shortest first, so that a site's front page comes before its articles.
    QStringList addresses = found.values();
    std::sort(addresses.begin(), addresses.end(),
              [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    return addresses.mid(0, kMaxSuggestions);
}

class AddressCompleter : public QObject {
public:
    AddressCompleter(QLineEdit* edit, const LinkTreeSnapshot* history) : QObject(edit), m_edit(edit), m_history(history)
    {
        connect(edit, &QLineEdit::textEdited, this, &AddressCompleter::Suggest);
    }

private:
    void Suggest(const QString& typed)
    {
        if (!m_completer)
            CreateCompleter();
        const QStringList suggestions = CompleteAddress(typed, m_history);
        m_model->setStringList(suggestions);
        if (suggestions.isEmpty()) {
            m_completer->popup()->hide();
            return;
        }
        m_completer->complete(PopupRect(suggestions));
        m_completer->popup()->setCurrentIndex({});
    }

    // At least as wide as the edit, and wide enough for the longest suggestion, so that addresses that begin alike
    // can be told apart. The completer keeps it on the screen.
    QRect PopupRect(const QStringList& suggestions) const
    {
        const QAbstractItemView* popup = m_completer->popup();
        int widest = 0;
        for (const QString& suggestion : suggestions)
            widest = std::max(widest, popup->fontMetrics().horizontalAdvance(suggestion));
        const int chrome = 2 * popup->frameWidth() + popup->verticalScrollBar()->sizeHint().width() + kTextMargins;
        QRect rect = m_edit->rect();
        rect.setWidth(std::max(rect.width(), widest + chrome));
        return rect;
    }

    // The completer is not handed to the edit: a combo box would take a choice for one of its own entries.
    void CreateCompleter()
    {
        m_model = new QStringListModel(this);
        m_completer = new QCompleter(m_model, this);
        m_completer->setMaxVisibleItems(kVisibleSuggestions);
        m_completer->setWidget(m_edit);
        connect(m_completer, qOverload<const QString&>(&QCompleter::highlighted), m_edit, &QLineEdit::setText);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), m_edit, &QLineEdit::setText);
        m_completer->popup()->installEventFilter(this);
    }

    // Enter closes the list and then does what it always does in the edit, once.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_completer->popup()->hide();
        QCoreApplication::postEvent(m_edit->focusProxy() ? m_edit->focusProxy() : m_edit, event->clone());
        return true;
    }

    QLineEdit* m_edit;
    const LinkTreeSnapshot* m_history;
    QStringListModel* m_model = nullptr;
    QCompleter* m_completer = nullptr;
};

}  // namespace

void EnableAutoComplete(QLineEdit* edit, const LinkTreeSnapshot* history)
{
    new AddressCompleter(edit, history);
}

QStringList CompleteAddress(const QString& typed, const LinkTreeSnapshot* history)
{
    // To Qt, a path that starts with a colon names the program's own resources.
    if (typed.isEmpty() || typed.startsWith(u':'))
        return {};
    if (QDir::isAbsolutePath(typed))
        return CompletePath(typed);
    return history ? CompleteFromHistory(typed, *history) : QStringList();
}
