/*
 * Formats the numbers of the abort dialog as text, using the separators of the current format
 * settings. The remaining time is extrapolated from the elapsed time and then written by the same
 * function.
 */
#include "library/controls/progress/ProgressAbortTexts.h"

#include "platform/base/FormatSettings.h"

#include <cmath>

QString ProgressPercentText(double percent)
{
    QString text = QString::number(percent, 'f', 1);
    // QString::number writes a point whatever the locale, so the point can be swapped for the
    // current separator: 12.34 becomes "12,3%" with a comma.
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text + QLatin1Char('%');
}

QString ProgressElapsedText(TDateTime elapsed)
{
    // Only the part of a day is kept, so 1.5 days reads as 12:00:00.0. Rounding can reach a full
    // 86400000 milliseconds; the remainder below turns that into 0 instead of hour 24.
    const double milliseconds = std::nearbyint((elapsed - std::floor(elapsed)) * 86400000.0);
    const auto total = static_cast<long long>(milliseconds) % 86400000;
    const long long hours = total / 3600000;
    const long long minutes = total / 60000 % 60;
    const long long seconds = total / 1000 % 60;
    const long long tenths = total % 1000 / 100;
    const QChar colon = CurrentFormatSettings().TimeSeparator;
    const QString text = QStringLiteral("%1%2%3%4%5.%6")
                             .arg(hours)
                             .arg(colon)
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(colon)
                             .arg(seconds, 2, 10, QLatin1Char('0'))
                             .arg(tenths);
    return text + QStringLiteral(" ") + QStringLiteral(" с");
}

QString ProgressRemainingText(double percent, TDateTime elapsed)
{
    if (percent == 0)
        return QString();
    // After one minute at 25 percent this gives 100 / 25 - 1 = 3 minutes. Above 100 percent the
    // factor is negative and the text stays empty.
    const double remaining = (100 / percent - 1) * elapsed;
    if (!std::isfinite(remaining) || remaining < 0)
        return QString();
    return ProgressElapsedText(remaining);
}
