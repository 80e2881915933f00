#pragma once

#include <QChar>
#include <QString>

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

    static FormatSettings FromSystemLocale();
};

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
