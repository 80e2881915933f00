/*
 * Chooses the plural form from the last two decimal digits of the count's magnitude.
 */
#include "library/core/texts/RussianPlural.h"

int RussianPluralForm(std::int64_t count)
{
    // Negating as unsigned keeps the smallest 64-bit value from overflowing.
    const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count)
                                      : static_cast<std::uint64_t>(count);
    const std::uint64_t lastTwo = n % 100;
    const std::uint64_t last = n % 10;
    // Must come before the last-digit tests, or 12 would be treated like 2.
    if (lastTwo >= 11 && lastTwo <= 14)
        return 2;
    if (last == 1)
        return 0;
    if (last >= 2 && last <= 4)
        return 1;
    return 2;
}
