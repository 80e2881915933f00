#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"

#include <optional>
#include <vector>

// A variable that an expression of reals reads in one step, without the names.
class RealVariable
{
public:
    // The value at this evaluation as a finite real: false when it is no such value now (null,
    // not a number, not finite, unreadable).
    virtual bool ReadFiniteReal(double &value) const = 0;

protected:
    ~RealVariable() = default;
};

// A built-in function as a function of reals, for a call whose arguments are reals.
enum class RealCallKind : quint8 {
    None,  // the call does not compute on reals alone
    Unary, // Function of one real; Pole: 0 fails as a division by zero
    Min,   // the least of the arguments
    Max,   // the greatest
    If,    // the second argument when the first holds, else the third
};

struct CompiledRealCall
{
    RealCallKind Kind = RealCallKind::None;
    double (*Function)(double) = nullptr;
    bool Pole = false;
};

class CompiledExpression;

// The plain-real form of a compiled expression: + - * / and comparisons over real variables
// and number constants, and the built-ins of reals, run on a stack of doubles. It gives the
// value only where every step stays a finite real on the operators' own way; a step that would
// leave it (a null or non-real field, a zero divisor, a pole, an overflow, a whole MIN or MAX,
// which is an integer) ends the run unfinished, and the tree gives the value or the failure.
// An expression that is a constant as compiled gives it, of any kind.
class RealProgram
{
public:
    // Nothing when some node of the expression does not compute on reals alone.
    static std::optional<RealProgram> Build(const CompiledExpression &compiled);

    // True when the run finished: Result is the expression's real or Boolean value.
    bool Run(TExpResult &result) const;

    enum class Operation : quint8 { Push, Negate, Add, Subtract, Multiply, Divide, Compare, Call };
    // Where an operand comes from: the stack, or, sparing a step of its own, a constant or a
    // variable named in the step.
    enum class Origin : quint8 { Stack, Constant, Variable };

    struct Operand
    {
        Origin From = Origin::Stack;
        int Slot = 0; // a variable's place among the values read
        double Constant = 0;
    };

    // Push takes Right; an operator takes Left and Right (each off the stack or from the step)
    // and pushes its value; Negate and Call work on the top of the stack.
    struct Step
    {
        Operation Op = Operation::Push;
        TokenOperator Comparison = TokenOperator::None;
        int ArgumentCount = 0;
        Operand Left;
        Operand Right;
        CompiledRealCall Call;
    };

    // The deepest stack a program may use and the most variables it reads; an expression
    // that needs more stays with the tree.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxVariables = 32;

private:
    RealProgram() = default;

    std::vector<Step> steps;
    std::vector<const RealVariable *> variables; // each read once, before the steps
    bool boolean = false;                // the value is a comparison's
    std::optional<TExpResult> constant;  // the value of an expression computed when compiled
    friend class RealProgramBuilder;
};
