/*
 * Checks the free functions that turn typed text into numbers, limit and round those numbers, step
 * them up or down, and write them back as text. Most tests pass literal inputs and compare exact
 * results, and the larger ones loop over a table whose rows name the failing case. A step is
 * worked out in two calls: an amount function picks the size, then a step function applies it to
 * the value. The formatting tests also depend on the current decimal separator, which they set
 * through a scope object.
 */
#include "library/controls/edits/FloatValueRules.h"
#include "library/controls/edits/IntegerValueRules.h"
#include "library/controls/edits/PicketStepRules.h"
#include "library/controls/edits/ScaleTexts.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Everything but the decimal separator keeps its default, so a failing case can only depend on
// that one character.
FormatSettings WithSeparator(QChar separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

} // namespace

TEST(IntegerValueRulesTest, ReadsTheWholePartAndKeepsTheSign)
{
    // The fallback passed below is -7, so a row expecting -7 means the text was refused, while
    // "-.5" giving 0 means it was read. Both '.' and ',' end the whole part, whichever comes
    // first. A number too large for qint64 gives the fallback and is not clamped to the maximum.
    const struct
    {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"12", 12},   {"12.9", 12}, {".5", 0},    {"", -7},     {"abc", -7},       {"-3.5", -3},
        {"-.5", 0},   {"7,8", 7},   {"1.2,3", 1}, {" 42 ", 42}, {"+5", 5},         {"1-2", -7},
        {"9223372036854775807", std::numeric_limits<qint64>::max()}, {"99999999999999999999", -7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadIntegerText(QString::fromLatin1(c.text), -7), c.expected) << c.text;
}

TEST(IntegerValueRulesTest, ClampsOnlyInAUsableRange)
{
    EXPECT_EQ(ApplyIntegerRange(150, {0, 100, true}), 100);
    EXPECT_EQ(ApplyIntegerRange(-5, {0, 100, true}), 0);
    EXPECT_EQ(ApplyIntegerRange(150, {0, 100, false}), 150);
    // Equal bounds, here 0 and 0, count as no range at all, just as reversed bounds do. The value
    // then passes through even though the flag is on.
    EXPECT_EQ(ApplyIntegerRange(150, {0, 0, true}), 150);
    EXPECT_EQ(ApplyIntegerRange(150, {10, 5, true}), 150);
}

TEST(IntegerValueRulesTest, RoundsToPrecisionHalvesToEvenAndPadsDigits)
{
    // The quotient is rounded and multiplied back: 12 / 5 = 2.4 gives 2 and so 10, while 13 / 5 =
    // 2.6 gives 3 and so 15.
    EXPECT_EQ(RoundToIntegerPrecision(12, 5), 10);
    EXPECT_EQ(RoundToIntegerPrecision(13, 5), 15);
    EXPECT_EQ(RoundToIntegerPrecision(-12, 5), -10);
    // A tie goes to the even quotient: 5 / 2 = 2.5 becomes 2 and gives 4, while 7 / 2 = 3.5
    // becomes 4 and gives 8.
    EXPECT_EQ(RoundToIntegerPrecision(5, 2), 4);
    EXPECT_EQ(RoundToIntegerPrecision(7, 2), 8);
    // The maximum ends in 807, so the nearest multiple of 10 would end in 810 and overflow. The
    // value is returned unrounded instead.
    EXPECT_EQ(RoundToIntegerPrecision(std::numeric_limits<qint64>::max(), 10), std::numeric_limits<qint64>::max());
    EXPECT_EQ(IntegerWithLeadingDigits(7, 3), "007");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(IntegerWithLeadingDigits(-7, 3), "-007");
    EXPECT_EQ(IntegerWithLeadingDigits(12345, 3), "12345");
}

