#include "tests/support/widgets/real_input.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

void PlayInput(QStringList steps)
{
    // On a busy machine, Qt would merge two strokes of a gesture into one move.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QEventLoop loop;
    QTimer pace;
    pace.setSingleShot(true);
    pace.setInterval(std::chrono::milliseconds(30));
    QObject::connect(&pace, &QTimer::timeout, &loop, [&] {
        if (steps.isEmpty()) {
            loop.quit();
            return;
        }
        if (QProcess::execute("xdotool", steps.takeFirst().split(u' ')) != 0)
            qFatal("xdotool has failed");
        // The display answers only after it has sent the step's events.
        QCursor::pos();
        pace.start();
    });
    pace.start();
    loop.exec();
}

QString MouseTo(QPoint position)
{
    return QStringLiteral("mousemove %1 %2").arg(position.x()).arg(position.y());
}

// The first move starts the drag, the second finds the target and the third gets its answer.
void DragWithMouse(QPoint from, QPoint to)
{
    PlayInput({MouseTo(from), "mousedown 1", MouseTo(from + QPoint(15, 0)), MouseTo(to + QPoint(2, 0)), MouseTo(to),
               "mouseup 1"});
}
