/*
 * Names the field types and sorts them into kinds, which the value conversions use to choose their
 * path. The kinds overlap: ftMemo is both text and BLOB, and each integer type is also numeric, so
 * code that tests several kinds depends on the order of its tests. A type added to the enumeration
 * needs a name in the table and a place in the kinds it belongs to.
 */
#include "platform/data/fields/FieldType.h"

#include <array>

namespace {

// Indexed by ordinal, so the order must be that of the enumeration: ftBoolean is 5 and stands
// sixth. A list that is too short still compiles and leaves null pointers at its end.
const std::array<const char *, fieldTypeCount> fieldTypeNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
    "ftWideMemo", "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte",
    "ftExtended", "ftConnection", "ftParams", "ftStream"};

} // namespace

QString FieldTypeName(TFieldType type)
{
    return QString::fromLatin1(fieldTypeNames.at(type));
}

TFieldType FieldTypeFromOrdinal(int ordinal)
{
    // Ordinals 0 to 48 are valid; -1 and 49 give ftUnknown.
    return ordinal >= 0 && ordinal < fieldTypeCount ? TFieldType(ordinal) : ftUnknown;
}

bool IsBlobFieldType(TFieldType type)
{
    switch (type) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo: case ftParadoxOle:
    case ftDBaseOle: case ftTypedBinary: case ftOraBlob: case ftOraClob: case ftWideMemo:
    case ftStream:
        return true;
    default:
        return false;
    }
}

bool HasDefaultFieldClass(TFieldType type)
{
    return type != ftUnknown && type != ftCursor && type != ftConnection && type != ftParams;
}

bool IsTextFieldType(TFieldType type)
{
    switch (type) {
    // The memo types and ftOraClob are BLOBs as well.
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftMemo:
    case ftFmtMemo: case ftWideMemo: case ftOraClob: case ftGuid: case ftOraInterval:
        return true;
    default:
        return false;
    }
}

bool IsIntegerFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftLongWord: case ftShortint: case ftByte:
        return true;
    default:
        return false;
    }
}

bool IsNumericFieldType(TFieldType type)
{
    return IsIntegerFieldType(type) || type == ftFloat || type == ftCurrency || type == ftBCD ||
           type == ftFMTBcd || type == ftExtended;
}

bool IsDateTimeFieldType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp ||
           type == ftOraTimeStamp;
}
