/*
 * Serves toolbar pictures from bitmap strips on disk or from the drawings behind ToolIcon, and
 * makes such strips itself. SkinnedStrip reads each file, compares its stamp, decodes what differs
 * into m_replaced, and Icon cuts one cell per look from there. MakeSkinFile goes the other way: it
 * renders the drawings, flattens them onto the mask colour and stamps the result. Both ways share
 * StampOf, DefaultSkinFiles and the order of kLooks, so a change there has to suit reading and
 * writing alike.
 */
#include "kit/skin.h"

#include "kit/drawing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace {

// Indexed by the value of ToolStrip. The names also enter the stamp through DefaultSkinFiles, so a
// file stamped under one spelling counts as replaced once the spelling changes here.
constexpr const char* kStripNames[] = {"toolbar1", "toolbar2", "toolbar_favorate", "toolbar_function"};

struct Look {
    QIcon::Mode mode;
    const char* fileSuffix;
};
constexpr Look kLooks[] = {{QIcon::Normal, ""}, {QIcon::Active, "_hot"}, {QIcon::Disabled, "_disabled"}};

constexpr qint64 kMaxFileSize = 32 << 20;
constexpr int kMaxBitmapSide = 4096;

// Places in the headers of a bitmap file.
constexpr int kStampAt = 6;  // the reserved bytes
constexpr int kStampSize = 4;
constexpr int kPixelOffsetAt = 10;
constexpr int kInfoSizeAt = 14;
constexpr int kDepthAt = 28;
constexpr int kCompressionAt = 30;
constexpr int kHeadersSize = 54;
constexpr quint32 kOldInfoSize = 12;
constexpr int kOldDepthAt = 24;
constexpr quint32 kRunLength8 = 1;
constexpr quint32 kRunLength4 = 2;

// Gives an empty array when the file is absent, not a regular file, too large or cannot be opened.
// An absolute name stays as it is, since filePath leaves those alone.
QByteArray ReadSkinFile(QString name)
{
    name.replace(u'\\', u'/');
    QFile file(QFile::exists(name) ? name : QDir(QCoreApplication::applicationDirPath()).filePath(name));
    // Opening a pipe would wait for a writer.
    const bool readable = QFileInfo(file).isFile() && file.size() <= kMaxFileSize && file.open(QIODevice::ReadOnly);
    return readable ? file.read(file.size()) : QByteArray();
}

// Qt takes a file that ends early for a whole one and leaves the missing rows undefined.
bool HoldsAllRows(const QByteArray& file, QSize size)
{
    if (file.size() < kHeadersSize)
        return false;
    const auto number = [&file](int at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    const bool oldHeader = number(kInfoSizeAt) == kOldInfoSize;
    // The old header has no compression field, so these bytes mean something else there.
    // Run-length rows have no fixed length, so the calculation below cannot apply to them.
    if (!oldHeader && (number(kCompressionAt) == kRunLength8 || number(kCompressionAt) == kRunLength4))
        return true;
    const qint64 depth = qFromLittleEndian<quint16>(file.constData() + (oldHeader ? kOldDepthAt : kDepthAt));
    // Rows are padded to groups of four bytes: 21 pixels of 24 bits are 504 bits, (504 + 31) / 32
    // gives 16 groups, so 64 bytes.
    const qint64 rowBytes = (size.width() * depth + 31) / 32 * 4;
    return number(kPixelOffsetAt) + rowBytes * size.height() <= file.size();
}

QImage DecodeBitmap(QByteArray file)
{
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "bmp");
    // Only a bitmap: guessing would hand the file to every picture format there is, and load them all first.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty() || std::max(size.width(), size.height()) > kMaxBitmapSide || !HoldsAllRows(file, size))
        return {};
    return reader.read();
}

// A file of the default skin carries a digest of its name and content, which no longer matches once it has been
// edited or put in another's place. That tells the untouched ones without rendering anything.
QByteArray StampOf(const QByteArray& file, const QString& defaultName)
{
    // Starts after the stamp, so the digest is the same before MakeSkinFile writes the stamp and
    // when SkinnedStrip checks it.
    const QByteArray content = defaultName.toUtf8() + file.mid(kStampAt + kStampSize);
    return QCryptographicHash::hash(content, QCryptographicHash::Sha1).left(kStampSize);
}

// Soft edges are blended with the colour of the bars, as a mask knows only all or nothing.
QImage WithMaskColor(const QImage& picture)
{
    constexpr QRgb kBarColor = qRgb(243, 245, 248);
    constexpr int kLeastAlpha = 24;
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    bitmap.fill(kBarColor);
    QPainter(&bitmap).drawImage(0, 0, picture);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Alpha 23 becomes the mask colour, 24 keeps its blend. The test reads the original
            // picture because the RGB32 bitmap has no alpha.
            if (qAlpha(picture.pixel(x, y)) < kLeastAlpha)
                bitmap.setPixel(x, y, kSkinMaskColor);
        }
    }
    return bitmap;
}

