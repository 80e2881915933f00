#include "library/browsers/calculator/RealProgram.h"

#include "library/browsers/calculator/CompiledExpression.h"
#include "library/browsers/calculator/ExpressionOperators.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Operation = RealProgram::Operation;
using Step = RealProgram::Step;
using Operand = RealProgram::Operand;
using Origin = RealProgram::Origin;

// What a node gives on the stack. An integer constant computes as a real only beside a real:
// two integers are the integer operators' (folded as constants already).
enum class ValueType { None, Real, Integer, Boolean };

bool IsNumber(ValueType type)
{
    return type == ValueType::Real || type == ValueType::Integer;
}

// The result of an operator over two numbers, real when one of them is.
ValueType ArithmeticOf(ValueType left, ValueType right)
{
    if (!IsNumber(left) || !IsNumber(right) || (left == ValueType::Integer && right == ValueType::Integer))
        return ValueType::None;
    return ValueType::Real;
}

Operation ArithmeticOperation(TokenOperator op)
{
    switch (op) {
    case TokenOperator::Plus: return Operation::Add;
    case TokenOperator::Minus: return Operation::Subtract;
    case TokenOperator::Multiply: return Operation::Multiply;
    default: return Operation::Divide;
    }
}

// What a computed value adds to a run's guard: 0 for a finite real, NaN for an infinity or
// NaN, which stays NaN whatever is added after it. The steps so run on without a test of
// their own, and the run tests the guard once at its end.
double GuardOf(double value)
{
    return value - value;
}

// A number without a fraction that fits 32 bits: MIN and MAX give it as an integer.
bool IsWholeExtreme(double value)
{
    return value == std::trunc(value) && std::fabs(value) <= 2147483647.0;
}

