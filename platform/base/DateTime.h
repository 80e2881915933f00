#pragma once

#include <QDateTime>

// A date-time is a double: days since 1899-12-30, the fraction being the time of day. For
// days before that date the whole part counts back while the fraction still counts forward
// (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime &value);
TDateTime DateFromQt(const QDate &value);
QDateTime DateTimeToQt(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime Now();
