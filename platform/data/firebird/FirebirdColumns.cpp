/*
 * Translates the server's description of a result column into a platform field, and the column's
 * fetched buffer into a QVariant. Both functions switch on the SQL type, so a type added to one
 * needs a matching case in the other. Scaled integers are turned into doubles, texts are decoded
 * from the ANSI code page, and BLOB columns need a further read from the server because the row
 * holds just their id.
 */
#include "platform/data/firebird/FirebirdColumns.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/firebird/FirebirdBlob.h"
#include "platform/data/firebird/FirebirdDates.h"

#include <cstring>

namespace {

// Numbers with up to four decimals are the platform's BCD fields; finer ones are floats.
constexpr int maxBcdDecimals = 4;
constexpr int textBlobSubtype = 1;

// The time of a TIME column on the platform's day zero, so that it reads as a date-time.
const QDate dayZero(1899, 12, 30);

// Stored date-times carry no time zone; they are handed out as UTC so that the local zone's
// daylight-saving gaps never shift their fields.
QDateTime StoredDateTime(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

// Copies the bytes out, since sqldata is a plain character pointer and a cast would depend on
// alignment and aliasing. T must have the size of the column's type.
template <typename T>
T Raw(const XSQLVAR &var)
{
    T value;
    std::memcpy(&value, var.sqldata, sizeof value);
    return value;
}

// The scale is zero or a negative power of ten: -2 gives ftBCD, -6 gives ftFloat, and 0 keeps the
// integer type.
TFieldType ExactNumberType(const XSQLVAR &var, TFieldType unscaled)
{
    if (var.sqlscale == 0)
        return unscaled;
    return -var.sqlscale <= maxBcdDecimals ? ftBCD : ftFloat;
}

// Divides the stored integer by ten for each decimal: 12345 with scale -2 becomes 123.45. Unscaled
// values keep their integer type.
template <typename T>
QVariant ExactNumber(const XSQLVAR &var)
{
    const T raw = Raw<T>(var);
    if (var.sqlscale == 0)
        return QVariant::fromValue(raw);
    double divisor = 1.0;
    for (int i = 0; i < -var.sqlscale; ++i)
        divisor *= 10.0;
    return static_cast<double>(raw) / divisor;
}

// The buffer starts with a two-byte length and the text follows it; sqllen is the declared
// maximum, not the length of this value.
QVariant VaryingText(const XSQLVAR &var)
{
    const auto length = Raw<ISC_SHORT>(var);
    return AnsiToString(var.sqldata + sizeof(ISC_SHORT), length);
}

QVariant Blob(const XSQLVAR &var, const FirebirdContext &context)
{
    const QByteArray bytes = ReadFirebirdBlob(context, Raw<ISC_QUAD>(var));
    // Text BLOBs become strings, while other subtypes stay raw bytes. This has to agree with the
    // ftMemo and ftBlob choice in the description.
    if (var.sqlsubtype == textBlobSubtype)
        return AnsiToString(bytes);
    return bytes;
}

QVariant Timestamp(const XSQLVAR &var)
{
    const auto stamp = Raw<ISC_TIMESTAMP>(var);
    return StoredDateTime(FirebirdDateToQt(stamp.timestamp_date), FirebirdTimeToQt(stamp.timestamp_time));
}

} // namespace

FetchedResult::Column DescribeFirebirdColumn(const XSQLVAR &var)
{
    FetchedResult::Column column;
    column.Name = AnsiToString(var.aliasname, var.aliasname_length);
    // The lowest bit of sqltype says whether the column can be NULL, so it is masked off before
    // comparing with the type constants.
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        column.Type = ftString;
        column.Size = var.sqllen;
        break;
    case SQL_SHORT:
        column.Type = ExactNumberType(var, ftSmallint);
        break;
    case SQL_LONG:
        column.Type = ExactNumberType(var, ftInteger);
        break;
    case SQL_INT64:
        column.Type = ExactNumberType(var, ftLargeint);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        column.Type = ftFloat;
        break;
    case SQL_TYPE_DATE:
        column.Type = ftDate;
        break;
    case SQL_TYPE_TIME:
        column.Type = ftTime;
        break;
    case SQL_TIMESTAMP:
        column.Type = ftDateTime;
        break;
    case SQL_BLOB:
        column.Type = var.sqlsubtype == textBlobSubtype ? ftMemo : ftBlob;
        break;
    case SQL_BOOLEAN:
        column.Type = ftBoolean;
        break;
    default:
        column.Type = ftUnknown;
        break;
    }
    // For a BCD field the size is the number of decimals: a scale of -2 gives 2.
    if (column.Type == ftBCD)
        column.Size = -var.sqlscale;
    return column;
}

QVariant ReadFirebirdValue(const XSQLVAR &var, const FirebirdContext &context)
{
    // Checked before the buffer is touched, because a NULL leaves no meaningful value there. The
    // indicator counts only when the nullable bit is set.
    if ((var.sqltype & 1) && *var.sqlind < 0)
        return QVariant();
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        return AnsiToString(var.sqldata, var.sqllen);
    case SQL_VARYING:
        return VaryingText(var);
    case SQL_SHORT: {
        // An unscaled SMALLINT is widened to int, so callers get an ordinary integer variant
        // instead of a short.
        const QVariant value = ExactNumber<ISC_SHORT>(var);
        return var.sqlscale == 0 ? QVariant(value.toInt()) : value;
    }
    case SQL_LONG:
        return ExactNumber<ISC_LONG>(var);
    case SQL_INT64:
        return ExactNumber<qint64>(var);
    case SQL_FLOAT:
        return static_cast<double>(Raw<float>(var));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Raw<double>(var);
    case SQL_TYPE_DATE:
        return FirebirdDateToQt(Raw<ISC_DATE>(var));
    case SQL_TYPE_TIME:
        return StoredDateTime(dayZero, FirebirdTimeToQt(Raw<ISC_TIME>(var)));
    case SQL_TIMESTAMP:
        return Timestamp(var);
    case SQL_BLOB:
        return Blob(var, context);
    case SQL_BOOLEAN:
        return Raw<FB_BOOLEAN>(var) != FB_FALSE;
    default:
        return QVariant();
    }
}
