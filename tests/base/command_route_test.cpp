/*
 * Checks which map acts on a command and when listeners hear of changes. A route asks a function
 * for the maps of a command and goes through them in order, where a disabled state stops the
 * command. Send acts at once and tells whether it did, while Post and Invalidate take effect from
 * the event loop, so tests of these must let the loop run.
 */
#include "base/command_route.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>

class CommandRouteTest : public QObject {
    Q_OBJECT

private slots:
    void TheFirstTargetActsUnlessDisabled()
    {
        QStringList done;
        bool enabled = false;
        CommandMap view, frame;
        view.Add(Command::NewFile, [&] { done << "view"; });
        // A state without an action. While it is disabled the command stops here, and once enabled
        // the action of the frame behind it runs.
        view.AddState(Command::OpenFile).EnabledWhen([&] { return enabled; });
        frame.Add(Command::NewFile, [&] { done << "frame"; });
        frame.Add(Command::OpenFile, [&] { done << "open"; });
        // The list may hold null for a target that is absent, and the route passes over it.
        CommandRoute route([&](Command) { return std::vector<const CommandMap*>{nullptr, &view, &frame}; });

        QVERIFY(route.Send(Command::NewFile));
        QVERIFY(!route.Send(Command::OpenFile));
        // No map knows SaveFile, which counts as disabled.
        QVERIFY(!route.State(Command::SaveFile).enabled);
        enabled = true;
        route.Post(Command::OpenFile);
        // Still without "open", as Post has only queued it.
        QCOMPARE(done, QStringList{"view"});
        QTRY_COMPARE(done, QStringList({"view", "open"}));
    }

    void RangesPassTheirIndex()
    {
        int chosen = -1;
        CommandMap target;
        target.AddRange(Command::RecentFileFirst, Command::RecentFileLast, [&](int index) { chosen = index; })
            .CheckedWhen([&](int index) { return index == chosen; });
        CommandRoute route(target);
        QVERIFY(route.Send(Command::RecentFileLast));
        // The index counts from the first command of the range, so the last of four gives 3.
        QCOMPARE(chosen, 3);
        QVERIFY(route.State(Command::RecentFileLast).checked && !route.State(Command::RecentFileFirst).checked);
    }

    // What is asked or sent before the targets are laid reaches none of them; what is posted waits for them.
    void ARouteAsksNobodyBeforeItsTargetsAreLaid()
    {
        QStringList done;
        CommandMap frame;
        frame.Add(Command::NewFile, [&] { done << "new"; });
        frame.Add(Command::OpenFile, [&] { done << "open"; });
        CommandRoute route;
        QSignalSpy changes(&route, &CommandRoute::StatesChanged);
        QVERIFY(!route.Handles(Command::NewFile));
        QVERIFY(!route.State(Command::NewFile).enabled);
        QVERIFY(!route.Send(Command::NewFile));
        route.Post(Command::OpenFile);

        route.SetTargets([&](Command) { return std::vector<const CommandMap*>{&frame}; });
        QVERIFY(route.State(Command::NewFile).enabled);
        QTRY_COMPARE(done, QStringList{"open"});
        QVERIFY(!changes.isEmpty());  // so that bars and menus read the states again
    }

    void InvalidationsAreMerged()
    {
        const CommandMap target;
        CommandRoute route(target);
        QSignalSpy changes(&route, &CommandRoute::StatesChanged);
        route.Invalidate();
        route.Invalidate();
        QVERIFY(changes.wait());
        // Gives a second signal the chance to arrive before they are counted.
        QCoreApplication::processEvents();
        QCOMPARE(changes.size(), 1);
    }
};

QUILLMERE_TEST_MAIN(CommandRouteTest)
#include "command_route_test.moc"
