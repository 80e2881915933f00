/*
 * Checks chainage texts, in which a number is split at a power of ten into a whole part and a
 * remainder joined by a sign. PicketToText writes them, TextToPicket reads them, and a last test
 * chains the two. Writing follows the process-wide separator, so the tests that compare texts set
 * it first.
 */
#include "library/core/texts/ChainageTexts.h"

#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

FormatSettings WithSeparator(char separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(separator);
    return settings;
}

} // namespace

TEST(PicketToText, WritesWholeUnitsPlusAndRemainder)
{
    FormatSettingsScope point(WithSeparator('.'));
    constexpr long double Inf = std::numeric_limits<long double>::infinity();
    struct Case { int decimal; int plusDigits; long double value; const char *text; };
    // The second number is the power of ten of the split: with 2, 12345.678 is 123 hundreds and
    // 45.678. A negative value uses a minus for the joining sign as well. With 0 the number is
    // written unsplit.
    const Case cases[] = {
        {2, 2, 12345.678L, "123+45.68"},
        {2, 2, 12305.5L, "123+05.50"},
        {2, 2, 0, "0+00.00"},
        {2, 2, -12345.678L, "-123-45.68"},
        {2, 2, 12300, "123+00.00"},
        {2, 2, 0.00005L, "0+00.00"},
        {1, 3, 5.5L, "0+005.5"},
        {0, 3, 1234567, "1234+567"},
        // A remainder that rounds up to a full hundred carries into the whole part.
        {2, 2, 12399.999L, "124+00.00"},
        {2, 2, -12399.999L, "-124-00.00"},
        {0, 1, 19.7L, "2+0"},
        {2, 0, 12345.678L, "12345.68"},
        {2, 7, 12345.678L, "12345.68"},   // above 6 counts as 0
        {2, 2, std::numeric_limits<long double>::quiet_NaN(), ""},
        {2, 2, std::numeric_limits<long double>::max(), ""},
        {2, 2, Inf, "00.00"},
        {2, 2, -Inf, "-00.00"},
        {2, 2, 1e300L, "00.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PicketToText(c.decimal, c.plusDigits, c.value), QString::fromUtf8(c.text))
            << c.text;
}

TEST(PicketToText, UsesTheProcessWideSeparator)
{
    FormatSettingsScope comma(WithSeparator(','));
    EXPECT_EQ(PicketToText(2, 2, 12345.678L), QStringLiteral("123+45,68"));
}

TEST(TextToPicket, ReadsChainageTexts)
{
    FormatSettingsScope point(WithSeparator('.'));
    struct Case { const char *text; int plusDigits; long double value; };
    // When plusDigits is 0 or above 6, the digits after the separator decide: "1+5" is 1 * 10 + 5,
    // and "1+05.5" is 1 * 100 + 5.5. A leading minus applies to both parts.
    const Case cases[] = {
        {"123+45.6", 2, 12345.6L},
        {"-123-45.68", 2, -12345.68L},
        {"123+45,6", 2, 12345.6L},
        {"1+5", 0, 15},        // one digit after the separator
        {"1+05.5", 0, 105.5L},
        {"+15", 2, 15},        // a separator in the first position is the sign
        {"12", 2, 12},
        {"2+0", 7, 20},
        {"", 2, 0},
        {"abc", 2, 0},
        {"x+5", 2, 5},         // an unreadable part counts as 0
        {"1e4930+1", 6, 0},    // overflow
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(TextToPicket(QString::fromUtf8(c.text), c.plusDigits)),
                    static_cast<double>(c.value), 1e-9)
            << c.text;
}

TEST(Chainage, RoundTripsThroughText)
{
    // Both calls need the same plusDigits, since 12345.67 becomes 12 and 345.67 only for 3. The
    // values have at most two decimals, so writing loses nothing.
    for (long double value : {0.0L, 12345.67L, -987.5L, 100.0L, 999999.99L})
        EXPECT_NEAR(static_cast<double>(TextToPicket(PicketToText(2, 3, value), 3)),
                    static_cast<double>(value), 1e-9);
}
