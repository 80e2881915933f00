/*
 * Turns calculator values into display text, choosing the form by the value's kind; dates take
 * their format from the current format settings, while reals read with a point under every
 * setting.
 */
#include "library/browsers/calculator/ResultTexts.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

QString RealTextWithPoint(int digits, double value)
{
    QString text = FloatToTextEx(digits, value);
    // The setting is read, not switched for the call, so other code keeps its separator: under a
    // comma, "2,5" becomes "2.5" here.
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    if (separator != QLatin1Char('.'))
        text.replace(separator, QLatin1Char('.'));
    return text;
}

QString ShortDateText(double value)
{
    return DateTimeToQt(value).date().toString(CurrentFormatSettings().ShortDateFormat);
}

QString ExpResultText(const TExpResult &value)
{
    switch (value.Kind) {
    case erBoolean: return value.BoolValue ? QStringLiteral("True") : QStringLiteral("False");
    case erString:
    case erAggregate: return value.StrValue;
    case erInteger: return QString::number(value.IntValue);
    case erReal: return RealTextWithPoint(10, value.RealValue);
    case erDateTime: return ShortDateText(value.DateValue);
    case erError: return CalculatorMessages::ErrorWithPosition(value.ErrorText, value.ErrorPos);
    default: return CalculatorMessages::NotCalculated();
    }
}
