/*
 * Exercises a property sheet of three like pages, each tied to its own set of values, and the
 * number edit those pages use. Text is typed into the controls found by their labels, then OK,
 * Apply or Cancel is pressed, and the values show what was written back. Other tests check which
 * number texts are refused, how a refusal keeps the sheet on its page, and how the keyboard moves
 * through pages and controls.
 */
#include "kit/form_page.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QListWidget>
#include <QTabWidget>

namespace {

struct Values {
    QString name = "before";
    int size = 10;
    int applied = 0;
};

class ValuesPage : public FormPage {
public:
    explicit ValuesPage(Values& values)
    {
        // The range is 1 to 50, and this edit brings a number beyond it to the nearest end: 99 is
        // stored as 50.
        NumberEdit* size = ClampedEdit(values.size, NumberEdit::Sign::Signed, 1, 50);
        setLayout(Fields({{"name", TextEdit(values.name)}, {"size", size}}));
        // Counts the times the page was applied, so a page left alone can be told from one applied
        // with unchanged values.
        WhenApplied([&values] { ++values.applied; });
    }
};

struct Fixture {
    explicit Fixture(PropertySheet::Navigation navigation = PropertySheet::Navigation::Tabs)
        : sheet("sheet", nullptr, navigation)
    {
        // The sheet gets a function that makes the page, not the page itself. The captured
        // reference means the array's element, not the loop variable, so it stays valid after the
        // loop.
        for (Values& page : values)
            sheet.AddPage("page", [&page] { return new ValuesPage(page); });
        sheet.show();
    }

    void Type(const QString& label, const QString& text)
    {
        auto& edit = ControlOf<QLineEdit>(sheet, label);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    // Declared before the sheet, so the values outlive the pages that refer to them.
    std::array<Values, 3> values;
    PropertySheet sheet;
};

}  // namespace

class PropertySheetTest : public QObject {
    Q_OBJECT

private slots:
    void okAppliesOnlyThePagesThatWereOpened()
    {
        Fixture f;
        f.Type("name", "first");
        f.sheet.SetActivePage(2);
        f.Type("size", "99");
        ClickButton(f.sheet, "OK");

        QCOMPARE(f.sheet.result(), QDialog::Accepted);
        QCOMPARE(f.values[0].name, "first");
        // The second page was never shown, so OK has nothing to apply there.
        QCOMPARE(f.values[1].applied, 0);
        QCOMPARE(f.values[2].size, 50);
    }

    void cancelKeepsOnlyWhatWasApplied()
    {
        Fixture f;
        const QAbstractButton& apply = ButtonOf(f.sheet, "適用");
        QVERIFY(!apply.isEnabled());
        f.Type("name", "applied");
        // Applying writes the values and disables the button until the next edit, but leaves the
        // sheet open.
        ClickButton(f.sheet, "適用");
        QVERIFY(f.sheet.isVisible());
        QVERIFY(!apply.isEnabled());

        f.Type("name", "dropped");
        QVERIFY(apply.isEnabled());
        ClickButton(f.sheet, "キャンセル");
        QVERIFY(!f.sheet.isVisible());
        QCOMPARE(f.values[0].name, "applied");
    }

    void numbersAreChecked_data()
    {
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // Full-width digits and the spaces around them are accepted, so the refusal is empty.
        QTest::newRow("full-width digits") << true << " １２ "
                                           << "";
        QTest::newRow("empty") << true << ""
                               << "整数を入力してください。";
        QTest::newRow("fraction") << true << "1.5"
                                  << "整数を入力してください。";
        // This is 2^32 + 12. Cut to 32 bits it would be 12, which is in the range, so it has to be
        // refused before any such cut.
        QTest::newRow("beyond 32 bits") << true << "4294967308"
                                        << "整数を入力してください。";
        QTest::newRow("negative") << false << "-1"
                                  << "正の整数を入力してください。";
        QTest::newRow("out of range") << true << "21"
                                      << "5 から 20 までの整数を入力してください。";
    }

    void numbersAreChecked()
    {
        QFETCH(bool, isSigned);
        QFETCH(QString, text);
        NumberEdit edit(isSigned ? NumberEdit::Sign::Signed : NumberEdit::Sign::Unsigned);
        edit.SetRange(5, 20);
        edit.SetValue(12);
        edit.setText(text);
        QTEST(edit.Refusal(), "refusal");
        // Holds in each row: the full-width text reads as 12, and a refused text leaves the 12 set
        // before.
        QCOMPARE(edit.Value(), 12);
    }

    void aRefusedNumberHoldsThePageAndAppliesNothing()
    {
        Fixture f(PropertySheet::Navigation::SideList);
        auto* list = f.sheet.findChild<QListWidget*>();
        f.Type("name", "typed");
        f.Type("size", "many");

        QString message;
        // Set up before the click, because the message box is modal and the click doesn't return
        // until it is answered. The second answer is for the attempt to change the page.
        ModalOperator user({AnswerMessage("OK", &message), AnswerMessage("OK")});
        ClickButton(f.sheet, "OK");
        QCOMPARE(message, "整数を入力してください。");
        QVERIFY(f.sheet.isVisible());
        // The name was fine, yet it isn't written either: one refused field holds back the whole
        // page.
        QCOMPARE(f.values[0].name, "before");
        QCOMPARE(ControlOf<QLineEdit>(f.sheet, "size").selectedText(), "many");

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTRY_VERIFY(user.IsDone());
        QCOMPARE(f.sheet.ActiveIndex(), 0);
        // The list has already moved its selection when the page refuses to go, so the row must be
        // put back to match.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->item(0)->isSelected());
    }

    void theKeyboardTurnsPagesAndFollowsTheirLayout()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.sheet));
        // Back from the first page goes round to the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f.sheet.ActiveIndex(), 2);

        f.sheet.findChild<QTabWidget*>()->setFocus();
        // Tab follows the layout from top to bottom and then leaves the page for the sheet's
        // buttons.
        const QWidgetList stops{&BuddyOf(f.sheet, "name"), &BuddyOf(f.sheet, "size"), &ButtonOf(f.sheet, "OK")};
        for (QWidget* stop : stops) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stop);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.sheet.ActiveIndex(), 0);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(PropertySheetTest)
#include "property_sheet_test.moc"
