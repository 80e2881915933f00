#pragma once

#include <QDateTime>
#include <optional>

// A date-time is a double: days since 1899-12-30, the fraction being the time of day. For
// days before that date the whole part counts back while the fraction still counts forward
// (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime &value);
TDateTime DateFromQt(const QDate &value);
QDateTime DateTimeToQt(TDateTime value);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// The current date and time, from the clock in force: the system's unless a NowScope sets one.
TDateTime Now();
// Today at midnight, from the same clock.
TDateTime Date();

// Makes Now and Date read a fixed moment for as long as the scope lives (tests set "today"
// and "now" with it; nested scopes restore the one before).
class NowScope
{
public:
    explicit NowScope(TDateTime fixed);
    ~NowScope();
    NowScope(const NowScope &) = delete;
    NowScope &operator=(const NowScope &) = delete;

private:
    std::optional<TDateTime> previous;
};
