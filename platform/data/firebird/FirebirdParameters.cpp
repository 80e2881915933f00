/*
 * Fills one variable of a parameter descriptor with a value, rewriting its type and length to
 * match what was put in the buffer. The described type is looked at first, for NULL, BLOB, BOOLEAN
 * and date cases; otherwise the variant's own type decides. Since binding overwrites the
 * description, the descriptor must be described again before the next round of values.
 */
#include "platform/data/firebird/FirebirdParameters.h"

#include "platform/base/AnsiCodec.h"
#include "platform/base/DateTime.h"
#include "platform/data/firebird/FirebirdBlob.h"
#include "platform/data/firebird/FirebirdDates.h"
#include "platform/data/fields/Field.h"

#include <cstring>
#include <limits>

namespace {

// Binds a fixed-size value. The low bit of the type makes the variable nullable, and the scale is
// reset because a described NUMERIC scale would otherwise shift the number: 5 under scale -2 would
// be read as 0.05.
template <typename T>
void Put(FirebirdSqlda &parameters, int index, short sqlType, const T &value)
{
    XSQLVAR &var = parameters.Var(index);
    std::memcpy(parameters.AllocateBuffer(index, sizeof value), &value, sizeof value);
    var.sqltype = static_cast<ISC_SHORT>(sqlType | 1);
    var.sqllen = sizeof value;
    var.sqlscale = 0;
}

void PutNull(FirebirdSqlda &parameters, int index)
{
    XSQLVAR &var = parameters.Var(index);
    // Allocating resets the null flag to 0, so the flag is set to -1 afterwards. The type stays as
    // described, and the buffer leaves room for a VARCHAR's length prefix.
    parameters.AllocateBuffer(index, var.sqllen + int(sizeof(ISC_SHORT)));
    var.sqltype |= 1;
    *var.sqlind = -1;
}

void PutText(FirebirdSqlda &parameters, int index, const QByteArray &bytes)
{
    // The length is kept in a signed 16-bit field, and two bytes are left for the prefix: the
    // longest text is 32765 bytes. The check comes before the descriptor is changed.
    if (bytes.size() > std::numeric_limits<ISC_SHORT>::max() - 2)
        throw EDatabaseError(QStringLiteral("Значение параметра длиной %1 байт слишком длинное для строки")
                                 .arg(bytes.size()));
    XSQLVAR &var = parameters.Var(index);
    char *buffer = parameters.AllocateBuffer(index, int(sizeof(ISC_SHORT) + bytes.size()));
    const auto length = static_cast<ISC_SHORT>(bytes.size());
    std::memcpy(buffer, &length, sizeof length);
    std::memcpy(buffer + sizeof length, bytes.constData(), bytes.size());
    // The text of a parameter that was not one keeps the connection's character set.
    if ((var.sqltype & ~1) != SQL_TEXT && (var.sqltype & ~1) != SQL_VARYING)
        var.sqlsubtype = 0;
    var.sqltype = SQL_VARYING | 1;
    var.sqllen = length;
    var.sqlscale = 0;
}

// Byte arrays pass through unchanged; other values are turned into text and encoded.
QByteArray BytesOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : StringToAnsi(value.toString());
}

bool IsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

void PutDateTime(FirebirdSqlda &parameters, int index, const QDateTime &value)
{
    Put(parameters, index, SQL_TIMESTAMP,
        ISC_TIMESTAMP{FirebirdDateFromQt(value.date()), FirebirdTimeFromQt(value.time())});
}

// A number for a date or time parameter is a TDateTime; it goes in the parameter's own type.
void PutTDateTime(FirebirdSqlda &parameters, int index, TDateTime value)
{
    // Converted to a full date-time first, then only the part that the parameter holds is sent, so
    // a DATE drops the time and a TIME drops the day.
    const QDateTime dateTime = DateTimeToQt(value);
    switch (parameters.Var(index).sqltype & ~1) {
    case SQL_TYPE_DATE:
        Put(parameters, index, SQL_TYPE_DATE, FirebirdDateFromQt(dateTime.date()));
        break;
    case SQL_TYPE_TIME:
        Put(parameters, index, SQL_TYPE_TIME, FirebirdTimeFromQt(dateTime.time()));
        break;
    default:
        PutDateTime(parameters, index, dateTime);
        break;
    }
}

bool IsDateOrTime(short sqlType)
{
    return sqlType == SQL_TYPE_DATE || sqlType == SQL_TYPE_TIME || sqlType == SQL_TIMESTAMP;
}

void PutByValueType(FirebirdSqlda &parameters, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Parameters described as BOOLEAN are handled by the caller, so here a truth goes to some
        // other type, as 1 or 0.
        Put(parameters, index, SQL_INT64, qint64(value.toBool() ? 1 : 0));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        Put(parameters, index, SQL_INT64, value.toLongLong());
        break;
    // An unsigned 64-bit value can exceed the signed range of SQL_INT64, so it goes as a double,
    // which is exact up to 2^53.
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        Put(parameters, index, SQL_DOUBLE, value.toDouble());
        break;
    case QMetaType::QDate:
        Put(parameters, index, SQL_TYPE_DATE, FirebirdDateFromQt(value.toDate()));
        break;
    case QMetaType::QTime:
        Put(parameters, index, SQL_TYPE_TIME, FirebirdTimeFromQt(value.toTime()));
        break;
    case QMetaType::QDateTime:
        PutDateTime(parameters, index, value.toDateTime());
        break;
    default:
        PutText(parameters, index, BytesOf(value));
        break;
    }
}

} // namespace

void BindFirebirdParameter(FirebirdSqlda &parameters, int index, const QVariant &value,
                           const FirebirdContext &context)
{
    // Read before anything is bound, because the Put functions replace the variable's type.
    const short described = parameters.Var(index).sqltype & ~1;
    // NULL is tested first, so a null value for a BLOB parameter creates no BLOB. A QDate or
    // QDateTime for a date parameter is not a number and falls through to the last branch.
    if (value.isNull())
        PutNull(parameters, index);
    else if (described == SQL_BLOB)
        Put(parameters, index, SQL_BLOB, WriteFirebirdBlob(context, BytesOf(value)));
    else if (described == SQL_BOOLEAN)
        Put(parameters, index, SQL_BOOLEAN, FB_BOOLEAN(value.toBool() ? FB_TRUE : FB_FALSE));
    else if (IsDateOrTime(described) && IsNumber(value))
        PutTDateTime(parameters, index, value.toDouble());
    else
        PutByValueType(parameters, index, value);
}
