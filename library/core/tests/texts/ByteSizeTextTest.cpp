/*
 * Checks that a byte count is written in the largest unit it reaches, with the given number of
 * decimals and the current separator.
 */
#include "library/core/texts/ByteSizeText.h"

#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

TEST(FormatByteSize, ScalesToTheLargestUnitReached)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    FormatSettingsScope comma(settings);
    constexpr std::int64_t K = 1024;
    struct Case { int digits; std::int64_t size; const char *text; };
    // Units step by 1024, and beyond the largest one the number simply grows. The smallest 64-bit
    // value matters because its magnitude does not fit the type.
    const Case cases[] = {
        {1, 1536, "1,5 Кб"},
        {1, -1536, "-1,5 Кб"},
        {0, 0, "0 б"},
        {2, 1023, "1023,00 б"},
        {0, K * K, "1 Мб"},
        {1, 3 * K * K * K / 2, "1,5 Гб"},
        {0, K * K * K * K, "1 Тб"},
        {0, 2048 * K * K * K * K * K, "2048 Пб"},
        {0, std::numeric_limits<std::int64_t>::min(), "-8192 Пб"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatByteSize(c.digits, c.size), QString::fromUtf8(c.text)) << c.text;
}
