/*
 * Checks the ANSI codec with known Cyrillic bytes, all byte values and characters it cannot write.
 */
#include "platform/base/AnsiCodec.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, ReadsCyrillicAndSymbols)
{
    const QByteArray bytes("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \xB9 \x96", 13);
    EXPECT_EQ(AnsiToString(bytes), QString::fromUtf8("Привет Ёё № –"));
}

TEST(AnsiCodec, RoundTripsEveryByte)
{
    // Passes only if no two bytes decode to the same character.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    EXPECT_EQ(StringToAnsi(AnsiToString(all)), all);
}

TEST(AnsiCodec, WritesUnknownCharactersAsQuestionMarks)
{
    // Each of the three unknown characters becomes one question mark, keeping the length at 5.
    EXPECT_EQ(StringToAnsi(QString::fromUtf8("a\u4E2Db\u0100\u2123")), QByteArray("a?b??"));
    EXPECT_FALSE(IsAnsiRepresentable(QString::fromUtf8("\u4E2D")));
    EXPECT_TRUE(IsAnsiRepresentable(QString::fromUtf8("Дорога №1")));
}
