#include "library/browsers/names/DatasetCalculator.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/names/AggregateExpression.h"
#include "library/browsers/names/AggregateProgress.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/Exception.h"
#include "platform/base/Format.h"

#include <cmath>

namespace {

double AsCurrency(double value)
{
    return std::nearbyint(value * 10000) / 10000;
}

TExpResult NullValue(CalculatorFieldClass fieldClass)
{
    switch (fieldClass) {
    case CalculatorFieldClass::Integer: return IntegerResult(0);
    case CalculatorFieldClass::LargeInt:
    case CalculatorFieldClass::Float:
    case CalculatorFieldClass::Bcd: return RealResult(0);
    case CalculatorFieldClass::Boolean: return BooleanResult(false);
    case CalculatorFieldClass::DateTime: return DateTimeResult(0);
    default: return StringResult(QString());
    }
}

TExpResult ReadFieldValue(const CalculatorField &field)
{
    switch (field.FieldClass()) {
    case CalculatorFieldClass::Integer: return IntegerResult(field.AsInteger());
    case CalculatorFieldClass::String: return StringResult(field.AsString());
    case CalculatorFieldClass::LargeInt:
    case CalculatorFieldClass::Float: return RealResult(field.AsFloat());
    case CalculatorFieldClass::Bcd: return RealResult(AsCurrency(field.AsFloat()));
    case CalculatorFieldClass::Boolean: return BooleanResult(field.AsBoolean());
    case CalculatorFieldClass::DateTime: return DateTimeResult(field.AsDateTime());
    default: return StringResult(field.DisplayText());
    }
}

// A string result read as a real by the platform's conversion for people's texts.
double StringAsReal(const QString &text)
{
    bool error = false;
    const long double value = TextToFloatEx(text, &error, 0);
    if (error)
        throw EConvertError(QStringLiteral("\"%1\" не является вещественным числом").arg(text));
    return double(value);
}

// The 1-based position of the first character that is no blank; 1 past the end for none.
int FirstNonBlankPosition(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() <= 32)
        ++i;
    return int(i + 1);
}

// The total's text: the format part with the value, else with the value's text, else the
// value's text alone.
QString AggregateText(double value, const QString &format)
{
    const QString text = FloatToTextEx(10, value);
    if (format.isEmpty())
        return text;
    try {
        return Format(format, {value});
    } catch (const Exception &) {
    }
    try {
        return Format(format, {text});
    } catch (const Exception &) {
    }
    return text;
}

} // namespace

TExpResult FieldValue(const CalculatorField &field)
{
    try {
        if (field.IsNull())
            return NullValue(field.FieldClass());
        return ReadFieldValue(field);
    } catch (const Exception &) {
        return StringResult(QString());
    }
}

TCustomDatasetCalculator::TCustomDatasetCalculator(QObject *owner) : TCalculator(owner)
{
}

void TCustomDatasetCalculator::GetVariableValue(const QString &name, TExpResult &result)
{
    const CalculatorField *field = HasOpenDataset() ? dataset->FindField(name) : nullptr;
    if (!field) {
        TCalculator::GetVariableValue(name, result);
        return;
    }
    if (noCalcFields && !field->IsDataField())
        result = StringResult(QString());
    else
        result = FieldValue(*field);
}

bool TCustomDatasetCalculator::IncludeRecord()
{
    return true;
}

void TCustomDatasetCalculator::Calculate()
{
    const QString text = GetExpression();
    const int first = FirstNonBlankPosition(text);
    LastResult.Kind = erError;
    LastResult.ErrorPos = first;
    if (first > text.size() || text[first - 1] != QLatin1Char('#') || !HasOpenDataset()) {
        TCalculator::Calculate();
        return;
    }
    LastResult.ErrorPos = int(TrimTrailingBlanks(text).size() + 1);
    const AggregateExpression aggregate = ReadAggregateExpression(TrimBlanks(text));
    if (!aggregate.Error.isEmpty()) {
        LastResult.ErrorText = aggregate.Error;
        return;
    }
    CalculateAggregate(aggregate);
}

void TCustomDatasetCalculator::CalculateAggregate(const AggregateExpression &aggregate)
{
    CalculatorField *namedField = dataset->FindField(aggregate.Inner);
    double total = 0;
    int count = 0;
    {
        AggregateProgressLevel progress(dataset->RecordCount(), QStringLiteral("Выполнение запроса..."), 150);
        int visited = 0;
        for (dataset->First(); !dataset->Eof(); dataset->Next()) {
            progress.SetPosition(visited++);
            if (!IncludeRecord())
                continue;
            const std::optional<double> value = RecordValue(namedField, aggregate.Inner);
            if (!value)
                return;
            const bool first = count++ == 0;
            switch (aggregate.Function) {
            case AggregateFunction::Sum:
            case AggregateFunction::Avg: total += *value; break;
            case AggregateFunction::Min: total = first || *value < total ? *value : total; break;
            case AggregateFunction::Max: total = first || *value > total ? *value : total; break;
            }
        }
    }
    if (aggregate.Function == AggregateFunction::Avg && count > 0)
        total /= count;
    LastResult.Kind = erAggregate;
    LastResult.StrValue = AggregateText(total, aggregate.Format);
}

std::optional<double> TCustomDatasetCalculator::RecordValue(CalculatorField *namedField, const QString &inner)
{
    try {
        if (namedField)
            return namedField->AsFloat();
        TExpResult value;
        Evaluate(inner, value);
        if (value.Kind == erString)
            return StringAsReal(value.StrValue);
        if (IsNumberKind(value.Kind))
            return NumberValue(value);
        LastResult.ErrorText = CalculatorMessages::IncompatibleTypes();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &error) {
        LastResult.ErrorText = error.Message();
    }
    return std::nullopt;
}
