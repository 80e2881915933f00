#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"
#include "library/browsers/calculator/RealProgram.h"

#include <optional>
#include <vector>

// A function that a compiled call may run itself: false when it does not take the arguments.
using CompiledFunction = bool (*)(const TArgumentDynArray &arguments, TExpResult &result);

// What a name of an expression was found to be when the expression was compiled: a variable
// whose value the calculator reads through Slot and Target (its own meaning), or a name that
// is no variable, so that a call of it goes straight to the functions: to Function first when
// there is one, and to FunctionValue when there is none or it does not take the arguments.
// RealSource (a variable) and Real (a function) let an expression of reals run on plain reals:
// RealSource reads the value VariableValue gives whenever that is a finite real, and Real
// computes what Function computes on reals.
struct CompiledName
{
    bool Variable = false;
    int Slot = 0;
    const void *Target = nullptr;
    CompiledFunction Function = nullptr;
    const RealVariable *RealSource = nullptr;
    const RealRecord *RealSourceRecord = nullptr; // where RealSource is read with its fellows
    CompiledRealCall Real;
};

// Where a compiled expression gets its names: Resolve is asked once per name while compiling
// (nothing when the name can not be compiled), VariableValue and FunctionValue at every
// evaluation with Result of kind erError, as an evaluation from the tokens asks them. A
// resolved Function must be one that FunctionValue runs first and that has no side effects.
class CompiledExpressionNames
{
public:
    virtual ~CompiledExpressionNames() = default;
    virtual std::optional<CompiledName> Resolve(const QString &name) = 0;
    virtual void VariableValue(const CompiledName &resolved, const QString &name, TExpResult &result) = 0;
    virtual void FunctionValue(const QString &name, const TArgumentDynArray &arguments, TExpResult &result) = 0;
};

// An expression read once into a tree with its names resolved, evaluated again and again with
// the values, messages, positions and name calls of an evaluation from its tokens. Only an
// expression that reads without a syntax failure and whose names resolve compiles.
class CompiledExpression
{
public:
    // Nothing when the tokens do not compile.
    static std::optional<CompiledExpression> Compile(const std::vector<ExpressionToken> &tokens,
                                                     CompiledExpressionNames &names);

    TExpResult Evaluate(CompiledExpressionNames &names);
    // The value on plain reals, without the names: false when the expression does not run on
    // reals or this evaluation leaves them (then Evaluate gives the value or the failure).
    bool EvaluateReal(TExpResult &result)
    {
        if (!realProgram) [[unlikely]]
            return false;
        return realProgram->Run(result);
    }
    // The plain-real form, null when there is none.
    RealProgram *RealProgramOnHand() { return realProgram ? &*realProgram : nullptr; }
    // True while an evaluation runs: a name call that evaluates the same text again must
    // read it from its tokens.
    bool Running() const { return running; }

    enum class NodeKind : quint8 { Constant, Variable, Function, Sign, Not, Comparison, Additive, Multiplicative, Power };

    struct Node
    {
        NodeKind Kind = NodeKind::Constant;
        TokenOperator Operator = TokenOperator::None;
        int FailPosition = 1; // where a failure of this node is reported
        int First = -1;       // the operand, the left operand or the first argument
        int Second = -1;      // the right operand
        int ArgumentCount = 0;
        TExpResult Value;     // a constant
        QString Name;         // a variable or a function
        CompiledName Resolved;
        TArgumentDynArray Arguments; // a function's arguments, kept to spare allocations
    };

private:
    CompiledExpression() = default;

    std::vector<Node> nodes;
    std::vector<int> argumentNodes; // the arguments of the function nodes, each run in turn
    int root = -1;
    bool running = false;
    std::optional<RealProgram> realProgram;

    friend class CompiledEvaluation;
    friend class ExpressionCompilation;
    friend class RealProgramBuilder;
};
