/*
 * Derives the separators and clock flags for readable texts from a locale and holds the settings
 * in force. FromLocale reads the separators and flags out of the format texts, so those must be
 * set first. CurrentFormatSettings hands out one shared object, which FormatSettingsScope replaces
 * and later restores.
 */
#include "platform/base/FormatSettings.h"

#include <QLocale>

namespace {

// The first character of a date format that is no letter of a field: the date separator.
QChar SeparatorIn(const QString &format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return c;
    return fallback;
}

} // namespace

QString WithoutTimeZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // A doubled quote flips the state twice, so 'o''clock' stays quoted to its end and its
            // letters are kept.
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('t')) {
            // Only the blanks before the zone go, so "HH t mm" becomes "HH mm".
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            // A zone at the front leaves no blank before the fields that follow it.
            if (result.isEmpty())
                while (i + 1 < format.size() && format[i + 1].isSpace())
                    ++i;
            continue;
        }
        result += c;
    }
    return result;
}

FormatSettings FormatSettings::FromSystemLocale()
{
    return FromLocale(QLocale::system());
}

FormatSettings FormatSettings::FromLocale(const QLocale &locale)
{
    FormatSettings settings;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Qt gives the separator as a text, but the field holds one character, so only the first is
    // kept.
    settings.DecimalSeparator = decimal.isEmpty() ? QLatin1Char('.') : decimal.front();
    settings.ThousandSeparator = group.isEmpty() ? QLatin1Char(' ') : group.front();
    settings.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.DateSeparator = SeparatorIn(settings.ShortDateFormat, QLatin1Char('.'));
    settings.LongTimeFormat = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    settings.ShortTimeFormat = WithoutTimeZone(locale.timeFormat(QLocale::ShortFormat));
    settings.TimeSeparator = SeparatorIn(settings.ShortTimeFormat, QLatin1Char(':'));
    const QString time = settings.LongTimeFormat;
    const qsizetype marker = time.indexOf(QLatin1Char('a'), 0, Qt::CaseInsensitive);
    const qsizetype hour = time.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // "HH:mm:ss" has no marker and means a 24-hour clock; in "AP h:mm" the marker at 0 precedes
    // the hour at 3.
    settings.TwentyFourHourClock = marker < 0;
    settings.TimeMarkerFirst = marker >= 0 && hour >= 0 && marker < hour;
    settings.TimeLeadingZero = time.contains(QStringLiteral("hh"), Qt::CaseInsensitive);
    return settings;
}

FormatSettings &CurrentFormatSettings()
{
    // The locale is read once, on the first call.
    static FormatSettings settings = FormatSettings::FromSystemLocale();
    return settings;
}

FormatSettingsScope::FormatSettingsScope(const FormatSettings &settings)
    : saved(CurrentFormatSettings())
{
    CurrentFormatSettings() = settings;
}

FormatSettingsScope::~FormatSettingsScope()
{
    CurrentFormatSettings() = saved;
}
