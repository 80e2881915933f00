/*
 * Chooses the unit from the magnitude alone, scales by it, and puts the sign back in front of the
 * finished number.
 */
#include "library/core/texts/ByteSizeText.h"

#include "platform/base/FormatSettings.h"

#include <algorithm>

namespace {

struct Unit
{
    long double divisor;
    const char16_t *name;
};

constexpr long double K = 1024;

constexpr Unit Units[] = {
    {1, u"б"},
    {K, u"Кб"},
    {K * K, u"Мб"},
    {K * K * K, u"Гб"},
    {K * K * K * K, u"Тб"},
    {K * K * K * K * K, u"Пб"},
};

const Unit &UnitFor(long double magnitude)
{
    // Stops at the first unit whose successor is not reached: 1023 stays in bytes, 1024 moves on.
    // The last unit has no successor and takes everything larger.
    for (std::size_t i = 0; i + 1 < std::size(Units); ++i)
        if (magnitude < Units[i + 1].divisor)
            return Units[i];
    return Units[std::size(Units) - 1];
}

} // namespace

QString FormatByteSize(int digits, std::int64_t size)
{
    // The magnitude in extended precision: |INT64_MIN| fits there.
    const long double magnitude = size < 0 ? -static_cast<long double>(size)
                                           : static_cast<long double>(size);
    // The unit is fixed before rounding, so 1048575 with one digit gives "1024.0 Кб", not "1.0
    // Мб".
    const Unit &unit = UnitFor(magnitude);
    QString number = QString::number(static_cast<double>(magnitude / unit.divisor), 'f',
                                     std::clamp(digits, 0, 18));
    number.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return (size < 0 ? QStringLiteral("-") : QString()) + number + QLatin1Char(' ')
           + QString::fromUtf16(unit.name);
}
