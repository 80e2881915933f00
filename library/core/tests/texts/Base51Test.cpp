/*
 * Checks a code that writes bytes as letters, and the zlib compression layered on top of it. Both
 * decoders fill a buffer owned by the caller, whose size must match the data exactly, and answer
 * false otherwise. The tests therefore cover round trips, exact lengths and refusals.
 */
#include "library/core/texts/Base51.h"
#include "library/core/texts/CompressedText.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Base51, EncodesPairsOfBytesAsThreeLetters)
{
    struct Case { QByteArray bytes; const char *text; };
    // Two bytes are read low byte first and written as three base-51 digits, lowest first, counted
    // from 'A'. For "ab" that is 25185 = 42 + 34 * 51 + 9 * 2601, giving k, c, J. A last odd byte
    // takes two letters.
    const Case cases[] = {
        {QByteArray(), ""},
        {QByteArray("\xFF", 1), "AF"},
        {QByteArray("\xFF\xFF", 2), "AKZ"},
        {QByteArray("abc"), "kcJqB"},
        {QByteArray("\0\0\0", 3), "AAAAA"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeBase51(c.bytes), QString::fromLatin1(c.text));
        // The filler differs from the expected bytes, so a decoder that writes nothing is noticed.
        QByteArray decoded(c.bytes.size(), 'x');
        EXPECT_TRUE(DecodeBase51(QString::fromLatin1(c.text), decoded.data(), decoded.size()));
        EXPECT_EQ(decoded, c.bytes);
    }
}

TEST(Base51, RoundTripsEveryByteValue)
{
    QByteArray bytes;
    // Since 7 is odd, 256 steps reach each byte value once. The 1 added in the second half moves
    // the values to the other place of their pairs.
    for (int i = 0; i < 512; ++i)
        bytes += static_cast<char>(i * 7 + i / 256);
    for (qsizetype size : {qsizetype(511), qsizetype(512)}) {
        const QByteArray part = bytes.left(size);
        const QString text = EncodeBase51(part);
        ASSERT_EQ(Base51DecodedSize(text), size);
        QByteArray decoded(size, 0);
        ASSERT_TRUE(DecodeBase51(text, decoded.data(), size));
        EXPECT_EQ(decoded, part);
    }
}

TEST(Base51, RefusesATextOfTheWrongLengthWithoutWriting)
{
    EXPECT_EQ(Base51DecodedSize(QStringLiteral("ABCDE")), 3);
    // Four letters also count as 3 bytes, yet decoding such a text is refused below, so the size
    // alone does not prove a text valid.
    EXPECT_EQ(Base51DecodedSize(QStringLiteral("ABCD")), 3);
    char buffer[4] = {'1', '2', '3', '4'};
    EXPECT_FALSE(DecodeBase51(QStringLiteral("kcJq"), buffer, 3));
    EXPECT_FALSE(DecodeBase51(QStringLiteral("kcJqB"), buffer, 4));
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("1234"));
}

TEST(CompressedText, RoundTripsThroughZlibAndBase51)
{
    const QByteArray data = QByteArray("road data ").repeated(50);
    const QString text = CompressToText(data.constData(), data.size());
    EXPECT_LT(text.size(), data.size());
    // The 51 codes from 'A' to 's' include the six signs between 'Z' and 'a'.
    for (QChar c : text)
        ASSERT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('s'));
    QByteArray back(data.size(), 0);
    ASSERT_TRUE(DecompressFromText(text, back.data(), back.size()));
    EXPECT_EQ(back, data);

    const QString empty = CompressToText(nullptr, 0);
    EXPECT_TRUE(DecompressFromText(empty, nullptr, 0));
}

TEST(CompressedText, AnswersFalseForBadTextAndForDataOfAnotherSize)
{
    const QByteArray data("0123456789");
    const QString text = CompressToText(data.constData(), data.size());
    // A buffer guarded on both sides: nothing beyond the given size is written.
    QByteArray guarded(16, '#');
    EXPECT_FALSE(DecompressFromText(text, guarded.data() + 4, 5));
    // Bytes 4 to 8 may have been written, so only the 4 before and the 7 after them are compared.
    EXPECT_EQ(guarded.left(4) + guarded.mid(9), QByteArray(11, '#'));
    QByteArray larger(11, 0);
    EXPECT_FALSE(DecompressFromText(text, larger.data(), larger.size()));
    QByteArray exact(10, 0);
    // These letters are valid Base51 but do not hold a zlib stream.
    EXPECT_FALSE(DecompressFromText(QStringLiteral("kcJqB"), exact.data(), exact.size()));
    EXPECT_FALSE(DecompressFromText(text.left(text.size() - 1), exact.data(), exact.size()));
    EXPECT_FALSE(DecompressFromText(QString(), exact.data(), exact.size()));
}
