#include "library/trees/images/SharedImageIndexes.h"
#include "library/trees/images/SharedImageList.h"
#include "library/trees/images/StandardImageList.h"
#include "library/trees/images/TreeImageList.h"
#include "platform/ui/GraphicErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray BmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray Compressed(const QByteArray &plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(plain.constData()),
              uLong(plain.size()), 9);
    packed.resize(int(size));
    return packed;
}

// The stored form with the length field given separately from the bitmap.
QByteArray Stored(const QByteArray &bitmap, qint32 length)
{
    QByteArray plain(4, '\0');
    qToLittleEndian<qint32>(length, plain.data());
    return Compressed(plain + bitmap);
}

// A strip 48 wide and 40 high: two whole rows of three 16 x 16 pictures and half a row.
// Each picture is filled with its own grey, the top-left pixel of the first one magenta.
QImage TestStrip()
{
    QImage strip(48, 40, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(column * 16, row * 16, 16, 16, QColor::fromRgb(10 + 30 * (row * 3 + column), 0, 0));
    painter.end();
    strip.setPixelColor(0, 0, QColor(0xFF, 0x00, 0xFF));
    return strip;
}

TEST(StoredImageList, CutsWholeRowsIntoPicturesAndDropsThePartialRow)
{
    const QByteArray bitmap = BmpOf(TestStrip());
    TStandardImageList list;
    list.LoadFromStoredBytes(Stored(bitmap, qint32(bitmap.size())));
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Image(4).pixelColor(5, 5), QColor::fromRgb(10 + 30 * 4, 0, 0));
    EXPECT_EQ(list.Image(0).pixelColor(0, 0).alpha(), 0) << "magenta is transparent";
    EXPECT_EQ(list.Image(0).pixelColor(1, 0).alpha(), 255);
}

TEST(StoredImageList, ShortOrCorruptStreamsRaiseTheBitmapError)
{
    const QByteArray bitmap = BmpOf(TestStrip());
    const QByteArray good = Stored(bitmap, qint32(bitmap.size()));
    const struct
    {
        const char *name;
        QByteArray stored;
    } cases[] = {
        {"length beyond the data", Stored(bitmap, qint32(bitmap.size()) + 1)},
        {"huge length", Stored(bitmap, 0x7FFFFFFF)},
        {"negative length", Stored(bitmap, -5)},
        {"truncated zlib stream", good.left(good.size() / 2)},
        {"bitmap cut short", Stored(bitmap.left(bitmap.size() - 200), qint32(bitmap.size() - 200))},
        {"not zlib at all", QByteArray("this is not an image list")},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        TStandardImageList list;
        EXPECT_THROW(list.LoadFromStoredBytes(c.stored), EInvalidGraphic) << c.name;
        EXPECT_EQ(list.Count(), 0) << c.name;
    }
}

// A zlib stream that holds no bitmap: the bitmap is read from where the zlib reader stopped.
TEST(StoredImageList, TheFallbackReadsOnWhereTheZlibStreamEnded)
{
    TStandardImageList list;
    list.LoadFromStoredBytes(Compressed("no bitmap here") + BmpOf(TestStrip()));
    EXPECT_EQ(list.Count(), 6);
    TStandardImageList rawBitmap;
    EXPECT_THROW(rawBitmap.LoadFromStoredBytes(BmpOf(TestStrip())), EInvalidGraphic)
        << "a plain bitmap is not rewound to";
}

TEST(StoredImageList, MissingResourceRaisesResourceNotFound)
{
    TStandardImageList list;
    EXPECT_THROW(list.LoadFromResource(QStringLiteral("NOSUCHIMAGELIST")), EResNotFound);
}

// Every file of the corpus either loads or raises the bitmap error; none may crash.
TEST(StoredImageList, CorruptCorpusIsRejectedCleanly)
{
    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/image-lists"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        TStandardImageList list;
        try {
            list.LoadFromStoredBytes(file.readAll());
        } catch (const EInvalidGraphic &) {
            EXPECT_EQ(list.Count(), 0) << name.toStdString();
        }
    }
}

TEST(ProgramPictures, TheTreeImageListHolds24Pictures)
{
    ASSERT_EQ(TreeImageList()->Count(), 24);
    for (int index = 0; index < 24; ++index)
        EXPECT_TRUE(TreeImageList()->HasImage(index)) << index;
    EXPECT_EQ(TreeImageList()->Image(0).size(), QSize(16, 16));
    EXPECT_EQ(TreeImageList()->Image(0).pixelColor(0, 0).alpha(), 0) << "the corner is transparent ground";
}

TEST(ProgramPictures, EverySharedIndexHasAPicture)
{
    TQuelmImageList *shared = GetSharedImageList();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->objectName(), QStringLiteral("ImageList"));
    for (int index : SharedImageIndexes)
        EXPECT_TRUE(shared->HasImage(index)) << index;
    EXPECT_FALSE(shared->HasImage(FirstStateImageIndex - 1)) << "indexes outside the set are gaps";
    // The shared check pictures are the tree's state pictures.
    EXPECT_EQ(shared->Image(1583), TreeImageList()->Image(2));
}

TEST(ProgramPictures, TheSharedHolderIsMadeAgainAfterItIsDestroyed)
{
    TQuelmImageResources *first = GetQuelmImageResources();
    delete first;
    TQuelmImageResources *second = GetQuelmImageResources();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ImageList()->HasImage(1581));
}

} // namespace
