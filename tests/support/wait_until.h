// Waiting for what the engine does.
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs a real event loop: QTest's waits sleep after every event, which slows the engine to a crawl.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(25s);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(5ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

#define EVENTUALLY(condition) QVERIFY2(WaitUntil([&] { return bool(condition); }), #condition)
#define EVENTUALLY_EQUAL(actual, expected)                                                                             \
    do {                                                                                                               \
        if (!WaitUntil([&] { return (actual) == (expected); }))                                                        \
            QCOMPARE(actual, expected);                                                                                \
    } while (false)
