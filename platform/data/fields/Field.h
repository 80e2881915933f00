#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/data/fields/FieldType.h"
#include "platform/ui/drawing/Alignment.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

// Errors of datasets, fields and connections.
ROAD_DECLARE_EXCEPTION(EDatabaseError, Exception);

class TDataSet;

// Where a field's value comes from: a column, the dataset's calculation handler, or another
// dataset looked up by key.
enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
// Whether the database fills a column that the program leaves empty.
enum TAutoRefreshFlag { arNone, arAutoInc, arDefault };

// One field of a dataset: a column of the current record, or a calculated or lookup value.
// A field made with a dataset belongs to it (its QObject parent) and reads the dataset's
// active record; a field without a dataset keeps a value of its own. Reading a null value
// gives the type's empty value (empty text, 0, 0.0); texts of numbers are written and read
// with the people's format settings.
class TField : public QObject
{
    Q_OBJECT
public:
    // The text a field shows (displayText) or edits; the handler may replace it.
    using GetTextEvent = std::function<void(TField &sender, QString &text, bool displayText)>;

    TField(const QString &name, TFieldType type, int size, QObject *owner = nullptr);
    // Leaves its dataset.
    ~TField() override;

    const QString &FieldName() const { return name; }
    void SetFieldName(const QString &newName);
    TFieldType DataType() const { return type; }
    int Size() const { return size; }
    void SetSize(int newSize) { size = newSize; }
    TFieldKind FieldKind() const { return kind; }
    void SetFieldKind(TFieldKind newKind);
    bool Calculated() const { return kind == fkCalculated || kind == fkInternalCalc; }
    void SetCalculated(bool on) { SetFieldKind(on ? fkCalculated : fkData); }
    bool Lookup() const { return kind == fkLookup; }
    void SetLookup(bool on) { SetFieldKind(on ? fkLookup : fkData); }

    TDataSet *DataSet() const { return dataSet; }
    // Moves the field into the dataset's field list (out of its former one).
    void SetDataSet(TDataSet *newDataSet);
    // The position in the dataset's field list, -1 without a dataset.
    int Index() const;

    const QString &DisplayLabel() const { return displayLabel.isEmpty() ? name : displayLabel; }
    void SetDisplayLabel(const QString &label) { displayLabel = label; }
    const QString &DisplayName() const { return DisplayLabel(); }
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value) { alignment = value; }
    const QString &DefaultExpression() const { return defaultExpression; }
    void SetDefaultExpression(const QString &text) { defaultExpression = text; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth = width; }
    const QString &Origin() const { return origin; }
    void SetOrigin(const QString &text) { origin = text; }
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool on) { readOnly = on; }
    bool Required() const { return required; }
    void SetRequired(bool on) { required = on; }
    bool Visible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    const QString &DisplayFormat() const { return displayFormat; }
    void SetDisplayFormat(const QString &format) { displayFormat = format; }
    const QString &EditFormat() const { return editFormat; }
    void SetEditFormat(const QString &format) { editFormat = format; }
    const QString &EditMask() const { return editMask; }
    void SetEditMask(const QString &mask) { editMask = mask; }
    // The allowed range of a numeric field; both 0 means no range.
    double MinValue() const { return minValue; }
    void SetMinValue(double value) { minValue = value; }
    double MaxValue() const { return maxValue; }
    void SetMaxValue(double value) { maxValue = value; }
    bool HasRange() const { return minValue != 0 || maxValue != 0; }
    int Precision() const { return precision; }
    void SetPrecision(int digits) { precision = digits; }
    // The kind of a BLOB field's content (ftMemo, ftFmtMemo, ftGraphic, ftBlob).
    TFieldType BlobType() const { return blobType; }
    void SetBlobType(TFieldType kindOfBlob);
    TAutoRefreshFlag AutoGenerateValue() const { return autoGenerate; }
    void SetAutoGenerateValue(TAutoRefreshFlag flag) { autoGenerate = flag; }

    // Lookup settings: the value is LookupResultField of the LookupDataSet record whose
    // LookupKeyFields equal this dataset's KeyFields. A freed lookup dataset gives null.
    TDataSet *LookupDataSet() const;
    void SetLookupDataSet(TDataSet *source);
    const QString &LookupKeyFields() const { return lookupKeyFields; }
    void SetLookupKeyFields(const QString &names) { lookupKeyFields = names; }
    const QString &LookupResultField() const { return lookupResultField; }
    void SetLookupResultField(const QString &fieldName) { lookupResultField = fieldName; }
    const QString &KeyFields() const { return keyFields; }
    void SetKeyFields(const QString &names) { keyFields = names; }
    bool LookupCache() const { return lookupCache; }
    void SetLookupCache(bool on) { lookupCache = on; }
    // Re-reads the lookup values of the dataset's records.
    void RefreshLookupList();

    GetTextEvent OnGetText;

    bool IsBlob() const;
    // False for a read-only or calculated field, a field of a type the dataset cannot write,
    // and a field whose dataset cannot be modified.
    bool CanModify() const;

    bool IsNull() const { return Value().isNull(); }
    const QVariant &Value() const;
    // Stores the value as given; on a dataset the record must be in edit or insert (or, for
    // calculated fields, being calculated).
    void SetValue(const QVariant &newValue);
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    void SetAsString(const QString &text);
    int AsInteger() const;
    void SetAsInteger(int number) { SetValue(number); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 number) { SetValue(number); }
    double AsFloat() const;
    void SetAsFloat(double number) { SetValue(number); }
    bool AsBoolean() const;
    void SetAsBoolean(bool on) { SetValue(on); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime moment);

    // The text the field shows, through OnGetText when set.
    QString DisplayText() const;
    // The text the field edits, through OnGetText when set.
    QString Text() const;
    // Asks the controls that show the field to take the focus.
    void FocusControl();

private:
    friend class TDataSet;
    QString FieldText(bool displayText) const;

    QString name;
    TFieldType type;
    int size;
    TFieldKind kind = fkData;
    // Cleared by the dataset when it goes.
    TDataSet *dataSet = nullptr;
    QVariant ownValue;
    QString displayLabel;
    TAlignment alignment = taLeftJustify;
    QString defaultExpression;
    int displayWidth = 0;
    QString origin;
    bool readOnly = false;
    bool required = false;
    bool visible = true;
    QString displayFormat;
    QString editFormat;
    QString editMask;
    double minValue = 0;
    double maxValue = 0;
    int precision = 15;
    TFieldType blobType;
    TAutoRefreshFlag autoGenerate = arNone;
    QPointer<QObject> lookupDataSet;
    QString lookupKeyFields;
    QString lookupResultField;
    QString keyFields;
    bool lookupCache = false;
    // Where the dataset keeps the value: the column of a data field, else the place among the
    // record's calculated values.
    int slot = -1;
};
