/*
 * Checks how a sample line, made of description, sample input and mask with bars between them, is
 * taken apart, and how a mask is put together again with a new save flag and blank. It also covers
 * reading whole sample files in both encodings. A single line without a mask gives an empty
 * result, whereas in a file it fails the whole read.
 */
#include "library/controls/dialogs/MaskSamples.h"

#include "platform/base/AnsiCodec.h"

#include <gtest/gtest.h>

TEST(MaskSamples, MaskPartOfALine)
{
    EXPECT_EQ(SampleLineMask(QStringLiteral("Телефон московский | 1550437 | !000-00-00;1;_")),
              QStringLiteral("!000-00-00;1;_"));
    EXPECT_EQ(SampleLineMask(QStringLiteral("a|b|c")), QStringLiteral("c"));
    // One space after the bar belongs to the separator; a further one is part of the mask.
    EXPECT_EQ(SampleLineMask(QStringLiteral("a|b|  c")), QStringLiteral(" c"));
    EXPECT_EQ(SampleLineMask(QStringLiteral("a | b")), QString());
    EXPECT_EQ(SampleLineMask(QString()), QString());
}

TEST(MaskSamples, RebuildMaskReplacesSaveFlagAndBlank)
{
    struct Case { const char *mask; const char *blank; bool save; const char *expected; };
    // An empty blank keeps the mask's own, here #, or falls back to _ if it has none. The escaped
    // semicolon is a literal and does not split the mask. An empty mask stays empty.
    const Case cases[] = {
        {"!000-00-00;1;_", "*", true, "!000-00-00;1;*"},
        {"!000-00-00;1;*", "*", false, "!000-00-00;0;*"},
        {"!000-00-00;1;#", "", true, "!000-00-00;1;#"},
        {"000", "", false, "000;0;_"},
        {"\\;00;1;_", "x", true, "\\;00;1;x"},
        {"", "*", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RebuildMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.blank), c.save), QString::fromUtf8(c.expected))
            << c.mask;
}

TEST(MaskSamples, SampleColumnShowsTheInputUnderItsMask)
{
    const QStringList samples = BuiltInSampleMasks();
    ASSERT_EQ(samples.size(), 13);
    const SampleColumns first = SampleLineColumns(samples.front());
    // The description runs up to the bar, so its trailing space is kept.
    EXPECT_EQ(first.description, QStringLiteral("Телефон московский "));
    EXPECT_EQ(first.sample, QStringLiteral("155-04-37"));
    EXPECT_EQ(SampleLineColumns(samples[1]).sample, QStringLiteral("(495)-155-0437"));
    const SampleColumns one = SampleLineColumns(QStringLiteral("a | b"));
    EXPECT_TRUE(one.hasDescription);
    EXPECT_FALSE(one.hasSample);
    EXPECT_FALSE(SampleLineColumns(QStringLiteral("none")).hasDescription);
    EXPECT_FALSE(SampleLineColumns(QStringLiteral("|")).hasSample);
    // A sample needs a second bar, but may itself be blank.
    EXPECT_TRUE(SampleLineColumns(QStringLiteral("a | | b")).hasSample);
}

TEST(MaskSamples, SampleFilesAreReadAsAnsiOrUtf8WithMark)
{
    const QByteArray ansi = StringToAnsi(QStringLiteral("Код | 12 | 00;1;_\r\n\r\nИндекс | 634000 | 000000;1;_\r\n"));
    EXPECT_EQ(ParseSampleMasks(ansi),
              (QStringList{QStringLiteral("Код | 12 | 00;1;_"), QStringLiteral("Индекс | 634000 | 000000;1;_")}));
    // The three leading bytes mark UTF-8; without them the bytes are read as ANSI. A bare line
    // feed ends a line too.
    const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Код | 12 | 00;1;_\n").toUtf8();
    EXPECT_EQ(ParseSampleMasks(utf8), QStringList{QStringLiteral("Код | 12 | 00;1;_")});
    EXPECT_TRUE(ParseSampleMasks(QByteArray()).isEmpty());
}

TEST(MaskSamples, ALineWithoutMaskPartFails)
{
    // The second input shows that a good line does not save the file, and that a mask part which
    // is there but empty also counts as missing.
    for (const char *bytes : {"a | b", "ok | 1 | 0;1;_\na | b |", "\xFF\xFE|"}) {
        try {
            ParseSampleMasks(QByteArray(bytes));
            ADD_FAILURE() << bytes;
        } catch (const EInvalidOperation &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Неверная маска"));
        }
    }
}
