/*
 * Checks a single line of a hex dump, with its optional address and text columns, and the small
 * helpers for bytes and blanks.
 */
#include "library/core/texts/HexDump.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(HexDumpLine, WritesBytesAddressAndText)
{
    const std::uint8_t data[] = {0x41, 0x0A, 0xFF, 0x30};
    struct Case { std::uint32_t address; std::uint32_t total; int columns; int flags; int last; const char *line; };
    // Flag 1 adds the address, 2 the text and 4 dots for control bytes. Missing bytes leave three
    // blanks each, so four bytes in six columns end in six. The address has 4 digits for a total
    // of 0x20 and 8 for 0x10000.
    const Case cases[] = {
        {0, 4, 4, 0, 3, "41 0A FF 30"},
        {0, 4, 6, 0, 3, "41 0A FF 30      "},
        {0, 4, 2, 0, 3, "41 0A"},
        {0, 4, 4, 0, 1, "41 0A      "},
        {0x10, 0x20, 2, 1, 1, "0010  41 0A"},
        {0x10, 0x10000, 2, 1, 1, "00000010  41 0A"},
        {0, 4, 4, 2 | 4, 3, "41 0A FF 30  A.я0"},
        {0, 4, 4, 1 | 2 | 4, -1, ""},
        {0, 4, 0, 1, 3, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexDumpLine(c.address, c.total, c.columns, c.flags, c.last, data),
                  QString::fromUtf8(c.line))
            << c.line;
}

TEST(HexDumpLine, ShowsControlBytesAsTheyAreWithoutTheDotFlag)
{
    const std::uint8_t data[] = {0x09};
    EXPECT_EQ(HexDumpLine(0, 1, 1, 2, 0, data), QStringLiteral("09  \t"));
}

TEST(HexHelpers, ByteToHexAndSpaces)
{
    EXPECT_EQ(ByteToHex(0x0F), QStringLiteral("0F"));
    EXPECT_EQ(ByteToHex(0xAB), QStringLiteral("AB"));
    EXPECT_EQ(Spaces(3), QStringLiteral("   "));
    EXPECT_EQ(Spaces(-1), QString());
}
