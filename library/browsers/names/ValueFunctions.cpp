/*
 * Supplies the functions that take values of several kinds: extremes, a choice, conversion to and
 * from text, and a test for emptiness. A wrong number of arguments makes a function return false
 * with the result untouched, while MIN, MAX and VAL throw ECalculatorError for values they cannot
 * handle. MIN and MAX sort kinds into families, compare within one family and turn a whole numeric
 * result back into an integer. MIN, MAX and IF are also entered as real calls, identified by a
 * kind alone.
 */
#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/calculator/CheckedArithmetic.h"
#include "library/browsers/calculator/NumberReading.h"
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/names/BuiltinFunctionTable.h"

#include <cmath>

namespace {

namespace Msg = CalculatorMessages;

// The families MIN and MAX compare within.
enum class ExtremeFamily { None, String, Number, DateTime };

// Integers and reals share a family, so MIN and MAX may mix them. A kind that is not listed, such
// as a Boolean, gives None, which Extreme refuses.
ExtremeFamily FamilyOf(TExpResultKind kind)
{
    switch (kind) {
    case erString: return ExtremeFamily::String;
    case erInteger:
    case erReal: return ExtremeFamily::Number;
    case erDateTime: return ExtremeFamily::DateTime;
    default: return ExtremeFamily::None;
    }
}

// Only the sign of the result has meaning. The default branch compares dates, since Extreme has
// refused None before it calls this.
int Order(const TExpResult &a, const TExpResult &b, ExtremeFamily family)
{
    switch (family) {
    case ExtremeFamily::String: return QString::compare(a.StrValue, b.StrValue, Qt::CaseSensitive);
    case ExtremeFamily::Number: return CompareReals(NumberValue(a), NumberValue(b));
    default: return CompareReals(a.DateValue, b.DateValue);
    }
}

// A number without a fraction that fits 32 bits is an integer (MAX(1.0, 2.0) is 2).
TExpResult NumberExtreme(double value)
{
    // The bound keeps the cast to qint32 defined. Infinity equals its own truncation, so the
    // second test is what turns it away.
    if (value == std::trunc(value) && std::fabs(value) <= 2147483647.0)
        return IntegerResult(qint32(value));
    return RealResult(value);
}

// Direction is 1 for the largest and -1 for the smallest. The first argument sets the family that
// the others must match. MAX(1, 2.5, 2) starts with 1, moves to 2.5, keeps it against 2 and gives
// the real 2.5.
template <int Direction>
bool Extreme(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (arguments.empty())
        return false;
    const ExtremeFamily family = FamilyOf(arguments[0].Kind);
    if (family == ExtremeFamily::None)
        throw ECalculatorError(Msg::UnsupportedArgument());
    const TExpResult *extreme = &arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const ExtremeFamily other = FamilyOf(arguments[i].Kind);
        if (other == ExtremeFamily::None)
            throw ECalculatorError(Msg::UnsupportedArgument());
        if (other != family)
            throw ECalculatorError(Msg::IncompatibleTypes());
        // The strict comparison keeps the earliest of equal values.
        if (Order(arguments[i], *extreme, family) * Direction > 0)
            extreme = &arguments[i];
    }
    result = family == ExtremeFamily::Number ? NumberExtreme(NumberValue(*extreme)) : *extreme;
    return true;
}

bool IsTrue(const TExpResult &value)
{
    // A string is true when it is not empty, so "0" and "FALSE" count as true. Dates and the
    // remaining kinds are false.
    switch (value.Kind) {
    case erBoolean: return value.BoolValue;
    case erInteger: return value.IntValue != 0;
    case erReal: return value.RealValue != 0;
    case erString: return !value.StrValue.isEmpty();
    default: return false;
    }
}

bool If(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (arguments.size() != 3)
        return false;
    // Both branches arrive here as finished values, and the result takes the kind of the chosen
    // one, so the two may differ in kind.
    result = IsTrue(arguments[0]) ? arguments[1] : arguments[2];
    return true;
}

bool Str(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (arguments.empty() || arguments.size() > 2)
        return false;
    // The second argument must be an integer even when the first is not a real and the digits go
    // unused.
    if (arguments.size() == 2 && arguments[1].Kind != erInteger)
        return false;
    const int digits = arguments.size() == 2 ? arguments[1].IntValue : 10;
    const TExpResult &x = arguments[0];
    switch (x.Kind) {
    case erBoolean:
    case erInteger:
    case erDateTime: result = StringResult(ExpResultText(x)); return true;
    case erReal: result = StringResult(RealTextWithPoint(digits, x.RealValue)); return true;
    // A string is not accepted either, although it already is a text.
    default: return false;
    }
}

// A text as a value: an integer, a real, a Boolean or a date, in that order.
TExpResult ValueOfText(const QString &text)
{
    // Integers are tried first, so a text that both number readers accept becomes an integer and
    // not a real.
    if (const std::optional<qint32> whole = ReadWholeNumber(text))
        return IntegerResult(*whole);
    // An exception from the reader is swallowed so that the text still gets its chance as a
    // Boolean or a date; if those fail too, the error at the end is thrown.
    try {
        if (const std::optional<double> real = ReadDecimalReal(text))
            return RealResult(*real);
    } catch (const Exception &) {
        // too large to be a number
    }
    const QString upper = text.toUpper();
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE"))
        return BooleanResult(upper == QLatin1String("TRUE"));
    if (const std::optional<TDateTime> date = ReadDateConstant(text))
        return DateTimeResult(*date);
    throw ECalculatorError(Msg::UnknownFunction());
}

bool Val(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (arguments.size() != 1)
        return false;
    // A value that is not a string is returned as it is.
    result = arguments[0].Kind == erString ? ValueOfText(arguments[0].StrValue) : arguments[0];
    return true;
}

bool IsNull(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (arguments.size() != 1)
        return false;
    const TExpResult &x = arguments[0];
    // An empty string counts as null just as a missing value does. Zero, FALSE and a string of
    // blanks do not.
    result = BooleanResult(x.Kind == erNone || (x.Kind == erString && x.StrValue.isEmpty()));
    return true;
}

} // namespace

void AddValueFunctions(BuiltinFunctionTable &table)
{
    // The template argument is the direction: -1 prefers the smaller value, 1 the larger.
    table.insert(QStringLiteral("MIN"), Extreme<-1>);
    table.insert(QStringLiteral("MAX"), Extreme<1>);
    table.insert(QStringLiteral("IF"), If);
    table.insert(QStringLiteral("STR"), Str);
    table.insert(QStringLiteral("VAL"), Val);
    table.insert(QStringLiteral("ISNULL"), IsNull);
}

void AddValueRealCalls(BuiltinRealCallTable &table)
{
    // No function pointer is given for these three; the kind alone says what to do.
    table.insert(QStringLiteral("MIN"), {RealCallKind::Min});
    table.insert(QStringLiteral("MAX"), {RealCallKind::Max});
    table.insert(QStringLiteral("IF"), {RealCallKind::If});
}
