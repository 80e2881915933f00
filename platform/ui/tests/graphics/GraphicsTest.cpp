/*
 * Saves graphics to memory streams and loads them back: bitmap, PNG and JPEG through their common
 * base, then metafiles, both foreign bytes and recorded drawings. Empty and malformed input is
 * covered too. Saving and loading share one stream position, so a stream must be rewound between
 * the two.
 */
#include "platform/ui/drawing/Metafile.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QPainter>
#include <gmock/gmock.h>
#include <memory>

namespace {

// Width and height differ so that a swap of the two would show.
QImage Sample()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixelColor(1, 2, Qt::yellow);
    return image;
}

} // namespace

TEST(Graphics, RasterGraphicsRoundTripInTheirFileFormats)
{
    std::unique_ptr<TRasterGraphic> kinds[] = {std::make_unique<TBitmap>(),
                                               std::make_unique<TPngImage>(),
                                               std::make_unique<TJPEGImage>()};
    // Matched to kinds by index, so both arrays must keep the same order.
    const char *signatures[] = {"BM", "\x89PNG", "\xFF\xD8"};
    for (int i = 0; i < 3; ++i) {
        TRasterGraphic &graphic = *kinds[i];
        graphic.SetImage(Sample());
        TMemoryStream stream;
        graphic.SaveToStream(stream);
        EXPECT_TRUE(stream.Bytes().startsWith(signatures[i])) << graphic.ClassName().toStdString();
        stream.SetPosition(0);
        // Clearing the image first proves that the size checked below comes from the stream.
        graphic.SetImage(QImage());
        EXPECT_TRUE(graphic.Empty());
        graphic.LoadFromStream(stream);
        // Only the size is compared, because JPEG does not keep exact pixel values.
        EXPECT_EQ(graphic.Width(), 4);
        EXPECT_EQ(graphic.Height(), 3);
    }
    TBitmap bitmap;
    // An empty bitmap writes no bytes, and reading no bytes gives an empty bitmap instead of an
    // error.
    TMemoryStream empty;
    bitmap.SaveToStream(empty);
    EXPECT_EQ(empty.Size(), 0);
    bitmap.LoadFromStream(empty);
    EXPECT_TRUE(bitmap.Empty());
    // The signature is right but no usable picture follows, which must raise an error and not pass
    // as empty.
    TMemoryStream garbage(QByteArray("BM but nothing more"));
    EXPECT_THROW(bitmap.LoadFromStream(garbage), EInvalidGraphic);
}

TEST(Graphics, MetafilesKeepForeignBytesAndRecordedPictures)
{
    // Just enough to be recognized by the mark at offset 40. Such data cannot be drawn, but saving
    // must return it byte for byte.
    QByteArray emf(60, '\0');
    emf.replace(40, 4, " EMF");
    TMemoryStream foreign(emf);
    TMetafile metafile;
    metafile.LoadFromStream(foreign);
    EXPECT_FALSE(metafile.Empty());
    EXPECT_FALSE(metafile.Drawable());
    TMemoryStream saved;
    metafile.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), emf);

    QPicture picture;
    QPainter painter(&picture);
    painter.drawRect(0, 0, 20, 10);
    // The recording is complete only once the painter has ended, so this comes before the picture
    // is used.
    painter.end();
    // A 20 by 10 outline drawn with a one-pixel pen reaches one pixel further each way, hence 21
    // by 11.
    TMetafile recorded(picture, QSize(21, 11));
    TMemoryStream data;
    recorded.SaveToStream(data);
    data.SetPosition(0);
    TMetafile loaded;
    loaded.LoadFromStream(data);
    EXPECT_TRUE(loaded.Drawable());
    EXPECT_EQ(loaded.ClassName(), QStringLiteral("TMetafile"));
    TMemoryStream garbage(QByteArray("nothing like a metafile"));
    EXPECT_THROW(loaded.LoadFromStream(garbage), EInvalidGraphic);
}
