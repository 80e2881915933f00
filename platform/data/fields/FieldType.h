#pragma once

#include <QString>

// The platform's field types, in the platform's order: the ordinals are stored numbers.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo,
    ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection,
    ftParams, ftStream
};

constexpr int fieldTypeCount = ftStream + 1;

// The name of a field type as the platform spells it ("ftString").
QString FieldTypeName(TFieldType type);
// The type of a stored ordinal; ftUnknown for a number outside the enumeration.
TFieldType FieldTypeFromOrdinal(int ordinal);

// Types whose values are large objects (texts or bytes read as a whole).
bool IsBlobFieldType(TFieldType type);
// Types for which the platform has a default field class (a field can be made for them).
bool HasDefaultFieldClass(TFieldType type);
// Kinds of value, for conversions and comparisons.
bool IsTextFieldType(TFieldType type);
bool IsIntegerFieldType(TFieldType type);
bool IsNumericFieldType(TFieldType type);
bool IsDateTimeFieldType(TFieldType type);
