#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"

#include <QString>
#include <QVariant>

// Errors of datasets, fields and connections.
ROAD_DECLARE_EXCEPTION(EDatabaseError, Exception);

// The platform's field types, in the platform's order (stored formats and the table dump use
// their names).
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd
};

// The name of a field type as the platform spells it ("ftString").
QString FieldTypeName(TFieldType type);

// One column of the current record of a dataset. Reading a null value gives the type's empty
// value (empty text, 0, 0.0); texts of numbers are written with the people's format settings.
class TField
{
public:
    TField(const QString &name, TFieldType type, int size);

    const QString &FieldName() const { return name; }
    TFieldType DataType() const { return type; }
    int Size() const { return size; }

    bool IsNull() const { return value.isNull(); }
    const QVariant &Value() const { return value; }
    void SetValue(const QVariant &newValue) { value = newValue; }

    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;

private:
    QString name;
    TFieldType type;
    int size;
    QVariant value;
};
