/*
 * Drives a real frame window with a menu bar and a toolbar by keyboard and mouse, and compares the
 * commands that reach the recording route with those expected. The toolbar's minimum width decides
 * how many menus fit, so the same keys can be tried with the menus on the bar or behind its
 * chevron. A line edit in the centre holds the focus at the start; it shows whether the focus
 * comes back and whether any key was typed into it by mistake. The window must be active before
 * keys are sent.
 */
#include "kit/frame_wnd_ex.h"
#include "tests/support/widgets/bar_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/widgets/window_input.h"

#include <QLineEdit>

using enum Command;

namespace {

// The letter after & is the one that chooses an entry, so V opens the second menu and R then takes
// Refresh.
constexpr MenuEntry kMore[] = {{Print, u"&Print"}};
constexpr MenuEntry kFile[] = {{NewTab, u"&New"}, {u"&More", kMore}};
constexpr MenuEntry kView[] = {{Stop, u"&Stop"}, {Refresh, u"&Refresh"}};
constexpr MenuEntry kHelp[] = {{About, u"&About"}};
constexpr MenuEntry kMenu[] = {{u"ファイル(&F)", kFile}, {u"表示(&V)", kView}, {u"ヘルプ(&H)", kHelp}};

constexpr int kRoomForAll = 500;
constexpr int kRoomForOneMenu = 150;
constexpr int kRoomForNoMenu = 70;

// The route is the first base, so it is built before the frame that sends to it and destroyed
// after it.
struct Frame : RecordingRoute, CFrameWndEx {
    // A toolbar beside the menu bar leaves it about so much room.
    explicit Frame(int room = kRoomForAll)
    {
        // The hash is read at each key press, so a test can fill it after the frame is built. A
        // key that isn't in it gives a default Command.
        LoadFrame(kMenu, route, [this](QKeyCombination keys) { return accelerators.value(keys.toCombined()); });
        setCentralWidget(edit);
        // The window is 500 wide: with a room of 150 the toolbar insists on 350, and with 500 it
        // insists on nothing.
        GetReBar().AddBar(new SampleToolBar(route), {.id = 1, .width = kRestOfRow, .minimumBarWidth = 500 - room});
        resize(500, 200);
        show();
        edit->setFocus();
    }

    bool IsReady() { return QTest::qWaitForWindowActive(this); }

    void Type(const QList<QKeyCombination>& keys)
    {
        for (const QKeyCombination key : keys)
            TypeKey(*this, key.key(), key.keyboardModifiers());
    }

    QPoint ButtonCenter(int index) const { return GetMenuBar().actionGeometry(GetMenuBar().actions()[index]).center(); }

    QHash<int, Command> accelerators;
    QLineEdit* edit = new QLineEdit;
};

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void KeysReachEveryMenu_data()
    {
        using namespace Qt;
        using Keys = QList<QKeyCombination>;
        QTest::addColumn<int>("room");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<Command>("chosen");
        QTest::newRow("alt and letter") << kRoomForAll << Keys{ALT | Key_V, Key_Return} << Stop;
        // Left from the first menu goes round to the last, where Down opens it and Return takes
        // About.
        QTest::newRow("alt, then arrows") << kRoomForAll << Keys{Key_Alt, Key_Left, Key_Down, Key_Return} << About;
        QTest::newRow("F10, then letters") << kRoomForAll << Keys{Key_F10, Key_V, Key_R} << Refresh;
        // The first entry, New, has no submenu, so Right moves on to the next menu and Return
        // takes its first entry, Stop.
        QTest::newRow("right goes on") << kRoomForAll << Keys{ALT | Key_F, Key_Right, Key_Return} << Stop;
        QTest::newRow("right opens") << kRoomForAll << Keys{ALT | Key_F, Key_Down, Key_Right, Key_Return} << Print;
        // Escape closes the menu but stays on the bar, so a bare H still opens the help menu.
        QTest::newRow("escape to the bar") << kRoomForAll << Keys{ALT | Key_F, Key_Escape, Key_H, Key_A} << About;
        QTest::newRow("escape leaves") << kRoomForAll << Keys{Key_F10, Key_Escape} << None;
        QTest::newRow("clipped, alt and letter") << kRoomForOneMenu << Keys{ALT | Key_H, Key_Return} << About;
        QTest::newRow("clipped, letter") << kRoomForOneMenu << Keys{Key_Alt, Key_V, Key_R} << Refresh;
        // Right goes from the one menu that fits to the chevron, Down opens it, and Right opens
        // the first hidden menu, whose first entry is Stop.
        QTest::newRow("clipped, arrows") << kRoomForOneMenu << Keys{Key_Alt, Key_Right, Key_Down, Key_Right, Key_Return}
                                         << Stop;
    }

