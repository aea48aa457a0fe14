/*
 * Checks what the address edit suggests and how a suggestion is taken. CompleteAddress finds
 * addresses of the history and paths on the disk by their start, and EnableAutoComplete shows such
 * a list below a line edit. The tests share one document, whose history is filled once before the
 * first of them.
 */
#include "browser/address_completion.h"

#include "tests/support/document_fixture.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QAbstractItemView>

class AddressCompletionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* url : {"https://www.example.jp/news", "https://www.example.jp/", "http://other.jp/example"})
            m_store.doc->AddToHistory("Title", url);
    }

    void SuggestsVisitedAddressesByTheirStart()
    {
        const QStringList site{"https://www.example.jp/", "https://www.example.jp/news"};
        for (const char* typed : {"EXA", "www.e", "https://"})
            QCOMPARE(CompleteAddress(typed, &m_store.doc->GetHistory()), site);
        QCOMPARE(CompleteAddress("news", &m_store.doc->GetHistory()), QStringList());
    }

    void SuggestsFiles()
    {
        const QDir folder(m_store.folder.path());
        for (const char* name : {"資料", "資産", "写真"})
            QVERIFY(folder.mkdir(name));
        // Paths are suggested without a history as well.
        QCOMPARE(CompleteAddress(folder.filePath("資"), nullptr).size(), 2);
        QCOMPARE(CompleteAddress(folder.filePath("写"), nullptr), QStringList(folder.filePath("写真")));
    }

    void EnterTakesTheChosenSuggestionOnce()
    {
        QLineEdit edit;
        EnableAutoComplete(&edit, &m_store.doc->GetHistory());
        // Narrow on purpose, so that a list of the edit's own width would cut the address.
        edit.setFixedWidth(60);
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QSignalSpy entered(&edit, &QLineEdit::returnPressed);

        QTest::keyClicks(&edit, "ot");
        const auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
        QVERIFY(list);
        // Wider than the edit: the whole address can be read.
        QVERIFY(list->viewport()->width() > list->fontMetrics().horizontalAdvance("http://other.jp/example"));
        // The keys go to the list, as the open popup is what receives them.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        // The list and the edit both deal with Return, but the address must be entered only once.
        QTRY_COMPARE(entered.size(), 1);
        QCOMPARE(edit.text(), "http://other.jp/example");
        QVERIFY(!QApplication::activePopupWidget());
    }

private:
    DocumentFixture m_store;
};

QUILLMERE_WIDGET_TEST_MAIN(AddressCompletionTest)
#include "address_completion_test.moc"
