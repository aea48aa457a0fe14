/*
 * Compares toolbar pictures pixel by pixel to check where they come from: the program's own
 * drawings or a bitmap the user put in place of a skin file. StripWith() writes the given bytes to
 * a file and builds a strip on it, and the tests compare the strip's icons with those ToolIcon()
 * draws. An unchanged, damaged or missing file must lead back to the drawings. Background images
 * and files that can't be read normally are tested directly through the load functions.
 */
#include "kit/skin.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr ToolStrip kStrips[] = {ToolStrip::Navigation, ToolStrip::ViewMode, ToolStrip::Favorites, ToolStrip::Function};
constexpr QSize kSmall = ToolImageSize(ToolSize::Small);

// One fixed format lets images be compared with ==. At a scale of 2 the result has twice the width
// and height asked for.
QImage Pixels(const QIcon& icon, QSize size, qreal scale = 1, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, scale, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool IsBlank(const QImage& image)
{
    // In a premultiplied format zero bytes mean fully transparent, so nothing was drawn.
    return std::all_of(image.constBits(), image.constBits() + image.sizeInBytes(), [](uchar byte) { return !byte; });
}

// Two small images, red and green; the first pixel of the second is magenta.
QByteArray UsersStrip()
{
    QImage strip(2 * kSmall.width(), kSmall.height(), QImage::Format_RGB32);
    strip.fill(Qt::red);
    // The temporary painter ends with this statement, so the image is free again when the next
    // line sets a pixel.
    QPainter(&strip).fillRect(QRect({kSmall.width(), 0}, kSmall), Qt::green);
    strip.setPixel(kSmall.width(), 0, kSkinMaskColor);
    QBuffer buffer;
    strip.save(&buffer, "bmp");
    return buffer.data();
}

}  // namespace

class SkinTest : public QObject {
    Q_OBJECT

    // The small view-mode strip with this file for its normal look.
    SkinnedStrip StripWith(const QByteArray& content)
    {
        QFile file(m_folder.filePath("strip.bmp"));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        file.close();
        // Only the normal look has a file that exists. One of the others is missing and one has no
        // name, so both must fall back to the drawings.
        return {ToolStrip::ViewMode, ToolSize::Small, {file.fileName(), m_folder.filePath("missing.bmp"), {}}};
    }

    QTemporaryDir m_folder;

private slots:
    void everyPictureIsDrawnAtTheScreensScale()
    {
        QList<QIcon> icons;
        for (int picture = 0; picture <= int(Picture::Secure); ++picture)
            icons << PictureIcon(Picture(picture));
        for (const ToolStrip strip : kStrips) {
            for (int index = 0; index < ToolImageCount(strip); ++index)
                icons << ToolIcon(strip, index);
        }
        // Removes the null icons and counts them in one go; a picture that loses its drawing
        // raises the count above six.
        QCOMPARE(icons.removeIf([](const QIcon& icon) { return icon.isNull(); }), 6);
        for (const QIcon& icon : icons) {
            const QImage normal = Pixels(icon, kSmall, 2);
            QCOMPARE(normal.size(), 2 * kSmall);
            QVERIFY(!IsBlank(normal));
            QVERIFY(Pixels(icon, kSmall, 2, QIcon::Active) != normal);
            QVERIFY(Pixels(icon, kSmall, 2, QIcon::Disabled).allGray());
        }
        QVERIFY(Pixels(SwitchIcon(Picture::Images, true), kSmall) !=
                Pixels(SwitchIcon(Picture::Images, false), kSmall));
    }

    void shippedFilesAreCompleteAndGiveWayToTheDrawings()
    {
        // QFINDTESTDATA finds the skin folder itself, and dir() then gives the folder around it,
        // from which the skin files' names start.
        const QDir sources = QFileInfo(QFINDTESTDATA("../../skin")).dir();
        QVERIFY(!LoadSkinBitmap(sources.filePath(kSkinBackgroundFile.toString())).isNull());
        for (const ToolStrip strip : kStrips) {
            for (const ToolSize size : {ToolSize::Small, ToolSize::Large}) {
                const QSize cell = ToolImageSize(size);
                SkinFiles files = DefaultSkinFiles(strip, size);
                for (QString& file : files) {
                    // Written back through the reference, so the strip built below gets full
                    // paths.
                    file = sources.filePath(file);
                    const QImage bitmap = LoadSkinBitmap(file);
                    QCOMPARE(bitmap.size(), QSize(cell.width() * ToolImageCount(strip), cell.height()));
                    QCOMPARE(bitmap.pixel(0, cell.height() - 1), kSkinMaskColor);
                }
                // The shipped file has pixels for a scale of 1 only, so being equal at 2 means
                // that the drawing was used.
                QCOMPARE(Pixels(SkinnedStrip(strip, size, files).Icon(1), cell, 2),
                         Pixels(ToolIcon(strip, 1), cell, 2));
            }
        }
    }

