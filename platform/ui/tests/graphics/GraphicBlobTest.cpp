/*
 * Checks that stored pictures are read with or without an 8-byte header in front of the image
 * data, and that damaged ones give a null image. The header cases are built from one small bitmap,
 * while the damaged ones come from a fixtures folder.
 */
#include "platform/ui/graphics/GraphicBlob.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Lays out two 16-bit numbers at offsets 0 and 2 and a 32-bit size at offset 4, all little-endian.
// The three writes cover all eight bytes, so the array can start uninitialized.
QByteArray Header(quint16 first, quint16 second, quint32 size)
{
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian(first, header.data());
    qToLittleEndian(second, header.data() + 2);
    qToLittleEndian(size, header.data() + 4);
    return header;
}

QByteArray SmallBitmap()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return WriteGraphicBlob(picture);
}

TEST(GraphicBlob, ReadsPicturesWithAndWithoutTheHeader)
{
    const QByteArray bmp = SmallBitmap();
    ASSERT_TRUE(bmp.startsWith("BM"));
    struct Case { QByteArray stored; bool header; };
    // Only the second row counts as having a header: its first number is 1 and its size equals the
    // bytes that follow. The others must come back whole, since cutting eight bytes from them
    // would lose data.
    const Case cases[] = {{bmp, false},
                          {Header(1, 0x0100, quint32(bmp.size())) + bmp, true},
                          // A header whose size does not match is no header.
                          {Header(1, 0x0100, quint32(bmp.size() + 1)) + bmp, false},
                          {Header(2, 0x0100, quint32(bmp.size())) + bmp, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(HasGraphicHeader(c.stored), c.header);
        EXPECT_EQ(StripGraphicHeader(c.stored), c.header ? bmp : c.stored);
    }
    EXPECT_EQ(ReadGraphicBlob(cases[0].stored).size(), QSize(3, 2));
    EXPECT_EQ(ReadGraphicBlob(cases[1].stored).size(), QSize(3, 2));
}

TEST(GraphicBlob, CorruptStoredPicturesGiveNoImage)
{
    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/graphicblob"));
    const QStringList names = corpus.entryList(QDir::Files);
    // Without this check an empty or misplaced folder would pass with nothing tested.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(ReadGraphicBlob(bytes).isNull()) << name.toStdString();
        EXPECT_LE(StripGraphicHeader(bytes).size(), bytes.size());
    }
}

} // namespace