int OrderOf(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// Lays the nodes out operands first, as the tree computes them, typing each on the way.
class RealProgramBuilder
{
public:
    RealProgramBuilder(const CompiledExpression &compiled, RealProgram &program) : compiled(compiled), program(program)
    {
    }

    bool Run()
    {
        const CompiledExpression::Node &root = compiled.nodes[std::size_t(compiled.root)];
        if (root.Kind == Kind::Constant) {
            program.constant = root.Value;
            return true;
        }
        const ValueType type = Emit(compiled.root);
        program.boolean = type == ValueType::Boolean;
        return (type == ValueType::Real || type == ValueType::Boolean) && maxDepth <= RealProgram::MaxDepth
            && program.variables.size() <= std::size_t(RealProgram::MaxVariables);
    }

private:
    using Kind = CompiledExpression::NodeKind;

    ValueType Emit(int index)
    {
        const CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
        switch (node.Kind) {
        case Kind::Constant:
        case Kind::Variable: return EmitLeaf(node);
        case Kind::Function: return EmitCall(node);
        case Kind::Sign: return EmitSign(node);
        case Kind::Additive:
        case Kind::Multiplicative: return EmitArithmetic(node);
        case Kind::Comparison: return EmitComparison(node);
        default: return ValueType::None;
        }
    }

    static ValueType ConstantType(const TExpResult &value)
    {
        return value.Kind == erReal ? ValueType::Real : value.Kind == erInteger ? ValueType::Integer : ValueType::None;
    }

    // A constant or a variable as an operand named in a step: nothing for any other node.
    std::optional<ValueType> Leaf(const CompiledExpression::Node &node, Operand &operand)
    {
        if (node.Kind == Kind::Constant) {
            operand.From = Origin::Constant;
            operand.Constant = NumberValue(node.Value);
            return ConstantType(node.Value);
        }
        if (node.Kind != Kind::Variable)
            return std::nullopt;
        if (!node.Resolved.RealSource)
            return ValueType::None;
        operand.From = Origin::Variable;
        operand.Slot = SlotOf(node.Resolved.RealSource);
        return ValueType::Real;
    }

    // A leaf pushed by a step of its own.
    ValueType EmitLeaf(const CompiledExpression::Node &node)
    {
        Step step;
        const ValueType type = *Leaf(node, step.Right);
        Push(step, 1);
        return type;
    }

    // An operand: a leaf goes into the operator's step, anything else onto the stack first.
    ValueType EmitOperand(int index, Operand &operand)
    {
        const std::optional<ValueType> leaf = Leaf(compiled.nodes[std::size_t(index)], operand);
        return leaf ? *leaf : Emit(index);
    }

    // An operator over two operands: its value takes the place of those on the stack.
    ValueType EmitOperator(const CompiledExpression::Node &node, Step &step)
    {
        const ValueType left = EmitOperand(node.First, step.Left);
        const ValueType type = ArithmeticOf(left, EmitOperand(node.Second, step.Right));
        const int taken = int(step.Left.From == Origin::Stack) + int(step.Right.From == Origin::Stack);
        Push(step, 1 - taken);
        return type;
    }

    ValueType EmitSign(const CompiledExpression::Node &node)
    {
        if (Emit(node.First) != ValueType::Real)
            return ValueType::None;
        if (node.Operator == TokenOperator::Minus) {
            Step step;
            step.Op = Operation::Negate;
            Push(step, 0);
        }
        return ValueType::Real;
    }

    ValueType EmitArithmetic(const CompiledExpression::Node &node)
    {
        const TokenOperator op = node.Operator;
        if (op != TokenOperator::Plus && op != TokenOperator::Minus && op != TokenOperator::Multiply
            && op != TokenOperator::Divide)
            return ValueType::None;
        Step step;
        step.Op = ArithmeticOperation(op);
        return EmitOperator(node, step);
    }

    ValueType EmitComparison(const CompiledExpression::Node &node)
    {
        Step step;
        step.Op = Operation::Compare;
        step.Comparison = node.Operator;
        return EmitOperator(node, step) == ValueType::None ? ValueType::None : ValueType::Boolean;
    }

    // Every argument a real, but for the condition of IF, which may be a comparison too.
    ValueType EmitCall(const CompiledExpression::Node &node)
    {
        const CompiledRealCall &call = node.Resolved.Real;
        const int count = node.ArgumentCount;
        const bool takesCount = call.Kind == RealCallKind::Unary ? count == 1
                              : call.Kind == RealCallKind::If  ? count == 3
                                                               : call.Kind != RealCallKind::None && count >= 1;
        if (!takesCount)
            return ValueType::None;
        for (int i = 0; i < count; ++i) {
            const ValueType type = Emit(compiled.argumentNodes[std::size_t(node.First + i)]);
            const bool condition = call.Kind == RealCallKind::If && i == 0 && type == ValueType::Boolean;
            if (type != ValueType::Real && !condition)
                return ValueType::None;
        }
        Step step;
        step.Op = Operation::Call;
        step.Call = call;
        step.ArgumentCount = count;
        Push(step, 1 - count);
        return ValueType::Real;
    }

    // The place of a variable's value among those read: one for each variable however often
    // the expression names it.
    int SlotOf(const RealVariable *variable)
    {
        std::vector<const RealVariable *> &variables = program.variables;
        const auto found = std::find(variables.begin(), variables.end(), variable);
        if (found != variables.end())
            return int(found - variables.begin());
        variables.push_back(variable);
        return int(variables.size() - 1);
    }

    // A step and how it changes the depth of the stack.
    void Push(const Step &step, int depthChange)
    {
        program.steps.push_back(step);
        depth += depthChange;
        maxDepth = std::max(maxDepth, depth);
    }

    const CompiledExpression &compiled;
    RealProgram &program;
    int depth = 0;
    int maxDepth = 0;
};

std::optional<RealProgram> RealProgram::Build(const CompiledExpression &compiled)
{
    RealProgram program;
    if (!RealProgramBuilder(compiled, program).Run())
        return std::nullopt;
    return program;
}

namespace {

// A call over the top Count values of the stack, its value left in the first one's place.
bool RunCall(const Step &step, double *arguments, double &guard)
{
    const int count = step.ArgumentCount;
    switch (step.Call.Kind) {
    case RealCallKind::Unary:
        if (step.Call.Pole && arguments[0] == 0)
            return false;
        arguments[0] = step.Call.Function(arguments[0]);
        guard += GuardOf(arguments[0]);
        return true;
    case RealCallKind::If:
        arguments[0] = arguments[0] != 0 ? arguments[1] : arguments[2];
        return true;
    default: break;
    }
    // The first of equal values stays, as the extreme of the values does.
    const bool least = step.Call.Kind == RealCallKind::Min;
    double extreme = arguments[0];
    for (int i = 1; i < count; ++i)
        if (least ? arguments[i] < extreme : arguments[i] > extreme)
            extreme = arguments[i];
    arguments[0] = extreme;
    return !IsWholeExtreme(extreme);
}

// An operand named in a step.
double NamedValue(const Operand &operand, const double *values)
{
    return operand.From == Origin::Constant ? operand.Constant : values[operand.Slot];
}

// A zero divisor of a finite real gives no finite real either, so the guard sees it.
void RunArithmetic(Operation op, double &a, double b, double &guard)
{
    switch (op) {
    case Operation::Add: a += b; break;
    case Operation::Subtract: a -= b; break;
    case Operation::Multiply: a *= b; break;
    default: a /= b; break;
    }
    guard += GuardOf(a);
}

// Result = Value, sparing the texts' calls when both are empty, as they mostly are.
void AssignResult(TExpResult &result, const TExpResult &value)
{
    if (!result.StrValue.isNull() || !value.StrValue.isNull())
        result.StrValue = value.StrValue;
    if (!result.ErrorText.isNull() || !value.ErrorText.isNull())
        result.ErrorText = value.ErrorText;
    result.Kind = value.Kind;
    result.BoolValue = value.BoolValue;
    result.IntValue = value.IntValue;
    result.RealValue = value.RealValue;
    result.DateValue = value.DateValue;
    result.ErrorPos = value.ErrorPos;
}

// Result = the real or Boolean Value, written field by field: a value built aside and copied
// would be read back while its writes are still under way.
void AssignPlainResult(TExpResult &result, bool boolean, double value)
{
    if (!result.StrValue.isNull())
        result.StrValue = QString();
    if (!result.ErrorText.isNull())
        result.ErrorText = QString();
    result.Kind = boolean ? erBoolean : erReal;
    result.BoolValue = boolean && value != 0;
    result.IntValue = 0;
    result.RealValue = boolean ? 0 : value;
    result.DateValue = 0;
    result.ErrorPos = 0;
}

} // namespace

bool RealProgram::Run(TExpResult &result) const
{
    if (constant) {
        AssignResult(result, *constant);
        return true;
    }
    std::array<double, MaxVariables> values;
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (!variables[i]->ReadFiniteReal(values[i]))
            return false;
    std::array<double, MaxDepth + 1> stack;
    double *top = stack.data(); // the slot above the top value
    double guard = 0;
    for (const Step &step : steps) {
        switch (step.Op) {
        case Operation::Push: *top++ = NamedValue(step.Right, values.data()); break;
        case Operation::Negate: top[-1] = -top[-1]; break;
        case Operation::Call:
            top -= step.ArgumentCount - 1;
            if (!RunCall(step, top - 1, guard))
                return false;
            break;
        default: {
            // The right operand is on top when both are on the stack; a named left one is
            // pushed in place for the operator to work on.
            const double right = step.Right.From == Origin::Stack ? *--top : NamedValue(step.Right, values.data());
            if (step.Left.From != Origin::Stack)
                *top++ = NamedValue(step.Left, values.data());
            if (step.Op == Operation::Compare)
                top[-1] = ComparisonHolds(step.Comparison, OrderOf(top[-1], right)) ? 1 : 0;
            else
                RunArithmetic(step.Op, top[-1], right, guard);
            break;
        }
        }
    }
    if (guard != 0)
        return false;
    AssignPlainResult(result, boolean, stack[0]);
    return true;
}