    void KeysReachEveryMenu()
    {
        QFETCH(int, room);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(Command, chosen);
        Frame frame(room);
        QVERIFY(frame.IsReady());
        // Either the three menus, or the one that fits and the chevron.
        QCOMPARE(frame.GetMenuBar().actions().size(), room == kRoomForAll ? 3 : 2);
        frame.Type(keys);
        QTRY_COMPARE(frame.sent, chosen == None ? Commands() : Commands{chosen});
        QTRY_VERIFY(frame.edit->hasFocus());
        // Letters meant for the menus must not end up in the edit.
        QCOMPARE(frame.edit->text(), "");
    }

    void KeyboardModeOpensTheChevronWhenNoMenuFits()
    {
        Frame frame(kRoomForNoMenu);
        QVERIFY(frame.IsReady());
        QCOMPARE(frame.GetMenuBar().actions().size(), 1);
        // F10 already opens the chevron's list at the file menu; Down goes to the view menu, Right
        // opens it and Return takes Stop.
        frame.Type({Qt::Key_F10, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
        QTRY_COMPARE(frame.sent, Commands{Stop});
        QTRY_VERIFY(frame.edit->hasFocus());
    }

    void SpaceInKeyboardModeOpensTheWindowMenu()
    {
        Frame frame;
        QVERIFY(frame.IsReady());
        // X maximizes through the window menu, and C closes the frame the same way below.
        frame.Type({Qt::Key_Alt, Qt::Key_Space, Qt::Key_X});
        QTRY_VERIFY(frame.isMaximized() && frame.edit->hasFocus());
        frame.Type({Qt::Key_Alt, Qt::Key_Space, Qt::Key_C});
        QTRY_VERIFY(!frame.isVisible());
        QCOMPARE(frame.edit->text(), "");
    }

    void AcceleratorsComeBeforeTheMenuBarAndTheFocus()
    {
        Frame frame;
        QVERIFY(frame.IsReady());
        frame.accelerators = {{Qt::Key_F10, Home}, {(Qt::ALT | Qt::Key_F).toCombined(), Back}, {Qt::Key_X, Stop}};
        frame.disabled << Stop;
        // F10 and Alt+F send their commands and don't touch the menu bar. X belongs to a disabled
        // command, so it is neither sent nor typed, while Y has no accelerator and reaches the
        // edit.
        frame.Type({Qt::Key_F10, Qt::ALT | Qt::Key_F, Qt::Key_X, Qt::Key_Y});
        QTRY_COMPARE(frame.sent, Commands({Home, Back}));
        QCOMPARE(frame.edit->text(), "y");
    }

    void MouseMovesBetweenMenusThatShowStates()
    {
        Frame frame;
        QVERIFY(frame.IsReady());
        frame.disabled << Stop;
        frame.checked << Refresh;
        const CMenuBar& bar = frame.GetMenuBar();
        const CommandMenu& view = *bar.GetMenu()->SubmenuAt(1);
        ClickAt(bar, frame.ButtonCenter(0));
        // No second click: with one menu open, moving over another button is enough to switch.
        MoveMouseTo(bar, frame.ButtonCenter(1));
        QTRY_VERIFY(view.isVisible());
        QVERIFY(!view.FindAction(Stop)->isEnabled() && view.FindAction(Refresh)->isChecked());
        frame.Type({Qt::Key_R});
        QCOMPARE(frame.sent, Commands{Refresh});
    }

    void ClickElsewhereLeavesKeyboardModeAndArrives()
    {
        Frame frame;
        QVERIFY(frame.IsReady());
        frame.Type({Qt::Key_Alt});
        QVERIFY(frame.GetMenuBar().hasFocus());
        const auto& toolBar = *frame.findChild<CToolBarEx*>();
        // One click has to do both: end keyboard mode, giving the focus back to the edit, and
        // press the button.
        ClickAt(toolBar, toolBar.ButtonRect(Home).center());
        QTRY_COMPARE(frame.sent, Commands{Home});
        QVERIFY(frame.edit->hasFocus());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(FrameTest)
#include "frame_desktop_test.moc"
