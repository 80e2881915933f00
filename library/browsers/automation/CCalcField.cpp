/*
 * Reads and writes one calculated-field definition for automation clients. The accessors pass a
 * small lambda to Get or Set, which look up the definition, skip the lambda when it is gone and
 * run the whole under SafeCall.
 */
#include "library/browsers/automation/CCalcField.h"

#include "library/browsers/items/CalcFields.h"

TCCalcField::TCCalcField(TCalcField *field) : TComAutoObject(field) {}

TCalcField *TCCalcField::Field() const
{
    return static_cast<TCalcField *>(Object());
}

bool TCCalcField::Edit()
{
    return Get<bool>([](TCalcField &f) { return f.Edit(); });
}

QString TCCalcField::GetFieldName()
{
    return Get<QString>([](TCalcField &f) { return f.FieldName; });
}

void TCCalcField::SetFieldName(const QString &Value)
{
    Set([&](TCalcField &f) { f.FieldName = Value; });
}

int TCCalcField::GetDataType()
{
    return Get<int>([](TCalcField &f) { return int(f.DataType); });
}

void TCCalcField::SetDataType(int Value)
{
    // The conversion keeps the low eight bits: 300 is stored as 44 and -1 as 255, which is what
    // GetDataType then returns.
    Set([&](TCalcField &f) { f.DataType = std::uint8_t(Value); });
}

QString TCCalcField::GetExpression()
{
    return Get<QString>([](TCalcField &f) { return f.Expression; });
}

void TCCalcField::SetExpression(const QString &Value)
{
    Set([&](TCalcField &f) { f.Expression = Value; });
}

int TCCalcField::GetFieldSize()
{
    return Get<int>([](TCalcField &f) { return f.FieldSize; });
}

void TCCalcField::SetFieldSize(int Value)
{
    Set([&](TCalcField &f) { f.FieldSize = Value; });
}
