/*
 * Finds form controls by the captions and labels a user sees, and changes them so that the signals
 * of a user's input follow. A labelled combo box gets an entry chosen, and any other labelled
 * control is taken for a line edit.
 */
#include "tests/support/widgets/form_input.h"

#include "kit/property_sheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

PropertyPage& TurnToPage(QWidget& sheet, const QString& caption)
{
    auto& pages = dynamic_cast<PropertySheet&>(sheet);
    pages.SetActivePage(int(pages.PageCaptions().indexOf(caption)));
    // A new page is shown and laid out by posted events. Until then a click could miss its controls.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Comes second, since the calls delivered above may themselves post layout requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return *pages.ActivePage();
}

void ChooseEntry(QComboBox& box, const QString& entry)
{
    const int index = box.findText(entry);
    QVERIFY2(index >= 0, qPrintable("No entry " + entry));
    box.setCurrentIndex(index);
    // Setting the index from code does not emit this signal, which Qt keeps for a user's choice.
    emit box.activated(index);
}

void ReplaceText(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    // Replaces the selection as an edit, so textEdited is emitted, which setText would not do.
    edit.insert(text);
}

void EnterValue(const QWidget& parent, const QString& label, const QString& text)
{
    if (auto* box = qobject_cast<QComboBox*>(&BuddyOf(parent, label)))
        ChooseEntry(*box, text);
    else
        ReplaceText(ControlOf<QLineEdit>(parent, label), text);
}

void ClickButtons(const QWidget& parent, const QStringList& texts)
{
    for (const QString& text : texts)
        ClickButton(parent, text);
}
