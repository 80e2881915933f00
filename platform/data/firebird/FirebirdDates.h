#pragma once

#include <QDateTime>
#include <ibase.h>

// Firebird keeps a date as days since 1858-11-17 and a time of day in units of 1/10000 s.
QDate FirebirdDateToQt(ISC_DATE date);
ISC_DATE FirebirdDateFromQt(const QDate &date);
QTime FirebirdTimeToQt(ISC_TIME time);
ISC_TIME FirebirdTimeFromQt(const QTime &time);
