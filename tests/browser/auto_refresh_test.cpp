// The timer that reloads a tab's page, and the dialog that asks for its interval.
#include "tab_host_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

class AutoRefreshTest : public QObject {
    Q_OBJECT

private slots:
    void RefreshesOnATimer()
    {
        TabHostFixture f;
        f.LoadTabs("A");
        QString refusal;
        // Both answers go to the same dialog: 86401 is one above the limit and refused, which
        // leaves the dialog open for 1.
        const auto enterIntervals = [](QWidget& dialog) {
            for (const char* seconds : {"86401", "1"}) {
                ControlOf<QLineEdit>(dialog, "更新間隔").setText(seconds);
                ClickButton(dialog, "セット");
            }
        };
        // The message opens during the first click on the button, so its answer must be ready as
        // the second step.
        ModalOperator user({enterIntervals, AnswerMessage("OK", &refusal)});
        f.route.Send(Command::AutoRefresh);
        QCOMPARE(refusal, "0 から 86400 までの整数を入力してください。");
        // One request comes from loading the tab, so three mean that the timer fired at least
        // twice.
        EVENTUALLY(f.server.Count("/A") >= 3);
        // Sent while the timer runs, the command turns it off.
        f.route.Send(Command::AutoRefresh);
        QCOMPARE(f.Active().GetAutoRefresh(), 0);
    }

    void SurvivesATabThatClosesUnderItsDialog()
    {
        TabHostFixture f;
        f.LoadTabs("AB");
        const QPointer<CQuilHtmlView> view = &f.Active();
        ModalOperator user({[&](QWidget& dialog) {
            f.tabs.CloseActiveTab();
            // Deletes the view while the dialog is still open, without waiting for an outer event
            // loop. The click then finds its tab gone.
            QCoreApplication::sendPostedEvents(view, QEvent::DeferredDelete);
            ClickButton(dialog, "セット");
        }});
        f.route.Send(Command::AutoRefresh);
        QVERIFY(!view);
        QCOMPARE(f.Labels(), "[A]");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(AutoRefreshTest)
#include "auto_refresh_test.moc"