TEST(IntegerValueRulesTest, StepsByValueAndByPercent)
{
    const IntegerSteps tens{10, 100, 1};
    // With the last argument true the result lands on a multiple of the step: 37 goes to 40 or 30,
    // a move of less than 10. With it false the full 10 is added or taken away.
    EXPECT_EQ(StepIntegerValue(37, IntegerStepAmount(tens, ssByValue, uddUp, 37, 0), true, true), 40);
    EXPECT_EQ(StepIntegerValue(37, IntegerStepAmount(tens, ssByValue, uddDown, 37, 0), false, true), 30);
    EXPECT_EQ(StepIntegerValue(37, 10, true, false), 47);
    EXPECT_EQ(StepIntegerValue(37, 10, false, false), 27);
    // A value already on the grid still moves a whole step, otherwise it would stick at 40.
    EXPECT_EQ(StepIntegerValue(40, 10, true, true), 50);

    EXPECT_EQ(IntegerStepAmount(tens, ssByPercent, uddUp, 200, 0), 20);
    // The downward percentage is taken so that it undoes the upward one: 200 plus 10 % is 220, so
    // 220 steps down by 20 and not by 22.
    EXPECT_EQ(IntegerStepAmount(tens, ssByPercent, uddDown, 220, 0), 20);
    // Ten percent of 3 is below 1, and an amount of 0 would leave the value where it is.
    EXPECT_EQ(IntegerStepAmount(tens, ssByPercent, uddUp, 3, 0), 1) << "at least 1";
    EXPECT_EQ(IntegerStepAmount(tens, ssByPercent, uddUp, 3, 5), 5) << "at least Precision";
    EXPECT_EQ(StepIntegerValue(std::numeric_limits<qint64>::max(), 10, true, false), std::numeric_limits<qint64>::max())
        << "no overflow at the end of the range";
}

TEST(FloatValueRulesTest, FormatsWithTheLocaleSeparator)
{
    const struct
    {
        // In the rows below, the second field fixes the number of decimals, with -1 leaving it
        // open, and the third pads the whole part with zeros: 3 turns 12.5 into 012.5.
        FloatFormat format;
        long double value;
        const char *point;
        const char *comma;
    } cases[] = {
        {{}, 12.5L, "12.5", "12,5"},
        {{false, 2, 0, 10}, 0, "0.00", "0,00"},
        {{false, 1, 3, 10}, -5.27L, "-005.3", "-005,3"},
        {{false, -1, 3, 10}, 12.5L, "012.5", "012,5"},
        {{false, -1, 0, 4}, 3.14159L, "3.14", "3,14"},
        {{true, -1, 0, 10}, 3.14159L, "3.14", "3,14"},
    };
    for (const auto &c : cases) {
        {
            // The inner block ends this scope before the comma scope starts, so the two settings
            // never overlap.
            FormatSettingsScope point(WithSeparator(QLatin1Char('.')));
            EXPECT_EQ(FormatFloatValue(c.value, c.format), QString::fromLatin1(c.point));
        }
        FormatSettingsScope comma(WithSeparator(QLatin1Char(',')));
        EXPECT_EQ(FormatFloatValue(c.value, c.format), QString::fromLatin1(c.comma));
    }
}

TEST(FloatValueRulesTest, RangeAndFuzzyRules)
{
    EXPECT_EQ(ApplyFloatRange(150, 0, 100, true), 100);
    EXPECT_EQ(ApplyFloatRange(150, 0, 0, true), 150);
    EXPECT_EQ(ApplyFloatRange(150, 5, 1, true), 150);
    EXPECT_EQ(ApplyFloatRange(150, 0, 100, false), 150);
    // The difference is finer than a double can hold near 1, though a wider long double may keep
    // it, so plain equality would depend on the platform.
    EXPECT_TRUE(FuzzyEqual(1, 1 + 1e-17L));
    EXPECT_FALSE(FuzzyEqual(1, 1.001L));
    // Ties go to the even multiple here too: 0.25 / 0.5 = 0.5 becomes 0, and 0.75 / 0.5 = 1.5
    // becomes 2, which gives 1.
    EXPECT_EQ(RoundToFloatPrecision(0.25L, 0.5L), 0);
    EXPECT_EQ(RoundToFloatPrecision(0.75L, 0.5L), 1);
}

TEST(FloatValueRulesTest, StepsSnapToTheGridAndFallBackWhenZero)
{
    const FloatSteps unit{1, 10, 0.1L};
    EXPECT_EQ(StepFloatValue(2.4L, 1, true, true), 3);
    EXPECT_EQ(StepFloatValue(2.4L, 1, false, true), 2);
    EXPECT_EQ(StepFloatValue(3, 1, true, true), 4);
    EXPECT_EQ(StepFloatValue(3, 1, false, true), 2);

    const FloatSteps tenPercent{10, 100, 1};
    const long double up = FloatStepAmount(tenPercent, ssByPercent, uddUp, 100, 0);
    EXPECT_EQ(up, 10);
    const long double down = FloatStepAmount(tenPercent, ssByPercent, uddDown, 110, 0);
    // Stepping down from 110 returns to 100 within rounding error, hence the tolerance in place of
    // an exact comparison.
    EXPECT_NEAR(double(110 - down), 100, 1e-12);
    // A percentage of 0 is 0, so the amount falls back to the precision, or without one to a
    // hundredth of the chosen step: 1 gives 0.01, the large 10 gives 0.1 and the small 0.1 gives
    // 0.001.
    EXPECT_EQ(FloatStepAmount(unit, ssByPercent, uddUp, 0, 0.5L), 0.5L);
    EXPECT_EQ(FloatStepAmount(unit, ssByPercent, uddUp, 0, 0), 0.01L);
    EXPECT_EQ(FloatStepAmount(unit, ssByPercent, uddLargeUp, 0, 0), 0.1L);
    EXPECT_EQ(FloatStepAmount(unit, ssByPercent, uddSmallDown, 0, 0), 0.001L);
}

