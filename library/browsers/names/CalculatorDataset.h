#pragma once

#include "library/browsers/calculator/RealProgram.h"
#include "platform/base/DateTime.h"

#include <QObject>
#include <QString>

// How a field's value is read by the dataset calculator.
enum class CalculatorFieldClass {
    Integer,  // 16-bit, unsigned 16-bit, auto-increment and 32-bit integers
    String,   // strings, wide strings included
    LargeInt, // 64-bit integers
    Float,    // floating and currency fields
    Bcd,      // BCD fields, read as currency
    Boolean,
    DateTime, // date, time and date-time fields
    Other,    // memo, BLOB and the like: read as the display text
};

// One field of the current record as the calculator sees it. The readers may raise the
// dataset's error when the value can not be read that way.
class CalculatorField : public RealVariable
{
public:
    virtual ~CalculatorField() = default;
    virtual QString FieldName() const = 0;
    virtual QString DisplayName() const = 0;
    virtual CalculatorFieldClass FieldClass() const = 0;
    // A plain data field: not calculated, lookup, internal or aggregate.
    virtual bool IsDataField() const = 0;
    virtual bool IsNull() const = 0;
    virtual qint32 AsInteger() const = 0;
    virtual double AsFloat() const = 0;
    virtual QString AsString() const = 0;
    virtual bool AsBoolean() const = 0;
    virtual TDateTime AsDateTime() const = 0;
    virtual QString DisplayText() const = 0;
    // A real or 64-bit field's value as AsFloat reads it when it is not null, finite and
    // readable; asked of such fields only. A field that reads it in one step may say so.
    bool ReadFiniteReal(double &value) const override;
};

// The dataset that the calculator reads names from and totals over. It is a QObject so that
// the calculator hears when it is destroyed. As a record of reals it reads the real fields of
// the current record that an expression names, each on its own unless it knows a shorter way.
class CalculatorDataset : public QObject, public RealRecord
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool Active() const = 0;
    virtual int FieldCount() const = 0;
    virtual CalculatorField *Field(int index) const = 0;
    // The field of that name, ignoring case; nullptr when there is none.
    virtual CalculatorField *FindField(const QString &name) const = 0;
    virtual int RecordCount() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // A stamp of the fields as they are, renewed whenever a field is added, removed, renamed,
    // recreated or given another class and whenever the dataset opens or closes. 0, the
    // default, means unknown: the calculator then looks every name up at each evaluation. It
    // is kept here rather than asked for, as the calculator reads it at every evaluation.
    quint64 FieldSetStamp() const { return fieldSetStamp; }

protected:
    // A dataset that keeps the stamp renews it at each such change; one that stops keeping it
    // clears it.
    void RenewFieldSetStamp();
    void ClearFieldSetStamp() { fieldSetStamp = 0; }

private:
    quint64 fieldSetStamp = 0;
};
