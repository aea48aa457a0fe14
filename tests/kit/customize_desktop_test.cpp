/*
 * Checks that a toolbar follows its customising dialog while the dialog is still open: dragging
 * between the two lists adds, moves and removes buttons, and the dialog keeps off the bar when new
 * options make it taller. Each test shows the dialog without a modal loop, waits until it is
 * active and then looks at the bar itself, retrying where the change may arrive with later events.
 */
#include "kit/bars/customize_dialog.h"
#include "tests/support/widgets/bar_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/real_input.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

using enum Command;

namespace {

// In the upper half of the row, where a drop goes before it.
QPoint OnScreen(const QListWidget& list, int row)
{
    return list.viewport()->mapToGlobal(list.visualItemRect(list.item(row)).center() - QPoint(0, 5));
}

}  // namespace

class CustomizeTest : public QObject {
    Q_OBJECT

private slots:
    void DraggingAddsMovesAndRemovesButtons()
    {
        RecordingRoute commands;
        SampleToolBar bar(commands.route);
        bar.SetShownButtons({Back, Stop, Refresh, Home, TextSizeMenu});
        CCustomizeDialog dialog(bar);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const auto& available = ControlOf<QListWidget>(dialog, "追加できるボタン:");
        const auto& onBar = ControlOf<QListWidget>(dialog, "現在のボタン:");

        // Row 1 of the available buttons is Print and row 1 of the bar's list is Stop, so Print
        // lands between Back and Stop.
        DragWithMouse(OnScreen(available, 1), OnScreen(onBar, 1));
        QTRY_COMPARE(bar.ShownButtons(), Commands({Back, Print, Stop, Refresh, Home, TextSizeMenu}));
        DragWithMouse(OnScreen(onBar, 3), OnScreen(available, 0));
        QTRY_COMPARE(bar.ShownButtons(), Commands({Back, Print, Stop, Home, TextSizeMenu}));
        // With Refresh gone, TextSizeMenu is row 4 and Print row 1. Each drag counts its rows from
        // the result of the one before.
        DragWithMouse(OnScreen(onBar, 4), OnScreen(onBar, 1));
        QTRY_COMPARE(bar.ShownButtons(), Commands({Back, TextSizeMenu, Print, Stop, Home}));
        // Below the row that stands for the end of the bar.
        DragWithMouse(OnScreen(onBar, 0), OnScreen(onBar, 5) + QPoint(0, 40));
        QTRY_COMPARE(bar.ShownButtons(), Commands({TextSizeMenu, Print, Stop, Home, Back}));
        // Five buttons and the row for the end of the bar.
        QCOMPARE(onBar.count(), 6);
    }

    // Large pictures with their labels below make the bar as tall as it gets; the title bar must not cover them.
    void TheDialogStaysClearOfTheBarAsItGrows()
    {
        RecordingRoute commands;
        // Declared before the bar and so destroyed after it: the layout makes the bar a child of
        // the window, which would otherwise delete an object on the stack.
        QWidget window;
        SampleToolBar bar(commands.route);
        bar.SetIconOptions(IconOption::Small);
        bar.SetTextOptions(TextOption::None);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&bar);
        layout->addStretch();
        window.setGeometry(40, 40, 600, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        CCustomizeDialog dialog(bar);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto& text = ControlOf<QComboBox>(dialog, "テキスト:");
        auto& icons = ControlOf<QComboBox>(dialog, "アイコン:");
        QTest::keyClick(&icons, Qt::Key_Down);
        QTest::keyClick(&text, Qt::Key_Home);
        QCOMPARE(bar.GetTextOptions(), TextOption::Below);
        QCOMPARE(bar.GetIconOptions(), IconOption::Large);
        // The rectangle below is taken once, so the bar must have reached its full height by then,
        // or the check could pass against a smaller bar.
        QTRY_COMPARE(bar.height(), bar.TallestHeight());
        const QRect barOnScreen(bar.mapToGlobal(QPoint(0, 0)), bar.size());
        QTRY_VERIFY2(
            !dialog.frameGeometry().intersects(barOnScreen),
            qPrintable(
                QString("frame from %1, bar down to %2").arg(dialog.frameGeometry().top()).arg(barOnScreen.bottom())));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(CustomizeTest)
#include "customize_desktop_test.moc"
