/*
 * Tests saving, loading, copying and clipboard exchange of whole rasters, including what remains
 * after a failure. Pictures come from Gradient, and results are mostly checked by comparing the
 * complete image. Files live in a QTemporaryDir, which removes them when the test ends.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/tests/RasterBytes.h"
#include "platform/com/streams/MemoryStream.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Red follows x and green follows y, so up to 256 x 256 each pixel is unique and a shifted or
// swapped cell shows up in a comparison.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return image;
}

} // namespace

TEST(RasterFileOperations, SaveAndLoadByNameAndExtension)
{
    QTemporaryDir folder;
    TRaster raster(Gradient(50, 40));
    // No extension: the own format with ".rst" appended.
    raster.SaveToFile(folder.filePath(QStringLiteral("plain")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("plain.rst"))));
    // The upper-case extension must still select PNG, and the load below must find the file under
    // the lower-case name.
    raster.SaveToFile(folder.filePath(QStringLiteral("picture.PNG")));
    TRaster loaded;
    loaded.LoadFromFile(folder.filePath(QStringLiteral("picture.png")));
    EXPECT_EQ(loaded.Format(), rfPng);
    EXPECT_EQ(loaded.FileName(), folder.filePath(QStringLiteral("picture.png")));
    // Comparing QImages also compares their formats, so the loaded copy is first brought to that
    // of Gradient.
    EXPECT_EQ(loaded.CopyToBitmap().convertToFormat(QImage::Format_RGB32), Gradient(50, 40));
    loaded.LoadFromFile(folder.filePath(QStringLiteral("plain.rst")));
    EXPECT_EQ(loaded.Format(), rfOwn);
    EXPECT_EQ(loaded.CopyToBitmap(), Gradient(50, 40));
    try {
        raster.SaveToFile(folder.filePath(QStringLiteral("x.pcx")));
        ADD_FAILURE();
    } catch (const ERasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неподдерживаемое расширение файла"));
    }
    TRaster empty;
    EXPECT_THROW(empty.SaveToFile(folder.filePath(QStringLiteral("empty.rst"))), ERasterError);
}

TEST(RasterFileOperations, AFailedSaveKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("kept.rst"));
    TRaster good(Gradient(30, 30));
    good.SaveToFile(name);
    const qint64 size = QFileInfo(name).size();
    // A raster whose cell is damaged fails half way through the save.
    TMemoryStream damaged(HandMadeGreyRaster(7, QByteArray("\x78\x9c\x01", 3)));
    TRaster broken;
    // Loading succeeds, because it checks where the cell's bytes lie and not what they contain;
    // the damage comes to light when the save needs the pixels.
    broken.LoadFromStream(damaged);
    try {
        broken.SaveToFileAs(name, rfOwn);
        ADD_FAILURE();
    } catch (const ERasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены"));
    }
    // A fresh QFileInfo is used, as an older one could return a cached size.
    EXPECT_EQ(QFileInfo(name).size(), size);
    TRaster reread;
    reread.LoadFromFile(name);
    EXPECT_EQ(reread.CopyToBitmap(), Gradient(30, 30));
}

TEST(RasterFileOperations, ACorruptFileRaisesAndLeavesTheRasterEmpty)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("corrupt.rst"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two bytes after the signature are too few for the eight-byte size field.
    file.write("QUELMRST\x01\x02");
    file.close();
    // Starts with a picture, so the checks below prove that the failed load removed it.
    TRaster raster(Gradient(10, 10));
    EXPECT_THROW(raster.LoadFromFile(name), ERasterError);
    EXPECT_TRUE(raster.Empty());
    EXPECT_TRUE(raster.FileName().isEmpty());
}

TEST(RasterFileOperations, AssignCopiesAndMakeTemporaryLetsGoOfTheSource)
{
    TRaster source(Gradient(60, 20));
    TMemoryStream stream;
    source.SaveToStream(stream);
    stream.SetPosition(0);
    TRaster fromStream;
    int released = 0;
    fromStream.OnStreamReleased = [&](TRaster &) { ++released; };
    fromStream.LoadFromStream(stream);
    EXPECT_EQ(fromStream.Stream(), &stream);
    fromStream.MakeTemporary();
    EXPECT_NE(fromStream.Stream(), &stream);
    // Empties the first stream; the picture can still be right below only if MakeTemporary no
    // longer depends on it.
    stream.Clear();
    EXPECT_EQ(fromStream.CopyToBitmap(), Gradient(60, 20));

    TRaster copy;
    copy.Assign(fromStream);
    EXPECT_EQ(copy.CopyToBitmap(), Gradient(60, 20));
    fromStream.Clear();
    fromStream.Clear();
    // One notice in all is expected: neither clearing the raster nor clearing it again may add
    // another.
    EXPECT_EQ(released, 1);
}

TEST(RasterFileOperations, WidthAndHeightAreNotSetDirectly)
{
    TRaster raster;
    try {
        raster.SetWidth(5);
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Используйте метод CreateNew для задания ширины нового растра"));
    }
    EXPECT_THROW(raster.SetHeight(5), Exception);
}

TEST(RasterFileOperations, ClipboardPicturesGoBothWays)
{
    TRaster raster(Gradient(16, 8));
    QMimeData data;
    raster.SaveToClipboardFormat(data);
    ASSERT_TRUE(data.hasImage());
    TRaster pasted;
    pasted.LoadFromClipboardFormat(data);
    EXPECT_EQ(pasted.CopyToBitmap(), Gradient(16, 8));
    QMimeData text;
    text.setText(QStringLiteral("не картинка"));
    // Data without an image must leave the pasted picture in place rather than empty the raster.
    pasted.LoadFromClipboardFormat(text);
    EXPECT_FALSE(pasted.Empty());
    TRaster empty;
    QMimeData nothing;
    empty.SaveToClipboardFormat(nothing);
    // An empty raster offers nothing, not even an empty image.
    EXPECT_FALSE(nothing.hasImage());
}
