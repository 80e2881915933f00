/*
 * Converts between Qt's dates and day numbers, and supplies the current time. Both directions
 * treat the time of day as a magnitude, so the sign belongs to the whole days alone. Date is
 * derived from Now, so one value in fixedNow steers both while a NowScope lives.
 */
#include "platform/base/DateTime.h"

#include <cmath>

namespace {

const QDate epoch(1899, 12, 30);
constexpr double millisecondsPerDay = 86400000.0;

// The moment a NowScope fixes, if any.
std::optional<TDateTime> fixedNow;

} // namespace

TDateTime DateFromQt(const QDate &value)
{
    return static_cast<double>(epoch.daysTo(value));
}

TDateTime DateTimeFromQt(const QDateTime &value)
{
    const double days = DateFromQt(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / millisecondsPerDay;
    // Before the epoch the fraction is subtracted: 06:00 on day -1 gives -1 - 0.25 = -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DateTimeToQt(TDateTime value)
{
    const double days = std::trunc(value);
    const double fraction = std::fabs(value - days);
    // Rounding can reach a full day, which QTime cannot hold: 1.9999999999 gives 86400000, carried
    // below into day 2.
    qint64 milliseconds = std::llround(fraction * millisecondsPerDay);
    qint64 wholeDays = static_cast<qint64>(days);
    if (milliseconds >= qint64(millisecondsPerDay)) {
        milliseconds -= qint64(millisecondsPerDay);
        wholeDays += value >= 0 ? 1 : -1;
    }
    return QDateTime(epoch.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(int(milliseconds)));
}

TDateTime EncodeDate(int year, int month, int day)
{
    return DateFromQt(QDate(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    return QTime(hour, minute, second, millisecond).msecsSinceStartOfDay() / millisecondsPerDay;
}

TDateTime Now()
{
    return fixedNow ? *fixedNow : DateTimeFromQt(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::floor(Now());
}

NowScope::NowScope(TDateTime fixed) : previous(fixedNow)
{
    fixedNow = fixed;
}

NowScope::~NowScope()
{
    fixedNow = previous;
}
