/*
 * Plays made-up mouse events into a CDHTMLEventSink and checks three things: the commands it
 * posts, whether it keeps a move from the page, and whether it lets the context menu open. Mouse
 * keeps the position, the held buttons and the clock between events, so a test only names the
 * steps or the button. The sink has to look at the settings while it works, because the tests
 * change them after it has been built. OnContextMenu is asked after the mouse events, since its
 * answer depends on what they did.
 */
#include "browser/event_sink.h"

#include "tests/support/widgets/widget_test_main.h"

namespace {

// Feeds a sink with the events of one mouse.
struct Mouse {
    // The rows of ReadsStrokes count on the threshold of 6: a step of 6 is a stroke, a slow step
    // of 5 is not.
    Mouse()
    {
        settings.general = General::MouseGestures;
        settings.gestureSensitivity = 6;
    }

    bool Send(QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
    {
        // A release event must no longer list its own button among the held ones. A move passes
        // NoButton, which leaves the flags as they were.
        buttons.setFlag(button, type != QEvent::MouseButtonRelease);
        QMouseEvent event(type, position, position, button, buttons, modifiers);
        // The time is set by hand so that the pace of a drag does not depend on how fast the test
        // runs.
        event.setTimestamp(time);
        return sink.OnMouseEvent(event);
    }

    // Answers whether the last move was kept from the page.
    bool DragRight(const QList<QPoint>& steps, int millisecondsPerStep = 20)
    {
        bool kept = false;
        Send(QEvent::MouseButtonPress, Qt::RightButton);
        for (const QPoint step : steps) {
            position += step;
            time += millisecondsPerStep;
            kept = Send(QEvent::MouseMove);
        }
        Send(QEvent::MouseButtonRelease, Qt::RightButton);
        return kept;
    }

    // The settings and the list stand before the sink because its initializer uses them. The
    // lambda holds this, so a Mouse must stay where it was built.
    CPropertyStore settings;
    QList<Command> posted;
    CDHTMLEventSink sink{settings, [this](Command command) { posted << command; }};
    QPoint position{300, 300};
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    quint64 time = 1000;
};

}  // namespace

class EventSinkTest : public QObject {
    Q_OBJECT

private slots:
    void ReadsStrokes_data()
    {
        QTest::addColumn<QList<QPoint>>("steps");
        QTest::addColumn<int>("pace");
        QTest::addColumn<QString>("gesture");
        using Steps = QList<QPoint>;
        // The digits lie as on a numeric keypad: 6 is right, 2 down, 4 left and 8 up.
        QTest::newRow("right, down") << Steps{{10, 0}, {0, 10}} << 20 << "62";
        QTest::newRow("left, up at the threshold") << Steps{{-6, 0}, {0, -6}} << 20 << "48";
        QTest::newRow("a tie is vertical") << Steps{{10, 10}} << 20 << "2";
        QTest::newRow("one long stroke") << Steps{{10, 0}, {10, 0}} << 20 << "6";
        QTest::newRow("a pause repeats") << Steps{{10, 0}, {1, 0}, {10, 0}} << 20 << "66";
        // No single step of 1 reaches 6, so quick small steps have to be added up.
        QTest::newRow("a fast mouse") << Steps(100, {1, 0}) + Steps(100, {0, 1}) << 1 << "62";
        // The mouse travels 100 pixels each way, but only 5 per axis in 20 milliseconds, so
        // distance alone makes no stroke.
        QTest::newRow("too slow") << Steps(20, {5, 5}) << 20 << "";
    }

    void ReadsStrokes()
    {
        QFETCH(QList<QPoint>, steps);
        QFETCH(int, pace);
        QFETCH(QString, gesture);
        Mouse mouse;
        mouse.settings.SetGesture(gesture, Command::Back);
        // This holds for the slow row too: the move is kept from the page even when no stroke
        // comes of it.
        QVERIFY(mouse.DragRight(steps, pace));
        QCOMPARE(mouse.posted, gesture.isEmpty() ? QList<Command>() : QList{Command::Back});
        QCOMPARE(mouse.sink.OnContextMenu({}), gesture.isEmpty());
    }

    void AnUnknownGestureStillHoldsBackTheMenu()
    {
        Mouse mouse;
        mouse.DragRight({{10, 0}});
        QVERIFY(mouse.posted.isEmpty());
        QVERIFY(!mouse.sink.OnContextMenu({}));

        // The same sink goes on, so nothing from the first drag may still hold back the menu.
        mouse.settings.SetGeneral(General::MouseGestures, false);
        QVERIFY(!mouse.DragRight({{10, 0}}));
        QVERIFY(mouse.sink.OnContextMenu({}));
    }

    void EachClickPostsItsOwnCommand()
    {
        using S = CPropertyStore;
        using namespace Qt;
        // Mixed modifiers fix the precedence: Control wins over Alt and Shift, Shift wins over
        // Alt, and a held left button wins over Control.
        const struct {
            Command S::*setting;
            QList<MouseButton> buttons;
            KeyboardModifiers modifiers;
        } cases[] = {
            {&S::browserWheelClick, {MiddleButton}, {}},
            {&S::browserCtrlWClick, {MiddleButton}, ControlModifier | AltModifier},
            {&S::browserShiftWClick, {MiddleButton}, ShiftModifier | AltModifier},
            {&S::browserAltWClick, {MiddleButton}, AltModifier},
            {&S::browserCtrlRClick, {RightButton}, ControlModifier | ShiftModifier},
            {&S::browserShiftRClick, {RightButton}, ShiftModifier},
            {&S::browserAltRClick, {RightButton}, AltModifier},
            {&S::browserLeftWClick, {LeftButton, MiddleButton}, ControlModifier},
            {&S::browserLeftRClick, {LeftButton, RightButton}, {}},
        };
        for (const auto& c : cases) {
            Mouse mouse;
            mouse.modifiers = c.modifiers;
            QVERIFY(mouse.sink.OnContextMenu(c.modifiers));
            // A wrongly chosen setting shows up as Stop instead of Home.
            for (const auto& other : cases)
                mouse.settings.*other.setting = &other == &c ? Command::Home : Command::Stop;
            // The presses still reach the page, even the one that posts the command.
            for (const MouseButton button : c.buttons)
                QVERIFY(!mouse.Send(QEvent::MouseButtonPress, button));
            QCOMPARE(mouse.posted, QList{Command::Home});
            if (c.buttons.contains(RightButton))
                QVERIFY(!mouse.sink.OnContextMenu(c.modifiers));
        }
    }
};

QUILLMERE_WIDGET_TEST_MAIN(EventSinkTest)
#include "event_sink_test.moc"
