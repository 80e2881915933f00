/*
 * Evaluates expression texts by the cheapest way the state allows: a compiled program on plain
 * reals, else a compiled expression, else a walk over the kept tokens. The tokens, compilations
 * and armed program belong to readText and are dropped together when another text is taken. Tokens
 * and compilations are held per attempt, because the separators change how a text is read. A name
 * lookup may call back into the calculator, so nesting counts the running evaluations and keeps an
 * inner one from replacing what an outer one still uses.
 */
#include "library/browsers/calculator/ExpressionCalculator.h"

#include "library/browsers/calculator/ExpressionEvaluator.h"
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/names/BuiltinNames.h"

#include <typeinfo>

namespace {

// The first attempt's are the defaults, "." and ",".
constexpr std::array<ExpressionSeparators, 2> AttemptSeparators = {
    ExpressionSeparators{},
    ExpressionSeparators{QLatin1Char(','), QLatin1Char(';')},
};

} // namespace

// The calculator's virtual operations as the evaluation asks for names.
class CalculatorNames : public ExpressionNames, public CompiledExpressionNames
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

    std::optional<CompiledName> Resolve(const QString &name) override
    {
        return calculator.ResolveCompiledName(name);
    }

    void VariableValue(const CompiledName &resolved, const QString &name, TExpResult &result) override
    {
        calculator.CompiledVariableValue(resolved, name, result);
    }

private:
    TCalculator &calculator;
};

TCalculator::TCalculator(QObject *owner) : QObject(owner)
{
}

void TCalculator::Evaluate(const QString &text, TExpResult &result)
{
    EvaluateEx(text, false, result);
}

void TCalculator::EvaluateEx(const QString &text, bool syntaxOnly, TExpResult &result)
{
    // Only the first attempt's compilation runs on reals. A syntax check skips it, as it asks
    // about the tokens and not for a value.
    if (!syntaxOnly && EvaluateOnReals(text, CompiledNamesState(), result))
        return;
    result = Attempt(text, 0, syntaxOnly);
    // "1,5" fails at first, the comma being left over after 1, and is then read as 1.5. Names
    // looked up before the failure are looked up again. A syntax check yields erBoolean either way
    // and so ends with the first attempt.
    if (result.Kind == erError)
        result = Attempt(text, 1, syntaxOnly);
}

TExpResult TCalculator::Attempt(const QString &text, int attempt, bool syntaxOnly)
{
    separators = AttemptSeparators[attempt];
    // A name call evaluating another text reads it apart: the running evaluation keeps its tokens.
    if (nesting > 0 && !IsReadText(text))
        return AttemptOnce(text, attempt, syntaxOnly);
    bool reused = false;
    const std::vector<ExpressionToken> &tokens = TokensOf(text, attempt, reused);
    if (syntaxOnly)
        return BooleanResult(TokensReadCleanly(tokens));
    // Counted only after the text check above, so that nesting there means the evaluations outside
    // this one.
    const Nesting nested(nesting);
    CalculatorNames names(*this);
    // Compiling waits until the tokens are used a second time, so a text evaluated once doesn't
    // pay for it.
    if (reused)
        if (CompiledExpression *compiled = CompiledOf(tokens, attempt))
            return compiled->Evaluate(names);
    return EvaluateExpressionTokens(tokens, names, emptyAsTrue);
}

TExpResult TCalculator::AttemptOnce(const QString &text, int attempt, bool syntaxOnly)
{
    // These tokens are local and the kept state stays untouched, so the outer evaluation can go on
    // reading its own.
    const std::vector<ExpressionToken> tokens = ReadExpressionTokens(text, AttemptSeparators[attempt]);
    if (syntaxOnly)
        return BooleanResult(TokensReadCleanly(tokens));
    CalculatorNames names(*this);
    return EvaluateExpressionTokens(tokens, names, emptyAsTrue);
}

