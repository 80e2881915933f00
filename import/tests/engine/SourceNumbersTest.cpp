/*
 * Checks the reading of numbers out of free source text, the writing of floats as fixed-width
 * exponent text, and the conversion of old road sign numbers. Each test runs a table of inputs and
 * expected results through one function.
 */
#include "import/sections/OldGostSigns.h"
#include "import/engine/SourceNumbers.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SourceNumbers, ReadsTheWholeTextOrItsFirstOrSecondNumber)
{
    FormatSettings settings;
    // The separator is a comma, yet the cases hold both 12.5 and 12,5: either form must be read.
    settings.DecimalSeparator = QLatin1Char(',');
    FormatSettingsScope scope(settings);
    struct Case { const char *text; double first; double second; };
    // "d=1,2; h=0.8" gives 1.2 as the first number and 0.8 as the second, and a number that is not
    // there gives 0. In the last case 1.2.3 is no valid number and reads as 0, but it still takes
    // the first place, so 4 is the second.
    const Case cases[] = {
        {" 12.5 ", 12.5, 0}, {"12,5", 12.5, 0}, {"3 x 4.5", 3, 4.5}, {"d=1,2; h=0.8", 1.2, 0.8},
        {"труба 1.5", 1.5, 0}, {"нет", 0, 0}, {"", 0, 0}, {"-2 и +3", -2, 3}, {"1.2.3 и 4", 0, 4},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(TextToFloatLoose(text, TLooseNumber::WholeOrFirst), c.first) << c.text;
        EXPECT_DOUBLE_EQ(TextToFloatLoose(text, TLooseNumber::Second), c.second) << c.text;
    }
}

TEST(SourceNumbers, WritesTheUnformattedFloatText)
{
    struct Case { double value; const char *text; };
    // One digit before the point, fourteen after it and a signed four-digit exponent; a blank
    // stands where a minus would be. 12.5 is 1.25 times ten to the first, hence E+0001.
    const Case cases[] = {
        {12.5, " 1.25000000000000E+0001"}, {-0.003, "-3.00000000000000E-0003"},
        {0.0, " 0.00000000000000E+0000"}, {1e300, " 1.00000000000000E+0300"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToSqlText(c.value), QLatin1String(c.text)) << c.value;
}

TEST(OldGostSigns, ConvertsOldNumbersOnceAndOnlyWhenAsked)
{
    struct Case { const char *number; bool convert; const char *result; };
    // A result is not converted again: 5.35 becomes 5.8 and stops there, although 5.8.2 has a
    // conversion of its own. Numbers without a conversion, and all numbers when the flag is off,
    // come back unchanged.
    const Case cases[] = {
        {"1.17", true, "1.18"}, {"1.18", true, "1.18"}, {"1.18.1", true, "1.20.1"},
        {"5.35", true, "5.8"}, {"5.8.2", true, "5.15.2"}, {"5.37", true, "5.10"},
        {"1.17", false, "1.17"}, {"2.1", true, "2.1"}, {"6.13", true, "6.13"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertOldGostSignNumber(QLatin1String(c.number), c.convert), QLatin1String(c.result)) << c.number;
}
