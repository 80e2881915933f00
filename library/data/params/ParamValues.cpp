/*
 * Converts parameter values between three forms: the stored Variant, the QVariant a parameter
 * holds, and plain numbers. Dates pass through the OLE day count in both directions, so the two
 * date functions must stay exact inverses of each other. The numeric readers at the end fall back
 * to 0 instead of raising an error.
 */
#include "library/data/params/ParamValues.h"

#include <cmath>

namespace {

const QDateTime &OleEpoch()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch;
}

constexpr double msecsPerDay = 86400000.0;

} // namespace

QDateTime OleDateToDateTime(double oleDate)
{
    // Before the epoch the OLE form counts whole days back and the fraction forward.
    const double days = std::trunc(oleDate);
    // The fraction is taken without its sign: -1.25 gives days -1 and fraction 0.25, so -86400000
    // + 21600000 ms, which is 29.12.1899 06:00.
    const double fraction = std::abs(oleDate - days);
    const qint64 msecs = qint64(std::llround(days * msecsPerDay + fraction * msecsPerDay));
    return OleEpoch().addMSecs(msecs);
}

double DateTimeToOleDate(const QDateTime &dateTime)
{
    const qint64 msecs = OleEpoch().msecsTo(dateTime);
    // Floor, not truncation, keeps the time of day positive before the epoch: -64800000 ms is
    // -0.75 days, so whole is -1, fraction 0.25 and the result -1.25.
    const double whole = std::floor(double(msecs) / msecsPerDay);
    const double fraction = (double(msecs) - whole * msecsPerDay) / msecsPerDay;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

QVariant ParamValueFromVariant(const Variant &value)
{
    // A type without a case leaves the switch and ends as an invalid QVariant, the same result as
    // empty or null.
    switch (value.VarType()) {
    case varEmpty:
    case varNull:
        return QVariant();
    case varSmallint:
    case varInteger:
    case varByte:
        return QVariant(qint64(value.AsInteger()));
    case varSingle:
    case varDouble:
    case varCurrency:
        return QVariant(value.AsDouble());
    case varDate:
        return QVariant(OleDateToDateTime(value.AsDouble()));
    case varBoolean:
        return QVariant(value.AsBoolean());
    case varOleStr:
    case varString:
        return QVariant(value.AsString());
    case varArray:
        return QVariant(value.AsBytes());
    }
    return QVariant();
}

Variant ParamValueToVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Variant::Null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Variant::Boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Variant::Integer(value.toInt());
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long: {
        const qint64 number = value.toLongLong();
        // Integers outside the 32-bit range are stored as a double: 3000000000 becomes
        // 3000000000.0.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return Variant::Integer(std::int32_t(number));
        return Variant::Double(double(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Variant::Double(value.toDouble());
    case QMetaType::QDateTime:
        return Variant::Date(DateTimeToOleDate(value.toDateTime()));
    case QMetaType::QDate:
        return Variant::Date(DateTimeToOleDate(QDateTime(value.toDate(), QTime(0, 0))));
    case QMetaType::QByteArray:
        return Variant::ByteArray(value.toByteArray());
    default:
        return Variant::OleStr(value.toString());
    }
}

std::int64_t ParamValueToIntegerOrZero(const QVariant &value)
{
    if (value.isNull())
        return 0;
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (value.typeId() == QMetaType::Double)
        return std::llround(value.toDouble());
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : 0;
}

double ParamValueToDoubleOrZero(const QVariant &value)
{
    if (value.isNull())
        return 0;
    // QVariant has no conversion from a date-time to a number, so without this branch a date would
    // read as 0.
    if (value.typeId() == QMetaType::QDateTime)
        return DateTimeToOleDate(value.toDateTime());
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
}
