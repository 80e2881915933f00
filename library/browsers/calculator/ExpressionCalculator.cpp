#include "library/browsers/calculator/ExpressionCalculator.h"

#include "library/browsers/calculator/ExpressionEvaluator.h"
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/names/BuiltinNames.h"

namespace {

constexpr std::array<ExpressionSeparators, 2> AttemptSeparators = {
    ExpressionSeparators{QLatin1Char('.'), QLatin1Char(',')},
    ExpressionSeparators{QLatin1Char(','), QLatin1Char(';')},
};

// The calculator's virtual operations as the evaluation asks for names.
class CalculatorNames : public ExpressionNames
{
public:
    explicit CalculatorNames(TCalculator &calculator) : calculator(calculator) {}

    void VariableValue(const QString &name, TExpResult &result) override
    {
        calculator.GetVariableValue(name, result);
    }

    void FunctionValue(const QString &name, const TArgumentDynArray &arguments, TExpResult &result) override
    {
        calculator.GetFunctionValue(name, arguments, result);
    }

private:
    TCalculator &calculator;
};

} // namespace

TCalculator::TCalculator(QObject *owner) : QObject(owner)
{
}

void TCalculator::Evaluate(const QString &text, TExpResult &result)
{
    EvaluateEx(text, false, result);
}

void TCalculator::EvaluateEx(const QString &text, bool syntaxOnly, TExpResult &result)
{
    result = Attempt(text, 0, syntaxOnly);
    if (result.Kind == erError)
        result = Attempt(text, 1, syntaxOnly);
}

TExpResult TCalculator::Attempt(const QString &text, int attempt, bool syntaxOnly)
{
    separators = AttemptSeparators[attempt];
    const std::vector<ExpressionToken> &tokens = TokensOf(text, attempt);
    if (syntaxOnly)
        return BooleanResult(TokensReadCleanly(tokens));
    CalculatorNames names(*this);
    return EvaluateExpressionTokens(tokens, names, emptyAsTrue);
}

const std::vector<ExpressionToken> &TCalculator::TokensOf(const QString &text, int attempt)
{
    const bool sameText = (text.constData() == readText.constData() && text.size() == readText.size()) || text == readText;
    if (!sameText) {
        readText = text;
        readTokens = {};
    }
    std::optional<std::vector<ExpressionToken>> &tokens = readTokens[attempt];
    if (!tokens)
        tokens = ReadExpressionTokens(text, AttemptSeparators[attempt]);
    return *tokens;
}

void TCalculator::GetVariableValue(const QString &name, TExpResult &result)
{
    if (BuiltinVariableValue(name, result))
        return;
    result.Kind = erError;
    if (OnGetVariableValue)
        OnGetVariableValue(this, name, result);
}

void TCalculator::GetFunctionValue(const QString &name, const TArgumentDynArray &arguments, TExpResult &result)
{
    if (CallBuiltinFunction(name, arguments, result))
        return;
    result.Kind = erError;
    if (OnGetFunctionValue)
        OnGetFunctionValue(this, name, arguments, result);
}

void TCalculator::GetResultText(QString &text)
{
    text = ExpResultText(LastResult);
}

void TCalculator::Calculate()
{
    Evaluate(expression, LastResult);
}
