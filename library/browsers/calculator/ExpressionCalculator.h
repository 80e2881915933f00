#pragma once

#include "library/browsers/calculator/CompiledExpression.h"
#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// Further variables: called for a name that nothing else knows, upper-cased, with Result of
// kind erError; the handler sets a value to make the name known.
using TGetVariableValueEvent = std::function<void(QObject *Sender, const QString &VariableName, TExpResult &Result)>;
// Further functions: called for a call that no built-in function takes; the same convention.
using TGetFunctionValueEvent = std::function<void(QObject *Sender, const QString &FunctionName,
                                                  const TArgumentDynArray &Arguments, TExpResult &Result)>;

// The expression calculator: a one-line language over typed values with built-in constants
// and functions and two events for further names. An evaluation never raises: a failure is a
// value of kind erError with a message and a 1-based position.
//
// An evaluation makes two attempts at most: the first with "." as decimal separator and ","
// between arguments; when it fails, a second with "," and ";", whose result is final. The
// tokens read of the last text are kept, so evaluating the same text again reads it once; from
// the second evaluation on, the text is compiled with its names resolved while the names can
// not change between evaluations (see CompiledNamesState).
class TCalculator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ GetExpression WRITE SetExpression)
    Q_PROPERTY(bool EmptyAsTrue READ GetEmptyAsTrue WRITE SetEmptyAsTrue)

public:
    explicit TCalculator(QObject *owner = nullptr);

    void Evaluate(const QString &expression, TExpResult &result);
    // With SyntaxOnly only the tokens are read: True when there is one at least and all read.
    void EvaluateEx(const QString &expression, bool syntaxOnly, TExpResult &result);

    // The value of a name, or Kind erError when it is unknown.
    virtual void GetVariableValue(const QString &name, TExpResult &result);
    // The value of a call, or Kind erError when no function takes it.
    virtual void GetFunctionValue(const QString &name, const TArgumentDynArray &arguments, TExpResult &result);
    // The text of LastResult for people.
    virtual void GetResultText(QString &text);
    // Evaluates Expression into LastResult.
    virtual void Calculate();

    const QString &GetExpression() const { return expression; }
    void SetExpression(const QString &value)
    {
        expression = value;
        armed = {};
    }
    bool GetEmptyAsTrue() const { return emptyAsTrue; }
    void SetEmptyAsTrue(bool value) { emptyAsTrue = value; }
    // The separators of the last attempt.
    QChar DecimalSeparator() const { return separators.Decimal; }
    QChar ListSeparator() const { return separators.List; }

    TGetVariableValueEvent OnGetVariableValue;
    TGetFunctionValueEvent OnGetFunctionValue;
    TExpResult LastResult;

protected:
    // What the names of a compiled text were resolved under: a compiled text serves as long as
    // the key stays the same.
    struct CompiledNamesKey
    {
        const void *Source = nullptr;
        quint64 Stamp = 0;
        int Options = 0; // the settings the names were read under
        bool operator==(const CompiledNamesKey &) const = default;
    };
    // The key of the names now; nothing when a name's meaning may change between evaluations
    // or a subclass may see its lookups (then every evaluation asks the virtual lookups).
    virtual std::optional<CompiledNamesKey> CompiledNamesState() const;
    // What a name is for a compiled text, and a resolved variable's value at an evaluation: the
    // same values and calls as GetVariableValue.
    virtual std::optional<CompiledName> ResolveCompiledName(const QString &name);
    virtual void CompiledVariableValue(const CompiledName &resolved, const QString &name, TExpResult &result);
    // The text's value when it is compiled under Key, the key of the names now, and runs on
    // plain reals (see RealProgram): false when the evaluation must take the whole way. It is
    // spared the set-up of an evaluation (nothing it does is seen by names that run on reals),
    // and its value is final as the first attempt's value is. The run still counts as an
    // evaluation, so that a field read evaluating on this calculator meanwhile keeps the program.
    bool EvaluateOnReals(const QString &text, const std::optional<CompiledNamesKey> &key, TExpResult &result)
    {
        CompiledText &compiled = compiledTexts[0];
        if (nesting > 0 || !compiled.expression || !key || !(compiled.key == *key) || !IsReadText(text)) [[unlikely]]
            return false;
        const Nesting nested(nesting);
        if (!compiled.expression->EvaluateReal(result)) [[unlikely]]
            return false;
        separators = ExpressionSeparators{};
        return true;
    }

    // Expression on reals as EvaluateOnReals runs it, under Key, the key of the names now. A
    // run that finishes arms the text for RunArmedExpression.
    bool CalculateOnReals(const std::optional<CompiledNamesKey> &key);

    enum class ArmedRun : quint8 {
        Finished,  // LastResult is Expression's value
        LeftReals, // the run left the reals: the evaluation must take the whole way
        NotArmed,  // nothing ran
    };
    // Calculate's short way: Expression on reals when it was armed under a key that KeyHolds,
    // asked with that key, confirms as the key of the names now, and nothing changed the
    // text, its compilation or the settings behind the key since (each disarms). A text that
    // is one constant names nothing, so no key is asked for it.
    template <typename KeyHolds>
    ArmedRun RunArmedExpression(KeyHolds keyHolds)
    {
        RealProgram *program = armed.Program;
        if (!program) [[unlikely]]
            return ArmedRun::NotArmed;
        if (program->IsConstant()) {
            program->AssignConstant(LastResult);
        } else {
            if (nesting > 0 || !keyHolds(armed.Key)) [[unlikely]]
                return ArmedRun::NotArmed;
            const Nesting nested(nesting);
            if (!program->RunSteps(LastResult)) [[unlikely]]
                return ArmedRun::LeftReals;
        }
        separators = ExpressionSeparators{};
        return ArmedRun::Finished;
    }
    // For a change of a setting behind the key.
    void DisarmExpression() { armed = {}; }

private:
    friend class CalculatorNames;

    // An evaluation running on this calculator for as long as it lives.
    struct Nesting
    {
        int &depth;
        explicit Nesting(int &depth) : depth(++depth) {}
        ~Nesting() { --depth; }
    };

    struct CompiledText
    {
        std::optional<CompiledExpression> expression; // nothing when the text does not compile
        CompiledNamesKey key;
        bool tried = false;
    };

    // The text read last, known by its memory or, adopted, by an equal text in other memory.
    bool IsReadText(const QString &text)
    {
        return (text.constData() == readText.constData() && text.size() == readText.size()) || AdoptEqualText(text);
    }
    bool AdoptEqualText(const QString &text);
    const std::vector<ExpressionToken> &TokensOf(const QString &text, int attempt, bool &reused);
    CompiledExpression *CompiledOf(const std::vector<ExpressionToken> &tokens, int attempt);
    TExpResult Attempt(const QString &text, int attempt, bool syntaxOnly);
    TExpResult AttemptOnce(const QString &text, int attempt, bool syntaxOnly);

    QString expression;
    bool emptyAsTrue = false;
    ExpressionSeparators separators;
    // Expression's text as it last ran on reals through CalculateOnReals, and the key then;
    // beside the other fields that every calculation reads.
    struct ArmedExpression
    {
        RealProgram *Program = nullptr; // the program of compiledTexts[0]; null when not armed
        CompiledNamesKey Key;
    } armed;
    int nesting = 0; // evaluations running on this calculator: a name call may start another
    QString readText;
    std::array<std::optional<std::vector<ExpressionToken>>, 2> readTokens;
    std::array<CompiledText, 2> compiledTexts;
};
