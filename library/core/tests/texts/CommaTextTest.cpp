/*
 * Checks that a string list survives being written as one comma-separated line and read back.
 */
#include "library/core/texts/CommaText.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CommaTextTest, QuotesWhatNeedsItAndReadsItBack)
{
    struct Case
    {
        QStringList list;
        QString text;
    };
    // Items with blanks, commas or quotes are quoted, and inner quotes are doubled. A quoted empty
    // item keeps it apart from an empty list.
    const Case cases[] = {
        {{"a.gdb", "b.gdb"}, "a.gdb,b.gdb"},
        {{"/data/my road.gdb", "/data/b,c.gdb"}, "\"/data/my road.gdb\",\"/data/b,c.gdb\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"", "x"}, "\"\",x"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ListToCommaText(c.list), c.text);
        EXPECT_EQ(CommaTextToList(c.text), c.list) << c.text.toStdString();
    }
}

TEST(CommaTextTest, UnquotedBlanksSeparateLikeCommas)
{
    EXPECT_EQ(CommaTextToList(QStringLiteral("  a b,c ,  d")), (QStringList{"a", "b", "c", "d"}));
    // Two commas in a row, or one at the end, yield an empty item.
    EXPECT_EQ(CommaTextToList(QStringLiteral("a,,b")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(CommaTextToList(QStringLiteral("a,")), (QStringList{"a", ""}));
}
