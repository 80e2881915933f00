// Draws the program's own pictures at build time: the tree's state picture strip, stored as
// the image-list resource form (a zlib stream of an int32 length and a BMP file, magenta
// transparent), and the shared image set, one PNG per index of the shared list.
// Usage: PictureGenerator <output folder>
#include "library/trees/images/SharedImageIndexes.h"
#include "library/trees/images/generator/BrowsePictures.h"
#include "library/trees/images/generator/SelectorPictures.h"
#include "library/trees/images/generator/SharedPictures.h"
#include "library/trees/images/generator/StatePictures.h"
#include "library/trees/cursors/CursorResources.h"
#include "library/trees/images/generator/CursorPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <zlib.h>

#include <cstdio>

namespace {

const QColor Transparent(0xFF, 0x00, 0xFF);

QImage TreeStrip()
{
    // The format has no alpha channel, so the magenta ground alone marks what is transparent and a
    // visible pixel must not have exactly that colour. Picture 3 covers x 48 to 63.
    QImage strip(16 * TreePictureCount, 16, QImage::Format_RGB32);
    strip.fill(Transparent);
    QPainter painter(&strip);
    for (int index = 0; index < TreePictureCount; ++index)
        DrawTreePicture(painter, index * 16, index);
    return strip;
}

// Saves the strip as a BMP in memory, puts its length in front and compresses both together. An
// empty result means that zlib failed, which WriteFile then reports as a failure.
QByteArray StoredImageList(const QImage &strip)
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "BMP");
    QByteArray plain(4, '\0');
    // The length counts the bitmap without these four bytes: a BMP of 1000 bytes is stored after
    // E8 03 00 00, and 1004 bytes go into the compressor.
    qToLittleEndian<qint32>(qint32(bitmap.size()), plain.data());
    plain += bitmap;
    // The size goes in as the room available, here zlib's worst case, and comes back as the bytes
    // really used, so the buffer has to be cut to it afterwards.
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(int(size), '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                  reinterpret_cast<const Bytef *>(plain.constData()), uLong(plain.size()), 9) != Z_OK)
        return {};
    packed.resize(int(size));
    return packed;
}

// The shared picture of an index, or a null image when the generator has no drawing for it.
QImage SharedPicture(int index)
{
    // These two come first because their function makes a whole image of its own instead of
    // painting on one passed in.
    if (index == InsertIntoImageIndex || index == InsertBetweenImageIndex)
        return InsertLinePicture(index);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (index >= FirstStateImageIndex && index <= LastStateImageIndex)
        DrawTreePicture(painter, 0, index - FirstStateImageIndex);
    else if (index == ComputerImageIndex)
        DrawComputerPicture(painter);
    else if (index == FolderImageIndex)
        DrawFolderPicture(painter);
    else if (!DrawSharedPicture(painter, index))
        return {};
    return picture;
}

// The resource name serves only as the file name; the drawing follows cursor.Name. The cursors
// folder has to exist, since saving does not create it.
bool WriteCursor(const QDir &output, const QString &resourceName, const TCursorResource &cursor)
{
    return CursorPicture(QString::fromLatin1(cursor.Name), cursor.HotX, cursor.HotY)
        .save(output.filePath(QStringLiteral("cursors/%1.png").arg(resourceName)), "PNG");
}

// Empty bytes count as a failure before the file is opened, so an older file of that name is not
// truncated.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Writes the strip, the shared set, the cursors and the selector pictures in turn and stops at the
// first error, leaving the files already written. The exit code is 2 for wrong usage and 1 for a
// failed step.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: PictureGenerator <output folder>\n");
        return 2;
    }
    // The selector's caption is drawn with a font, which needs the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath("shared")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    if (!WriteFile(output.filePath("EXTREEIMAGELIST"), StoredImageList(TreeStrip()))) {
        std::fprintf(stderr, "cannot write EXTREEIMAGELIST\n");
        return 1;
    }
    // An index in the list without a drawing yields a null image and ends the run, so a new index
    // needs its drawing at the same time.
    for (int index : SharedImageIndexes) {
        const QImage picture = SharedPicture(index);
        if (picture.isNull() || !picture.save(output.filePath(QStringLiteral("shared/%1.png").arg(index)), "PNG")) {
            std::fprintf(stderr, "no picture for shared index %d\n", index);
            return 1;
        }
    }
    if (!output.mkpath("cursors")) {
        std::fprintf(stderr, "cannot create the cursor folder\n");
        return 1;
    }
    for (const TCursorResource &cursor : OwnCursorResources) {
        if (!WriteCursor(output, QStringLiteral("CURSOR_") + QString::fromLatin1(cursor.Name), cursor)) {
            std::fprintf(stderr, "cannot write cursor %s\n", cursor.Name);
            return 1;
        }
    }
    // Unlike the cursors above, this one is stored under its plain name, without the CURSOR_
    // prefix.
    if (!WriteCursor(output, QString::fromLatin1(ColorSelectCursorResource.Name), ColorSelectCursorResource)) {
        std::fprintf(stderr, "cannot write the pipette cursor\n");
        return 1;
    }
    const std::pair<const char *, QImage> selectorPictures[] = {
        {"selectors/CS_COMBO.png", ComboArrowPicture()},
        {"selectors/CS_OTHERCOLOR_RU.png", OtherColorPicture(true)},
        {"selectors/CS_OTHERCOLOR_EN.png", OtherColorPicture(false)},
    };
    output.mkpath("selectors");
    for (const auto &[name, picture] : selectorPictures)
        if (!picture.save(output.filePath(QString::fromLatin1(name)), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    return 0;
}