bool TCalculator::CalculateOnReals(const std::optional<CompiledNamesKey> &key)
{
    if (!EvaluateOnReals(expression, key, LastResult))
        return false;
    // Success implies that the key and the compiled expression exist, so both can be dereferenced.
    // The pointer leads into compiledTexts[0]: whatever replaces that entry must clear armed as
    // well.
    armed = {compiledTexts[0].expression->RealProgramOnHand(), *key};
    return true;
}

// An equal text in other memory is taken as the read one, so that the next evaluation of it
// knows it by its address alone.
bool TCalculator::AdoptEqualText(const QString &text)
{
    if (text != readText)
        return false;
    // The assignment shares the string's memory and keeps it alive, so the address can't come to
    // hold a different text while it is remembered here.
    readText = text;
    return true;
}

const std::vector<ExpressionToken> &TCalculator::TokensOf(const QString &text, int attempt, bool &reused)
{
    // Replacing the tokens invalidates references returned earlier; Attempt therefore sends a
    // different text to AttemptOnce while an evaluation runs.
    if (!IsReadText(text)) {
        readText = text;
        readTokens = {};
        compiledTexts = {};
        armed = {};
    }
    std::optional<std::vector<ExpressionToken>> &tokens = readTokens[attempt];
    reused = tokens.has_value();
    if (!tokens)
        tokens = ReadExpressionTokens(text, AttemptSeparators[attempt]);
    return *tokens;
}

// The compiled text for the names as they are now, compiled again when their key changed
// (never under a running evaluation); null when it does not compile or is running already (a
// name call evaluating the same text again).
CompiledExpression *TCalculator::CompiledOf(const std::vector<ExpressionToken> &tokens, int attempt)
{
    const std::optional<CompiledNamesKey> key = CompiledNamesState();
    if (!key)
        return nullptr;
    CompiledText &compiled = compiledTexts[attempt];
    // tried is kept apart from the expression, so a text that failed to compile isn't compiled
    // again under the same key.
    if (!compiled.tried || !(compiled.key == *key)) {
        // Attempt has already counted this evaluation, so 1 means it runs alone. Above that,
        // replacing the compilation could destroy one that is running.
        if (nesting > 1)
            return nullptr;
        CalculatorNames names(*this);
        armed = {};
        compiled.expression = CompiledExpression::Compile(tokens, names);
        compiled.key = *key;
        compiled.tried = true;
    }
    if (!compiled.expression || compiled.expression->Running())
        return nullptr;
    return &*compiled.expression;
}

std::optional<TCalculator::CompiledNamesKey> TCalculator::CompiledNamesState() const
{
    // The exact type is required because a subclass may override the lookups, and a variable
    // handler may answer differently each time.
    if (typeid(*this) != typeid(TCalculator) || OnGetVariableValue)
        return std::nullopt;
    // Only built-in names are left here, so the key has nothing to tell apart and equals the one
    // before.
    return CompiledNamesKey{};
}

std::optional<CompiledName> TCalculator::ResolveCompiledName(const QString &name)
{
    TExpResult value;
    CompiledName resolved;
    resolved.Variable = BuiltinVariableValue(name, value);
    // A function is looked for only when no variable has the name, the same precedence as in
    // direct evaluation.
    if (!resolved.Variable) {
        resolved.Function = FindBuiltinFunction(name);
        resolved.Real = FindBuiltinRealCall(name);
    }
    return resolved;
}

void TCalculator::CompiledVariableValue(const CompiledName &, const QString &name, TExpResult &result)
{
    // The value is asked for by name at each evaluation; the resolution isn't needed for built-in
    // variables.
    BuiltinVariableValue(name, result);
}

void TCalculator::GetVariableValue(const QString &name, TExpResult &result)
{
    if (BuiltinVariableValue(name, result))
        return;
    // Built-in names come first, so a handler can't redefine them. The kind is set before the
    // handler runs, so one that leaves the result alone reports the name as unknown.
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
