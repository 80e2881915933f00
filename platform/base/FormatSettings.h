#pragma once

#include <QChar>
#include <QString>

class QLocale;

// The process-wide format settings for texts that people read: taken from the system locale
// at start-up, settable by tests. Machine texts never use them.
struct FormatSettings
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(' ');
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");
    QString ShortTimeFormat = QStringLiteral("HH:mm");
    // The clock of times: leading zeros in hours, a 24-hour clock, the AM/PM marker in front.
    bool TimeLeadingZero = true;
    bool TwentyFourHourClock = true;
    bool TimeMarkerFirst = false;

    // The settings of a locale. The time formats never carry a time-zone name: the times
    // people read here are local wall-clock times, and a zone ("UTC", "MSK") only clutters
    // every date-time shown in rows, lists and logs.
    static FormatSettings FromLocale(const QLocale &locale);
    static FormatSettings FromSystemLocale();
};

// A Qt date-time format without its time-zone fields ("t" to "tttt" outside quotes) and the
// blanks that joined them to the rest.
QString WithoutTimeZone(const QString &format);

// The settings in force. Tests may assign to it.
FormatSettings &CurrentFormatSettings();

// Puts the given settings in force for a scope and restores the previous ones after it.
class FormatSettingsScope
{
public:
    explicit FormatSettingsScope(const FormatSettings &settings);
    ~FormatSettingsScope();
    FormatSettingsScope(const FormatSettingsScope &) = delete;
    FormatSettingsScope &operator=(const FormatSettingsScope &) = delete;

private:
    FormatSettings saved;
};