    void aReplacedFileWinsForTheImagesAndLookItHolds()
    {
        const SkinnedStrip strip = StripWith(UsersStrip());
        const QImage second = Pixels(strip.Icon(1), kSmall);
        QCOMPARE(second.pixelColor(1, 0), QColor(Qt::green));
        // The magenta pixel is the mask colour and turns transparent, while its neighbour stays
        // green.
        QCOMPARE(second.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(Pixels(strip.Icon(1), kSmall, 1, QIcon::Active),
                 Pixels(ToolIcon(ToolStrip::ViewMode, 1), kSmall, 1, QIcon::Active));
        // The file holds two images, so the third comes from the drawings.
        QCOMPARE(Pixels(strip.Icon(2), kSmall), Pixels(ToolIcon(ToolStrip::ViewMode, 2), kSmall));
    }

    void aShippedFileThatWasEditedOrRenamedCountsAsReplaced()
    {
        QByteArray edited = MakeSkinFile(ToolStrip::ViewMode, ToolSize::Small, ToolLook::Normal);
        // A BMP stores its rows from the bottom up, so the last three bytes are the top right
        // pixel, which belongs to the fourth image.
        edited.replace(edited.size() - 3, 3, QByteArray(3, '\0'));
        QCOMPARE(Pixels(StripWith(edited).Icon(3), kSmall).pixelColor(kSmall.width() - 1, 0), QColor(Qt::black));

        // The content is a shipped one, but for another look. Under the normal look's name it
        // counts as the user's choice and is shown.
        const QByteArray renamed = MakeSkinFile(ToolStrip::ViewMode, ToolSize::Small, ToolLook::Disabled);
        QVERIFY(Pixels(StripWith(renamed).Icon(0), kSmall) != Pixels(ToolIcon(ToolStrip::ViewMode, 0), kSmall));
    }

    void aDamagedFileChangesNothing_data()
    {
        // The width follows the 14 bytes of the file header and the 4 bytes of the next header's
        // size.
        constexpr int kWidthAt = 18;
        QByteArray absurd = UsersStrip();
        qToLittleEndian<qint32>(0x7fffffff, absurd.data() + kWidthAt);
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no bitmap") << QByteArray(500, 'x');
        // Ends in the middle of the width, which takes up bytes 18 to 21.
        QTest::newRow("cut in the header") << UsersStrip().left(20);
        QTest::newRow("cut in the pixels") << UsersStrip().chopped(200);
        QTest::newRow("absurd width") << absurd;
        QTest::newRow("another kind of picture") << [] {
            QBuffer png;
            // A sound picture of a fitting size, so only its format can be the reason to refuse
            // it.
            QImage(kSmall * 4, QImage::Format_RGB32).save(&png, "png");
            return png.data();
        }();
    }

    void aDamagedFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        QCOMPARE(Pixels(StripWith(content).Icon(0), kSmall), Pixels(ToolIcon(ToolStrip::ViewMode, 0), kSmall));
    }

    // Opening a pipe would wait for a writer for ever.
    void aPipeInPlaceOfAFileIsNotRead()
    {
        const QByteArray pipe = QFile::encodeName(m_folder.filePath("pipe.bmp"));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        // Runs on another thread so that a load that hangs can be noticed after ten seconds.
        auto loaded = std::async(std::launch::async, [&pipe] { return LoadSkinBitmap(QFile::decodeName(pipe)); });
        const bool ended = loaded.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Frees a load stuck on the pipe: opening and closing the writing end lets the reader go
        // on to the end of the data. O_NONBLOCK keeps this thread from waiting in turn when nobody
        // is reading. Without the loop, the future would block the test for ever.
        while (loaded.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            close(open(pipe.constData(), O_WRONLY | O_NONBLOCK));
        QVERIFY(ended);
        QVERIFY(loaded.get().isNull());
    }

    void aBackgroundWithAColourTableTakesOnTheWindowsColours()
    {
        QImage tile(3, 1, QImage::Format_Indexed8);
        tile.setColorTable({qRgb(1, 2, 3), qRgb(128, 128, 128), qRgb(0, 90, 0)});
        // Pixel x uses entry x of the table, so each entry can be checked through its own pixel.
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, 0, x);
        const QString file = m_folder.filePath("back.bmp");
        QVERIFY(tile.save(file));

        const QPalette palette(Qt::cyan);
        const QImage background = LoadSkinBackground(file, palette);
        // The near-black entry takes the window colour and the middle grey the dark one; the green
        // is no such shade and stays as it is.
        QCOMPARE(background.pixel(0, 0), palette.window().color().rgb());
        QCOMPARE(background.pixel(1, 0), palette.dark().color().rgb());
        QCOMPARE(background.pixel(2, 0), qRgb(0, 90, 0));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(SkinTest)
#include "skin_test.moc"
