/*
 * Converts dates and times of day between the server's counts and Qt's classes, by day offsets
 * from a fixed epoch and by whole milliseconds.
 */
#include "platform/data/firebird/FirebirdDates.h"

namespace {

const QDate firebirdEpoch(1858, 11, 17);
constexpr ISC_TIME unitsPerMillisecond = ISC_TIME_SECONDS_PRECISION / 1000;

} // namespace

QDate FirebirdDateToQt(ISC_DATE date)
{
    return firebirdEpoch.addDays(date);
}

ISC_DATE FirebirdDateFromQt(const QDate &date)
{
    return static_cast<ISC_DATE>(firebirdEpoch.daysTo(date));
}

QTime FirebirdTimeToQt(ISC_TIME time)
{
    // Integer division drops the part below a millisecond: 123456 units become 12345 ms.
    return QTime::fromMSecsSinceStartOfDay(int(time / unitsPerMillisecond));
}

ISC_TIME FirebirdTimeFromQt(const QTime &time)
{
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * unitsPerMillisecond;
}
