// The engine calls back from within its own work, which a dialog would hold up, and even while a page is deleted.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// A callback for the engine that hands its result to `done` from the event loop, unless `context` has gone by then.
template <typename Result>
std::function<void(const Result&)> FromEventLoop(QObject& context, std::function<void(const Result&)> done)
{
    return [context = QPointer(&context), done = std::move(done)](const Result& result) {
        if (context && done)
            QMetaObject::invokeMethod(
                context, [done, result] { done(result); }, Qt::QueuedConnection);
    };
}
