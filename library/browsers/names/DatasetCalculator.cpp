#include "library/browsers/names/DatasetCalculator.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/names/AggregateExpression.h"
#include "library/browsers/names/AggregateProgress.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/Exception.h"
#include "platform/base/Format.h"

#include <cmath>
#include <typeinfo>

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

TExpResult ReadFieldValue(const CalculatorField &field, CalculatorFieldClass fieldClass)
{
    switch (fieldClass) {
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

// FieldValue into a value that is still as constructed (but for its kind): a real is written
// in place, which spares moving a whole value on the way of every record.
void ReadFieldValueInto(const CalculatorField &field, TExpResult &result)
{
    try {
        const bool null = field.IsNull();
        const CalculatorFieldClass fieldClass = field.FieldClass();
        if (!null && (fieldClass == CalculatorFieldClass::Float || fieldClass == CalculatorFieldClass::LargeInt)) {
            result.RealValue = field.AsFloat();
            result.Kind = erReal;
            return;
        }
        result = null ? NullValue(fieldClass) : ReadFieldValue(field, fieldClass);
    } catch (const Exception &) {
        result = StringResult(QString());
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
        const bool null = field.IsNull();
        const CalculatorFieldClass fieldClass = field.FieldClass();
        return null ? NullValue(fieldClass) : ReadFieldValue(field, fieldClass);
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
    FieldNameValue(*field, result);
}

void TCustomDatasetCalculator::FieldNameValue(const CalculatorField &field, TExpResult &result) const
{
    if (noCalcFields && !field.IsDataField())
        result = StringResult(QString());
    else
        result = FieldValue(field);
}

// Fields are resolved once while the dataset's stamp stays; a dataset without one, a subclass
// (which may see its lookups) or a handler of further variables keeps the lookups per evaluation.
std::optional<TCalculator::CompiledNamesKey> TCustomDatasetCalculator::CompiledNamesState() const
{
    return NamesState();
}

// Inline: each calculation asks for it before it runs on reals.
inline std::optional<TCalculator::CompiledNamesKey> TCustomDatasetCalculator::NamesState() const
{
    const std::type_info &type = typeid(*this);
    if ((type != typeid(TDatasetCalculator) && type != typeid(TCustomDatasetCalculator)) || OnGetVariableValue)
        return std::nullopt;
    const CalculatorDataset *source = dataset.data();
    if (!source)
        return CompiledNamesKey{};
    // A dataset's stamp changes as it opens or closes: a known one says all that Active would.
    const quint64 stamp = source->FieldSetStamp();
    if (stamp != 0)
        return CompiledNamesKey{source, stamp, noCalcFields ? 1 : 0};
    if (!source->Active())
        return CompiledNamesKey{};
    return std::nullopt;
}

// The type is the same as when Key was given, since an object keeps its type but in its
// constructors and destructors, which calculate nothing; a key with a dataset has the stamp
// that says the dataset is open, and one without a dataset stays only while there is none.
inline bool TCustomDatasetCalculator::NamesStateStill(const CompiledNamesKey &key) const
{
    if (OnGetVariableValue)
        return false;
    const CalculatorDataset *source = dataset.data();
    return source == key.Source && (!source || source->FieldSetStamp() == key.Stamp);
}

namespace {

constexpr int FieldSlot = 1;

} // namespace

// A field's class stays while the field set's stamp does, so a field read as a real when the
// text compiles reads so at every evaluation under the same key.
std::optional<CompiledName> TCustomDatasetCalculator::ResolveCompiledName(const QString &name)
{
    CalculatorField *field = HasOpenDataset() ? dataset->FindField(name) : nullptr;
    if (!field)
        return TCalculator::ResolveCompiledName(name);
    CompiledName resolved;
    resolved.Variable = true;
    resolved.Slot = FieldSlot;
    resolved.Target = field;
    const CalculatorFieldClass fieldClass = field->FieldClass();
    const bool real = fieldClass == CalculatorFieldClass::Float || fieldClass == CalculatorFieldClass::LargeInt;
    if (real && !(noCalcFields && !field->IsDataField())) {
        resolved.RealSource = field;
        resolved.RealSourceRecord = dataset;
    }
    return resolved;
}

void TCustomDatasetCalculator::CompiledVariableValue(const CompiledName &resolved, const QString &name,
                                                     TExpResult &result)
{
    const auto *field = static_cast<const CalculatorField *>(resolved.Target);
    if (resolved.Slot != FieldSlot)
        TCalculator::CompiledVariableValue(resolved, name, result);
    else if (noCalcFields && !field->IsDataField())
        result = StringResult(QString());
    else
        ReadFieldValueInto(*field, result);
}

bool TCustomDatasetCalculator::IncludeRecord()
{
    return true;
}

// A text that runs on reals takes no more than that; the rest of the way is apart, so that
// the calculation per record stays short.
void TCustomDatasetCalculator::Calculate()
{
    switch (RunArmedExpression([this](const CompiledNamesKey &key) { return NamesStateStill(key); })) {
    case ArmedRun::Finished: return;
    case ArmedRun::LeftReals: break;
    case ArmedRun::NotArmed:
        if (CalculateOnReals(NamesState()))
            return;
        break;
    }
    CalculateText(); // a text of a total does not compile, so none runs on reals
}

void TCustomDatasetCalculator::CalculateText()
{
    const QString &text = GetExpression();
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
