#pragma once

#include "platform/com/Variant.h"

#include <QDateTime>
#include <QVariant>

// The one conversion between the OLE date (days since 30.12.1899, the time as the fraction)
// and the date-time a statement binds.
QDateTime OleDateToDateTime(double oleDate);
double DateTimeToOleDate(const QDateTime &dateTime);

// A stored value as a parameter holds it (an OLE date becomes a date-time) and back.
QVariant ParamValueFromVariant(const Variant &value);
Variant ParamValueToVariant(const QVariant &value);

// The value as an integer, 0 for an empty, null or non-numeric value.
std::int64_t ParamValueToIntegerOrZero(const QVariant &value);
// The value as a real number (a date-time as its OLE date), 0 for an empty or null value.
double ParamValueToDoubleOrZero(const QVariant &value);
