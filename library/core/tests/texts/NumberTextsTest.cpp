/*
 * Checks number texts in both directions, the test for empty values, and floor and ceiling with a
 * small tolerance. Writing follows the process-wide separator unless the point variant is called,
 * whereas reading accepts both separators. Most inputs are long double, because part of the
 * behaviour exists only at that precision.
 */
#include "library/core/texts/NumberTexts.h"

#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

FormatSettings WithSeparator(char separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(separator);
    return settings;
}

} // namespace

TEST(FloatToTextEx, WritesCompactFixedTexts)
{
    FormatSettingsScope point(WithSeparator('.'));
    struct Case { int digits; long double value; const char *text; };
    // The digits limit the length of the text, separator included: 1.23456 with 3 becomes "1.2",
    // and a third with 15 has thirteen threes. The integer part is not cut, so 999.9996 with 3
    // still gives all of "1000".
    const Case cases[] = {
        {3, 123.456L, "123"},
        {3, 1.23456L, "1.2"},
        {15, 0.5L, "0.5"},
        {15, 2, "2"},
        {2, 1.5L, "1.5"},        // Digits below 3 count as 3
        {15, 100, "100"},         // zeros of the integer part stay
        {15, -0.25L, "-0.25"},
        {3, 999.9996L, "1000"},   // rounded to 3 decimals before the cut
        {3, 0.0004L, "0"},
        {3, -0.0004L, "0"},       // no "-0"
        {15, 1.0L / 3, "0.3333333333333"},
        {15, 123456.789L, "123456.789"},
        // 15 significant digits: the binary noise of 0.1 beyond them is not written.
        {18, 0.1L, "0.1"},
        {18, 1e-20L, "0"},
        {15, 1e20L, "1E+20"},
        {15, 123456789012345678.0L, "1.23456789E+17"},
        {15, NaN, "NAN"},
        {15, Inf, "INF"},
        {15, -Inf, "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToTextEx(c.digits, c.value), QString::fromUtf8(c.text))
            << c.digits << ' ' << static_cast<double>(c.value);
}

TEST(FloatToTextEx, UsesTheProcessWideSeparator)
{
    FormatSettingsScope comma(WithSeparator(','));
    EXPECT_EQ(FloatToTextEx(15, 12.5L), QStringLiteral("12,5"));
    EXPECT_EQ(FloatToTextEx(15, 12), QStringLiteral("12"));
}

TEST(FloatToTextPoint, WritesAPointWithoutTouchingTheProcessWideSeparator)
{
    FormatSettingsScope comma(WithSeparator(','));
    EXPECT_EQ(FloatToTextPoint(12.25L), QStringLiteral("12.25"));
    EXPECT_EQ(FloatToTextPoint(-1e-5L), QStringLiteral("-0.00001"));
    EXPECT_EQ(FloatToTextPoint(-Inf), QStringLiteral("-INF"));
    // The point must come from the call itself, leaving the shared setting as the scope installed
    // it.
    EXPECT_EQ(CurrentFormatSettings().DecimalSeparator, QLatin1Char(','));
}

TEST(TextToFloatEx, ReadsNumbersAndSpecialTextsUnderBothSeparators)
{
    struct Case { const char *text; long double value; bool error; };
    // No readable case has this value, so a returned fallback cannot be mistaken for a parsed
    // number.
    const long double fallback = -7;
    const Case cases[] = {
        {"inf", Inf, false},
        {"+INF", Inf, false},
        {"-Inf", -Inf, false},
        {" 12,5 ", 12.5L, false},
        {"\t12.5\r\n", 12.5L, false},
        {"-1.5E-2", -0.015L, false},
        {"+7", 7, false},
        {".5", 0.5L, false},
        {"1e3", 1000, false},
        {"12a", fallback, true},
        {"", fallback, true},
        {"-", fallback, true},
        {"1e", fallback, true},
        {"1 000", fallback, true},
        {"1,2,3", fallback, true},
        {"١٢", fallback, true},     // digits of another script
        {"1e99999", fallback, true}, // beyond the extended range
    };
    // The same table runs under both settings because "12,5" and "12.5" must be readable in
    // either.
    for (char separator : {'.', ','}) {
        FormatSettingsScope scope(WithSeparator(separator));
        for (const Case &c : cases) {
            // The flag starts as the opposite of the expected answer, so the function has to write
            // it on success as well as on failure.
            bool error = !c.error;
            const long double value = TextToFloatEx(QString::fromUtf8(c.text), &error, fallback);
            EXPECT_EQ(value, c.value) << c.text << " with " << separator;
            EXPECT_EQ(error, c.error) << c.text << " with " << separator;
        }
    }
}

TEST(TextToFloatEx, ReadsNotANumberAndWorksWithoutAnErrorFlag)
{
    bool error = true;
    EXPECT_TRUE(std::isnan(TextToFloatEx(QStringLiteral("NaN"), &error, 0)));
    EXPECT_FALSE(error);
    // The error flag is optional; with a null pointer the fallback is the only sign of failure.
    EXPECT_EQ(TextToFloatEx(QStringLiteral("x"), nullptr, 3), 3);
}

TEST(TextToFloatEx, KeepsExtendedPrecision)
{
    FormatSettingsScope point(WithSeparator('.'));
    // Where long double is wider than double, parsing through a double would give a different
    // value from 0.1L.
    EXPECT_EQ(TextToFloatEx(QStringLiteral("0.1"), nullptr, 0), 0.1L);
}

TEST(EmptyValues, AreNotANumberOrTheLargestValue)
{
    // The double marker is recognised at 1.7e308 but not at 1.6e308. The extended marker is the
    // largest long double, so 1.7e308 is an ordinary number there, and infinity does not count as
    // empty.
    EXPECT_TRUE(IsEmptyDouble(1.7e308));
    EXPECT_TRUE(IsEmptyDouble(std::nan("")));
    EXPECT_FALSE(IsEmptyDouble(1.6e308));
    EXPECT_FALSE(IsEmptyDouble(0));
    EXPECT_TRUE(IsEmptyExtended(std::numeric_limits<long double>::max()));
    EXPECT_TRUE(IsEmptyExtended(NaN));
    EXPECT_FALSE(IsEmptyExtended(1.7e308L));
    EXPECT_FALSE(IsEmptyExtended(Inf));
}

TEST(TolerantRounding, ForgivesARelativeHairOnlyInExtendedPrecision)
{
    // One double step below 3 is more than the nudge.
    EXPECT_EQ(FloorTolerant(2.9999999999999996), 2);
    // The gap here is about 7e-17 of the value and is forgiven, while the double step above is
    // about 1.5e-16 of it and is not.
    EXPECT_EQ(FloorTolerant(3.0L - 2e-16L), 3);
    EXPECT_EQ(FloorTolerant(-3.0L - 2e-16L), -3);
    EXPECT_EQ(FloorTolerant(-2.5L), -3);
    EXPECT_EQ(CeilTolerant(3.0000000000000004), 4);
    EXPECT_EQ(CeilTolerant(3.0L + 2e-16L), 3);
    EXPECT_EQ(CeilTolerant(-3.0L + 2e-16L), -3);
    EXPECT_EQ(CeilTolerant(0), 0);
}
