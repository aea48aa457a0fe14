/*
 * Checks that a closed page outlives its view until the engine has finished drawing it.
 * RecordingView loads a page from a local server, the manager owns the page, and DrawingLeft tells
 * how long drawing may still go on. One test closes a view while the manager lives on, the other
 * destroys the manager straight after.
 */
#include "engine_fixture.h"
#include "tests/support/own_process.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

// The engine draws a page on a thread of its own, which must be done with it before the page goes, or the program
// crashes. Each case has an engine of its own, as one goes at exit.
struct Engine {
    // The order matters: the manager refers to the two members before it, so it is built last and
    // destroyed first.
    platform::Registry registry;
    CInternetSettings internet{registry};
    CHtmlOccManager manager{registry, internet};

    // The pages are the manager's only children.
    QObject* OnlyPage() const
    {
        // Null also when there are several, so that a test never watches the wrong page.
        const QObjectList pages = manager.children();
        return pages.size() == 1 ? pages.first() : nullptr;
    }
};

}  // namespace

class ClosingViewsTest : public QObject {
    Q_OBJECT

private slots:
    void APageGoesOnceTheEngineHasStoppedDrawingIt_data()
    {
        QTest::addColumn<bool>("hiddenLongBefore");
        QTest::newRow("shown to the last") << false;
        QTest::newRow("a tab in the background") << true;
    }

    void APageGoesOnceTheEngineHasStoppedDrawingIt()
    {
        IN_OWN_PROCESS({});
        QFETCH(bool, hiddenLongBefore);
        PageServer server;
        Engine engine;
        auto view = std::make_unique<RecordingView>(engine.manager);
        QVERIFY(view->Load(server.Serve("/a", "text")));
        const QPointer<QObject> page = engine.OnlyPage();
        QVERIFY(page);
        if (hiddenLongBefore) {
            view->hide();
            // Once a hidden page has no drawing left, closing it need not wait.
            EVENTUALLY(engine.manager.DrawingLeft() == 0ms);
        }

        view.reset();
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are asked for by their type, as a plain sendPostedEvents may leave
        // them for a later turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Gone at once if it was hidden long before, and still there if it was shown until now.
        QCOMPARE(page.isNull(), hiddenLongBefore);
        EVENTUALLY(page.isNull());
    }

    void AtExitThePagesGoOnceTheEngineHasStoppedDrawingThem()
    {
        IN_OWN_PROCESS({});
        PageServer server;
        QElapsedTimer sinceClosed;
        // Declared outside the block, as the page may go only in the engine's destructor, which
        // then writes here. It stays -1 if the page never goes, and the last check fails.
        qint64 goneAfter = -1;
        std::chrono::milliseconds drawing{};
        {
            Engine engine;
            auto view = std::make_unique<RecordingView>(engine.manager);
            QVERIFY(view->Load(server.Serve("/a", "text")));
            QObject* page = engine.OnlyPage();
            QVERIFY(page);
            connect(page, &QObject::destroyed, [&] { goneAfter = sinceClosed.elapsed(); });
            // Started before DrawingLeft is read, so the time measured cannot come out shorter
            // than the wait it is compared with.
            sinceClosed.start();
            view.reset();
            drawing = engine.manager.DrawingLeft();
        }
        // With no drawing left the next check would hold for a page that went at once.
        QVERIFY(drawing > 0ms);
        QVERIFY2(goneAfter >= drawing.count(), qPrintable(QString::number(goneAfter)));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ClosingViewsTest)
#include "closing_views_test.moc"
