#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"

#include <array>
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

// Where real variables come from, reading several at once: a dataset reads the fields of its
// current record in one call.
class RealRecord
{
public:
    // Reads each variable as its ReadFiniteReal does, into Values in the same order: false when
    // one of them is no finite real now. The variables are this record's own.
    virtual bool ReadFiniteReals(const RealVariable *const *variables, std::size_t count, double *values) const;

protected:
    ~RealRecord() = default;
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
    // A unary function whose value is no finite real whenever its argument is none.
    bool KeepsNonFinite = false;
};

class CompiledExpression;

// The plain-real form of a compiled expression: + - * / and comparisons over real variables
// and number constants, and the built-ins of reals, run as steps over registers of doubles,
// each step naming the registers it reads and the one it writes. It gives the value only where
// every step stays a finite real on the operators' own way; a step that would leave it (a null
// or non-real field, a zero divisor, a pole, an overflow, a whole MIN or MAX, which is an
// integer) ends the run unfinished, and the tree gives the value or the failure. An expression
// that is a constant as compiled gives it, of any kind.
class RealProgram
{
public:
    // Nothing when some node of the expression does not compute on reals alone, or its
    // variables come from no one record.
    static std::optional<RealProgram> Build(const CompiledExpression &compiled);

    // True when the run finished: Result is the expression's real or Boolean value, or the
    // constant. A run works in the program's own registers.
    bool Run(TExpResult &result)
    {
        if (IsConstant()) {
            AssignConstant(result);
            return true;
        }
        return RunSteps(result);
    }
    // An expression computed when compiled: it has no steps.
    bool IsConstant() const { return constant.has_value(); }
    // Result = the constant, sparing the texts' calls when both are empty, as they mostly are.
    void AssignConstant(TExpResult &result) const
    {
        const TExpResult &value = *constant;
        if (!result.StrValue.isNull() || !value.StrValue.isNull()) [[unlikely]]
            result.StrValue = value.StrValue;
        if (!result.ErrorText.isNull() || !value.ErrorText.isNull()) [[unlikely]]
            result.ErrorText = value.ErrorText;
        result.Kind = value.Kind;
        result.BoolValue = value.BoolValue;
        result.IntValue = value.IntValue;
        result.RealValue = value.RealValue;
        result.DateValue = value.DateValue;
        result.ErrorPos = value.ErrorPos;
    }
    // Run of a program that is no constant.
    bool RunSteps(TExpResult &result);

    // The operations that may leave the finite reals come in two forms: one tests its value;
    // the other does not, as its value goes on only to steps whose value is no finite real
    // either when it is none (see RealProgramBuilder).
    enum class Operation : quint8 {
        Add,
        Subtract,
        Multiply,
        Divide,
        Unary,         // Function of Left
        UnaryWithPole, // Function of Left, which fails at 0 as a division by zero
        AddTested,
        SubtractTested,
        MultiplyTested,
        DivideTested,
        UnaryTested,
        UnaryWithPoleTested,
        Negate,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Equal,
        NotEqual,
        If,            // Right when Left holds, else Third
        IfLess,        // Third when Left < Right, else Fourth
        IfLessEqual,   // and so on by the comparison
        IfGreater,
        IfGreaterEqual,
        IfEqual,
        IfNotEqual,
        Min,           // the least of the Right registers listed from Left on among the arguments
        Max,           // the greatest of them
        Finish,        // the value is Left, a real
        FinishBoolean, // the value is Left, a Boolean
    };

    // Target = Left op Right, and so on by the operation.
    struct Step
    {
        Operation Op = Operation::Add;
        bool Finishes = false; // a tested step whose value is the expression's
        quint32 Target = 0;
        quint32 Left = 0;
        quint32 Right = 0;
        quint32 Third = 0;
        quint32 Fourth = 0;
        double (*Function)(double) = nullptr;
    };

private:
    RealProgram() = default;

    std::vector<Step> steps; // ending with a step that finishes
    // The variables, each once however often it is named, read before the steps into the
    // first registers, in one call of the record they all come from.
    std::vector<const RealVariable *> variables;
    // The variables again when there are no more than these, at a place found without
    // following a pointer: the read of a record starts sooner.
    std::array<const RealVariable *, 8> fewVariables{};
    const RealRecord *record = nullptr;
    std::vector<double> registers;          // the constants set when built, the rest by each run
    std::vector<quint32> argumentRegisters; // the arguments of MIN and MAX
    std::optional<TExpResult> constant; // the value of an expression computed when compiled
    friend class RealProgramBuilder;
};