TEST(PicketStepRulesTest, TheCaretChoosesThePartAndItsSteps)
{
    const QChar point = QLatin1Char('.');
    // The whole-unit step is ten to the power of plusDigits, so three digits after the plus give
    // 1000. A caret just behind the plus, as at 4 in "123+45.00", already belongs to the
    // remainder. Text without a plus is all remainder until the point, and in "-1-45.00" the
    // second minus does the work of the plus.
    const struct
    {
        const char *text;
        int caret;
        std::uint8_t plusDigits;
        std::uint8_t decimal;
        PicketStepPart part;
        long double step;
        long double largeStep;
    } cases[] = {
        {"12+345.68", 1, 3, 2, PicketStepPart::WholeUnits, 1000, 10000},
        {"12+345.68", 4, 3, 2, PicketStepPart::Remainder, 10, 100},
        {"12+345.68", 8, 3, 2, PicketStepPart::Decimals, 0.01L, 0.1L},
        {"12+345.6", 8, 3, 1, PicketStepPart::Decimals, 0.1L, 0.5L},
        {"123+45.00", 4, 2, 2, PicketStepPart::Remainder, 1, 10},
        {"123+45.00", 0, 2, 2, PicketStepPart::WholeUnits, 100, 1000},
        {"12345.00", 0, 0, 2, PicketStepPart::Remainder, 1, 10},
        {"-1-45.00", 0, 2, 2, PicketStepPart::WholeUnits, 100, 1000},
        {"1+5", 0, 1, 0, PicketStepPart::WholeUnits, 10, 100},
        {"1+5", 3, 1, 0, PicketStepPart::Remainder, 1, 5},
    };
    for (const auto &c : cases) {
        const PicketStepChoice choice = ChoosePicketStep(QString::fromLatin1(c.text), c.caret, c.plusDigits, c.decimal, point);
        EXPECT_EQ(choice.part, c.part) << c.text << " caret " << c.caret;
        EXPECT_EQ(choice.step, c.step) << c.text << " caret " << c.caret;
        EXPECT_EQ(choice.largeStep, c.largeStep) << c.text << " caret " << c.caret;
    }
}

TEST(PicketStepRulesTest, SelectsTheSteppedPart)
{
    // "13+000.00", "12+350.00", "12+345.51"
    EXPECT_EQ(PicketPartSelection(PicketStepPart::WholeUnits, 9, 3, 2).start, 0);
    EXPECT_EQ(PicketPartSelection(PicketStepPart::WholeUnits, 9, 3, 2).length, 2);
    // Positions are counted back from the total length: 9 less 2 decimals, the point, 3 digits and
    // the plus leaves 2 whole-unit characters, so the remainder starts at 3 and the decimals at 7.
    EXPECT_EQ(PicketPartSelection(PicketStepPart::Remainder, 9, 3, 2).start, 3);
    EXPECT_EQ(PicketPartSelection(PicketStepPart::Remainder, 9, 3, 2).length, 3);
    EXPECT_EQ(PicketPartSelection(PicketStepPart::Decimals, 9, 3, 2).start, 7);
    EXPECT_EQ(PicketPartSelection(PicketStepPart::Decimals, 9, 3, 2).length, 2);
}

TEST(ScaleTextsTest, WritesScalesBothWays)
{
    FormatSettingsScope point(WithSeparator(QLatin1Char('.')));
    // Below 1 the scale is inverted, 1 / 0.0005 = 2000, so the number written is the larger side
    // of the ratio. Zero and negative scales have no such form and give an empty text.
    EXPECT_EQ(ScaleToText(0.0005L), "1:2000");
    EXPECT_EQ(ScaleToText(2.5L), "2.5:1");
    EXPECT_EQ(ScaleToText(0), "");
    EXPECT_EQ(ScaleToText(-1), "");
}
