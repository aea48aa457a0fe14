/*
 * Drives a flat button and a link widget with synthetic mouse and key events and checks what they
 * paint, emit and open. The button is judged by its pixels: one helper makes a small coloured
 * square, another finds where that colour first shows in a grab, so a change of picture, place or
 * frame becomes a colour found at some point or nowhere. The link is watched through a subclass
 * that records addresses instead of opening them.
 */
#include "kit/flat_button.h"
#include "kit/hyper_link.h"
#include "kit/skin.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A 4 x 4 square in the corner of a magenta bitmap.
QImage Bitmap(QColor color)
{
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(kSkinMaskColor);
    // The temporary painter ends with this statement, so nothing is painting on the image any more
    // when it is returned.
    QPainter(&bitmap).fillRect(0, 0, 4, 4, color);
    return bitmap;
}

// Where the colour first shows in the widget.
std::optional<QPoint> Find(QWidget& widget, QColor color)
{
    // Rows are scanned from the top and each from the left, so for a filled square the answer is
    // its upper left corner. That makes positions comparable between states.
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color.rgb())
                return QPoint(x, y);
        }
    }
    return {};
}

class RecordingLink : public CHyperLink {
public:
    using CHyperLink::CHyperLink;
    QColor Color() const { return palette().color(foregroundRole()); }

    QStringList opened;

protected:
    void OpenLink(const QString& url) override { opened << url; }
};

}  // namespace

class SmallControlsTest : public QObject {
    Q_OBJECT

private slots:
    void flatButtonFollowsTheMouse()
    {
        QWidget window;
        window.resize(200, 100);
        CFlatButton button(&window);
        button.setFocusPolicy(Qt::NoFocus);
        QVERIFY(button.SetBitmaps(Bitmap(Qt::red), kSkinMaskColor, Bitmap(Qt::blue), kSkinMaskColor));
        QSignalSpy clicks(&button, &CFlatButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Events go to the window and not to the button, so Qt itself picks the receiver and
        // produces enter and leave events.
        QWindow* const screen = window.windowHandle();
        const QPoint inside = button.geometry().center();
        const QPoint outside(150, 50);
        const QColor frame = button.palette().color(QPalette::Mid);

        QTest::mouseMove(screen, outside);
        const std::optional<QPoint> resting = Find(button, Qt::blue);
        QVERIFY(resting && !Find(button, kSkinMaskColor) && !Find(button, frame));

        QTest::mouseMove(screen, inside);
        QVERIFY(Find(button, Qt::red) == resting && Find(button, frame));
        QTest::mousePress(screen, Qt::LeftButton, {}, inside);
        // While pressed, the picture sits one pixel further right and down than at rest.
        QVERIFY(Find(button, Qt::red) == *resting + QPoint(1, 1));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, inside);
        QCOMPARE(clicks.size(), 1);

        // A drag that began elsewhere does not light it up.
        QTest::mouseMove(screen, outside);
        QTest::mousePress(screen, Qt::LeftButton, {}, outside);
        QTest::mouseMove(screen, inside);
        QVERIFY(Find(button, Qt::blue) && !Find(button, frame));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, inside);

        button.setEnabled(false);
        QVERIFY(!Find(button, Qt::blue) && !Find(button, Qt::red) && !Find(button, frame));
    }

    void linkOpensOnlyOnAClickWithoutMovement()
    {
        // The address holds markup characters and is compared whole below, so escaping or dropping
        // them would show.
        const QString url = "http://example.test/<b>";
        RecordingLink link(url);
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));
        QVERIFY(link.font().underline());
        QWindow* const screen = link.windowHandle();
        const QPoint point(5, 5);

        QTest::mousePress(screen, Qt::LeftButton, {}, point);
        QCOMPARE(link.Color(), QColor(Qt::red));
        // A single pixel of movement is enough to turn the press into no click.
        QTest::mouseMove(screen, point + QPoint(1, 0));
        QCOMPARE(link.cursor().shape(), Qt::ForbiddenCursor);
        QTest::mouseRelease(screen, Qt::LeftButton, {}, point + QPoint(1, 0));
        QVERIFY(link.opened.isEmpty());
        QCOMPARE(link.Color(), QColor(Qt::blue));
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);

        QTest::mouseClick(screen, Qt::LeftButton, {}, point);
        QCOMPARE(link.opened, QStringList{url});
        // The colour now differs from the blue of the abandoned press: only an opened link counts
        // as visited.
        QCOMPARE(link.Color(), QColor(Qt::darkMagenta));

        // The keyboard opens it as well; the two entries are the click above and this key.
        QTest::keyClick(&link, Qt::Key_Space);
        QCOMPARE(link.opened.size(), 2);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(SmallControlsTest)
#include "small_controls_test.moc"
