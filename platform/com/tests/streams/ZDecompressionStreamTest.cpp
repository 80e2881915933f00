/*
 * Checks a read-only stream that unpacks zlib data from another stream as it is read. Unpacking
 * runs in one direction, so a seek forward reads and drops bytes, while a seek back or from the
 * end throws. Compressed makes the input, and Inflated reads it to the end and turns the error for
 * bad data into a value to compare.
 */
#include "platform/com/streams/ZDecompressionStream.h"

#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <zlib.h>

namespace {

QByteArray Compressed(const QByteArray &plain)
{
    // compressBound gives the largest size the result can need; compress then puts the real size
    // into size, and the resize cuts off the rest.
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(int(size), '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &size,
             reinterpret_cast<const Bytef *>(plain.constData()), uLong(plain.size()));
    packed.resize(int(size));
    return packed;
}

// Reads the whole stream; "corrupt" when the data raise EZDecompressionError.
QByteArray Inflated(const QByteArray &packed)
{
    TMemoryStream source(packed);
    TZDecompressionStream stream(source);
    QByteArray plain;
    char chunk[100];
    try {
        // A Read of 0 bytes is the end of the data. The small chunk makes longer data take many
        // calls, so the stream has to keep its state between them.
        while (const std::int64_t got = stream.Read(chunk, sizeof chunk))
            plain.append(chunk, int(got));
    } catch (const EZDecompressionError &) {
        return "corrupt";
    }
    return plain;
}

} // namespace

TEST(ZDecompressionStream, ReadsAndSkipsForwardOnly)
{
    QByteArray plain;
    for (int i = 0; i < 20000; ++i)
        plain.append(char('a' + i % 26));
    TMemoryStream source(Compressed(plain));
    TZDecompressionStream stream(source);
    char bytes[4] = {};
    stream.ReadBuffer(bytes, 3);
    // 3 bytes are read already, so 10000 further on is 10003.
    EXPECT_EQ(stream.Seek(10000, TSeekOrigin::soCurrent), 10003);
    EXPECT_EQ(stream.Seek(15000, TSeekOrigin::soBeginning), 15000);
    stream.ReadBuffer(bytes, 2);
    EXPECT_EQ(QByteArray(bytes, 2), plain.mid(15000, 2));
    EXPECT_EQ(stream.Position(), 15002);
    EXPECT_THROW(stream.Seek(0, TSeekOrigin::soBeginning), EZDecompressionError);
    EXPECT_THROW(stream.Seek(0, TSeekOrigin::soEnd), EZDecompressionError);
    EXPECT_THROW(stream.Write(bytes, 1), EZDecompressionError);
    EXPECT_EQ(stream.Seek(1 << 20, TSeekOrigin::soCurrent), 20000) << "stops at the end";
}

TEST(ZDecompressionStream, CorruptOrCutDataRaiseOrEndEarly)
{
    const QByteArray packed = Compressed(QByteArray(5000, 'x'));
    EXPECT_EQ(Inflated(packed), QByteArray(5000, 'x'));
    // Cut data may end early or raise an error. Both pass, as "corrupt" is just 7 bytes long.
    EXPECT_EQ(Inflated(packed.left(packed.size() / 2)).size() < 5000, true);
    QByteArray flipped = packed;
    // The first byte of zlib data names the packing method, so changing it spoils the header
    // before anything is unpacked.
    flipped[0] = char(flipped[0] ^ 0x55);
    EXPECT_EQ(Inflated(flipped), "corrupt");

    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/zlib"));
    const QStringList files = corpus.entryList(QDir::Files);
    // With an empty or missing folder the loop below would pass without having tried anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Inflated(file.readAll()); // read or refused, never a fault
    }
}
