#include "library/trees/kinds/KindTexts.h"

#include "platform/base/FormatSettings.h"

#include <QLocale>
#include <cmath>

QString FixedRealText(double Value, int Decimals)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const double rounded = QString::number(Value, 'g', 13).toDouble();
    QString text = std::fabs(rounded) < 1e13 ? QString::number(rounded, 'f', std::clamp(Decimals, 0, 18))
                                             : QString::number(rounded, 'E', 12);
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text;
}

QString TimeViewFormat(TTimeViewStyle TimeView)
{
    const FormatSettings &settings = CurrentFormatSettings();
    if (TimeView == dtHourMin)
        return settings.ShortTimeFormat;
    if (TimeView == dtHourMinSec)
        return settings.LongTimeFormat;
    const QString separator = QString(settings.TimeSeparator);
    QString format = (settings.TimeLeadingZero ? QStringLiteral("hh") : QStringLiteral("h")) + separator +
                     QStringLiteral("mm") + separator + QStringLiteral("ss.zzz");
    if (!settings.TwentyFourHourClock)
        format = settings.TimeMarkerFirst ? QStringLiteral("AP ") + format : format + QStringLiteral(" AP");
    else if (!settings.TimeLeadingZero)
        format.replace(0, 1, QStringLiteral("H"));
    else
        format.replace(0, 2, QStringLiteral("HH"));
    return format;
}

QString DateTimeKindText(TDateTimeStyle Kind, TTimeViewStyle TimeView, TDateTime Value)
{
    const QDateTime moment = DateTimeToQt(Value);
    const QLocale locale = QLocale::c();
    const QString date = locale.toString(moment.date(), CurrentFormatSettings().ShortDateFormat);
    const QString time = locale.toString(moment.time(), TimeViewFormat(TimeView));
    switch (Kind) {
    case dtDate:
        return date;
    case dtTime:
        return time;
    case dtDateTime:
        break;
    }
    return date + QLatin1Char(' ') + time;
}

std::uint8_t AngleTextCode(TAnglePrecision Precision)
{
    switch (Precision) {
    case apDegrees:
        return 2;
    case apDegreesMinutes:
        return 4;
    case apDegreesMinutesSeconds:
        break;
    }
    return 9;
}
