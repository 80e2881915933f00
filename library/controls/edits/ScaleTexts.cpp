/*
 * Writes a scale as a ratio, inverting values below 1 so that the number is not a fraction.
 */
#include "library/controls/edits/ScaleTexts.h"

#include "library/core/texts/NumberTexts.h"

#include <cmath>

QString ScaleToTextEx(int digits, long double value)
{
    // NaN fails the comparison and gives the empty text, as infinity does.
    if (!(value > 0) || !std::isfinite(value))
        return QString();
    if (value >= 1)
        return FloatToTextEx(digits, value) + QStringLiteral(":1");
    return QStringLiteral("1:") + FloatToTextEx(digits, 1 / value);
}

QString ScaleToText(long double value)
{
    return ScaleToTextEx(6, value);
}
