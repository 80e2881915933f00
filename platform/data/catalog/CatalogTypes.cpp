/*
 * Translates the column types that database catalogs report into the field types of the datasets.
 * One function works from SQL type names and the other from Firebird's numeric codes. Both answer
 * ftUnknown for a type they don't know instead of raising.
 */
#include "platform/data/catalog/DatabaseCatalog.h"

#include <QHash>

// Expects the bare type name without a length: "varchar" is found, but "varchar(20)" gives
// ftUnknown.
TFieldType FieldTypeOfTypeName(const QString &typeName)
{
    // Built once, on the first call. Keys must be in lower case, since the lookup lowers the name:
    // " VARCHAR " is found as "varchar".
    static const QHash<QString, TFieldType> types{
        {QStringLiteral("smallint"), ftSmallint},
        {QStringLiteral("integer"), ftInteger},
        {QStringLiteral("int"), ftInteger},
        {QStringLiteral("bigint"), ftLargeint},
        {QStringLiteral("tinyint"), ftByte},
        {QStringLiteral("bit"), ftBoolean},
        {QStringLiteral("boolean"), ftBoolean},
        {QStringLiteral("real"), ftFloat},
        {QStringLiteral("float"), ftFloat},
        {QStringLiteral("double precision"), ftFloat},
        {QStringLiteral("numeric"), ftBCD},
        {QStringLiteral("decimal"), ftBCD},
        {QStringLiteral("money"), ftCurrency},
        {QStringLiteral("date"), ftDate},
        {QStringLiteral("time"), ftTime},
        {QStringLiteral("time without time zone"), ftTime},
        {QStringLiteral("timestamp"), ftDateTime},
        {QStringLiteral("timestamp without time zone"), ftDateTime},
        {QStringLiteral("timestamp with time zone"), ftDateTime},
        {QStringLiteral("datetime"), ftDateTime},
        {QStringLiteral("datetime2"), ftDateTime},
        {QStringLiteral("character varying"), ftString},
        {QStringLiteral("varchar"), ftString},
        {QStringLiteral("nvarchar"), ftWideString},
        {QStringLiteral("character"), ftFixedChar},
        {QStringLiteral("char"), ftFixedChar},
        {QStringLiteral("nchar"), ftFixedWideChar},
        {QStringLiteral("text"), ftMemo},
        {QStringLiteral("ntext"), ftWideMemo},
        {QStringLiteral("bytea"), ftBlob},
        {QStringLiteral("varbinary"), ftVarBytes},
        {QStringLiteral("uniqueidentifier"), ftGuid},
        {QStringLiteral("uuid"), ftGuid},
    };
    return types.value(typeName.trimmed().toLower(), ftUnknown);
}

// Code 8 with scale 0 gives ftInteger, but with scale -2 it gives ftBCD, so the decimal places are
// not lost. The subtype matters only for code 261.
TFieldType FieldTypeOfFirebirdType(int typeCode, int scale, int subType)
{
    // Firebird stores the number of decimal places as a negative scale. A null scale read through
    // toInt arrives as 0 and counts as unscaled.
    const bool scaled = scale < 0;
    switch (typeCode) {
    case 7:
        return scaled ? ftBCD : ftSmallint;
    case 8:
        return scaled ? ftBCD : ftInteger;
    case 16:
        return scaled ? ftBCD : ftLargeint;
    case 10:
    case 27:
        return ftFloat;
    case 12:
        return ftDate;
    case 13:
        return ftTime;
    case 35:
        return ftDateTime;
    case 14:
        return ftFixedChar;
    case 37:
        return ftString;
    case 23:
        return ftBoolean;
    case 261:
        return subType == 1 ? ftMemo : ftBlob;
    default:
        return ftUnknown;
    }
}