QImage RenderStrip(ToolStrip strip, QSize cell, QIcon::Mode mode)
{
    QImage image(cell.width() * ToolImageCount(strip), cell.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int index = 0; index < ToolImageCount(strip); ++index)
        ToolIcon(strip, index).paint(&painter, {{index * cell.width(), 0}, cell}, Qt::AlignCenter, mode);
    return image;
}

}  // namespace

SkinFiles DefaultSkinFiles(ToolStrip strip, ToolSize size)
{
    SkinFiles files;
    std::ranges::transform(kLooks, files.begin(), [=](const Look& look) {
        return QString::asprintf("skin/default/%s%s%s.bmp", kStripNames[int(strip)],
                                 size == ToolSize::Small ? "_small" : "", look.fileSuffix);
    });
    return files;
}

QImage LoadSkinBitmap(const QString& file)
{
    return DecodeBitmap(ReadSkinFile(file));
}

QImage LoadSkinBackground(const QString& file, const QPalette& palette)
{
    QImage bitmap = LoadSkinBitmap(file);
    if (bitmap.colorCount() == 0)
        return bitmap;
    // A later entry replaces an earlier one with the same key, so a first pixel of 128 grey stands
    // for Window, not Dark. That pixel is looked up before the loop starts changing the colour
    // table.
    const QHash<QRgb, QPalette::ColorRole> roles = {{qRgb(128, 128, 128), QPalette::Dark},
                                                    {qRgb(192, 192, 192), QPalette::Window},
                                                    {qRgb(223, 223, 223), QPalette::Midlight},
                                                    {bitmap.pixel(0, 0), QPalette::Window}};
    for (int entry = 0; entry < bitmap.colorCount(); ++entry) {
        if (const auto role = roles.find(bitmap.color(entry)); role != roles.end())
            bitmap.setColor(entry, palette.color(*role).rgb());
    }
    return bitmap;
}

SkinnedStrip::SkinnedStrip(ToolStrip strip, ToolSize size, const SkinFiles& files, QColor mask)
    : m_strip(strip), m_size(size)
{
    const SkinFiles defaults = DefaultSkinFiles(strip, size);
    for (size_t look = 0; look < files.size(); ++look) {
        const QByteArray file = ReadSkinFile(files[look]);
        if (!file.isEmpty() && file.mid(kStampAt, kStampSize) != StampOf(file, defaults[look]))
            m_replaced[look] = WithoutColor(DecodeBitmap(file), mask);
    }
}

QIcon SkinnedStrip::Icon(int index) const
{
    const QIcon drawn = ToolIcon(m_strip, index);
    const QSize size = ToolImageSize(m_size);
    // Counts whole cells: with cells 16 wide, a strip of 100 pixels holds indexes 0 to 5.
    const auto holdsImage = [=](const QImage& strip) { return index >= 0 && index < strip.width() / size.width(); };
    if (std::ranges::none_of(m_replaced, holdsImage))
        return drawn;

    QIcon icon;
    for (size_t look = 0; look < m_replaced.size(); ++look) {
        const QImage& strip = m_replaced[look];
        const QIcon::Mode mode = kLooks[look].mode;
        if (holdsImage(strip)) {
            // Centres the cut in a strip of another height: with 20 rows and a cell of 16, it
            // starts at row 2.
            const QPoint corner(index * size.width(), (strip.height() - size.height()) / 2);
            icon.addPixmap(QPixmap::fromImage(strip.copy({corner, size})), mode);
            continue;
        }
        // Without these, QIcon would derive the absent looks from the file's picture. They are
        // fixed pixmaps, unlike the drawn icon returned above, hence one for each of two scales.
        for (const qreal scale : {1.0, 2.0})
            icon.addPixmap(drawn.pixmap(size, scale, mode), mode);
    }
    return icon;
}

QByteArray MakeSkinFile(ToolStrip strip, ToolSize size, ToolLook look)
{
    QBuffer buffer;
    WithMaskColor(RenderStrip(strip, ToolImageSize(size), kLooks[int(look)].mode)).save(&buffer, "bmp");
    QByteArray file = buffer.data();
    // The stamp is computed before replace() changes the file, and has the length of the bytes it
    // overwrites, so no offset moves.
    return file.replace(kStampAt, kStampSize, StampOf(file, DefaultSkinFiles(strip, size)[int(look)]));
}
