#include "library/browsers/calculator/RealProgram.h"

#include "library/browsers/calculator/CompiledExpression.h"

#include <algorithm>
#include <cmath>

namespace {

using Operation = RealProgram::Operation;
using Step = RealProgram::Step;

// What a node gives in its register. An integer constant computes as a real only beside a
// real: two integers are the integer operators' (folded as constants already).
enum class ValueType { None, Real, Integer, Boolean };

struct Value
{
    ValueType Type = ValueType::None;
    quint32 Register = 0;
};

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

std::optional<Operation> ArithmeticOperation(TokenOperator op)
{
    switch (op) {
    case TokenOperator::Plus: return Operation::Add;
    case TokenOperator::Minus: return Operation::Subtract;
    case TokenOperator::Multiply: return Operation::Multiply;
    case TokenOperator::Divide: return Operation::Divide;
    default: return std::nullopt;
    }
}

Operation ComparisonOperation(TokenOperator op)
{
    switch (op) {
    case TokenOperator::Equal: return Operation::Equal;
    case TokenOperator::NotEqual: return Operation::NotEqual;
    case TokenOperator::Less: return Operation::Less;
    case TokenOperator::Greater: return Operation::Greater;
    case TokenOperator::LessEqual: return Operation::LessEqual;
    default: return Operation::GreaterEqual;
    }
}

// A number without a fraction that fits 32 bits: MIN and MAX give it as an integer.
bool IsWholeExtreme(double value)
{
    return value == std::trunc(value) && std::fabs(value) <= 2147483647.0;
}

} // namespace

// Lays the nodes out operands first, as the tree computes them, typing each on the way; every
// constant, variable and computed value has a register of its own.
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
        if (!PlaceVariables())
            return false;
        const Value value = Emit(compiled.root);
        program.boolean = value.Type == ValueType::Boolean;
        program.resultRegister = value.Register;
        return value.Type == ValueType::Real || value.Type == ValueType::Boolean;
    }

private:
    using Kind = CompiledExpression::NodeKind;

    Value Emit(int index)
    {
        const CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
        switch (node.Kind) {
        case Kind::Constant: return EmitConstant(node.Value);
        case Kind::Variable: return EmitVariable(node.Resolved.RealSource);
        case Kind::Function: return EmitCall(node);
        case Kind::Sign: return EmitSign(node);
        case Kind::Additive:
        case Kind::Multiplicative: return EmitArithmetic(node);
        case Kind::Comparison: return EmitComparison(node);
        default: return {};
        }
    }

    Value EmitConstant(const TExpResult &constant)
    {
        const ValueType type = constant.Kind == erReal      ? ValueType::Real
                             : constant.Kind == erInteger ? ValueType::Integer
                                                          : ValueType::None;
        if (type == ValueType::None)
            return {};
        const quint32 target = NewRegister();
        program.registers[target] = NumberValue(constant);
        return {type, target};
    }

    // The variables take the first registers, one each however often the expression names
    // it, to be read in one call of their record: false when they have no record in common.
    bool PlaceVariables()
    {
        for (const CompiledExpression::Node &node : compiled.nodes) {
            const RealVariable *variable = node.Resolved.RealSource;
            if (node.Kind != Kind::Variable || !variable)
                continue;
            if (!node.Resolved.RealSourceRecord || (program.record && program.record != node.Resolved.RealSourceRecord))
                return false;
            program.record = node.Resolved.RealSourceRecord;
            if (std::find(program.variables.begin(), program.variables.end(), variable) == program.variables.end())
                program.variables.push_back(variable);
        }
        program.registers.resize(program.variables.size());
        return true;
    }

    Value EmitVariable(const RealVariable *variable)
    {
        const auto found = std::find(program.variables.begin(), program.variables.end(), variable);
        if (!variable || found == program.variables.end())
            return {};
        return {ValueType::Real, quint32(found - program.variables.begin())};
    }

    Value EmitSign(const CompiledExpression::Node &node)
    {
        const Value operand = Emit(node.First);
        if (operand.Type != ValueType::Real)
            return {};
        if (node.Operator != TokenOperator::Minus)
            return operand;
        Step step;
        step.Op = Operation::Negate;
        step.Left = operand.Register;
        return {ValueType::Real, Add(step)};
    }

    // An operator over two numbers.
    Value EmitOperator(const CompiledExpression::Node &node, Step &step)
    {
        const Value left = Emit(node.First);
        const Value right = Emit(node.Second);
        step.Left = left.Register;
        step.Right = right.Register;
        return {ArithmeticOf(left.Type, right.Type), Add(step)};
    }

    Value EmitArithmetic(const CompiledExpression::Node &node)
    {
        const std::optional<Operation> op = ArithmeticOperation(node.Operator);
        if (!op)
            return {};
        Step step;
        step.Op = *op;
        return EmitOperator(node, step);
    }

    Value EmitComparison(const CompiledExpression::Node &node)
    {
        Step step;
        step.Op = ComparisonOperation(node.Operator);
        const Value value = EmitOperator(node, step);
        return {value.Type == ValueType::None ? ValueType::None : ValueType::Boolean, value.Register};
    }

    // Every argument a real, but for the condition of IF, which may be a comparison too.
    Value EmitCall(const CompiledExpression::Node &node)
    {
        const CompiledRealCall &call = node.Resolved.Real;
        const int count = node.ArgumentCount;
        const bool takesCount = call.Kind == RealCallKind::Unary ? count == 1
                              : call.Kind == RealCallKind::If  ? count == 3
                                                               : call.Kind != RealCallKind::None && count >= 1;
        if (!takesCount)
            return {};
        std::vector<quint32> arguments;
        for (int i = 0; i < count; ++i) {
            const Value argument = Emit(compiled.argumentNodes[std::size_t(node.First + i)]);
            const bool condition = call.Kind == RealCallKind::If && i == 0 && argument.Type == ValueType::Boolean;
            if (argument.Type != ValueType::Real && !condition)
                return {};
            arguments.push_back(argument.Register);
        }
        Step step;
        switch (call.Kind) {
        case RealCallKind::Unary:
            step.Op = call.Pole ? Operation::UnaryWithPole : Operation::Unary;
            step.Function = call.Function;
            step.Left = arguments[0];
            break;
        case RealCallKind::If:
            step.Op = Operation::If;
            step.Left = arguments[0];
            step.Right = arguments[1];
            step.Third = arguments[2];
            break;
        default:
            step.Op = call.Kind == RealCallKind::Min ? Operation::Min : Operation::Max;
            step.Left = quint32(program.argumentRegisters.size());
            step.Right = quint32(count);
            program.argumentRegisters.insert(program.argumentRegisters.end(), arguments.begin(), arguments.end());
            break;
        }
        return {ValueType::Real, Add(step)};
    }

    quint32 NewRegister()
    {
        program.registers.push_back(0);
        return quint32(program.registers.size() - 1);
    }

    // The step, writing a register of its own, which it gives.
    quint32 Add(Step &step)
    {
        step.Target = NewRegister();
        program.steps.push_back(step);
        return step.Target;
    }

    const CompiledExpression &compiled;
    RealProgram &program;
};

bool RealRecord::ReadFiniteReals(const RealVariable *const *variables, std::size_t count, double *values) const
{
    for (std::size_t i = 0; i < count; ++i)
        if (!variables[i]->ReadFiniteReal(values[i]))
            return false;
    return true;
}

std::optional<RealProgram> RealProgram::Build(const CompiledExpression &compiled)
{
    RealProgram program;
    if (!RealProgramBuilder(compiled, program).Run())
        return std::nullopt;
    return program;
}

namespace {

// The first of equal values stays, as the extreme of the values does.
double Extreme(const double *registers, const quint32 *arguments, quint32 count, bool least)
{
    double extreme = registers[arguments[0]];
    for (quint32 i = 1; i < count; ++i) {
        const double value = registers[arguments[i]];
        if (least ? value < extreme : value > extreme)
            extreme = value;
    }
    return extreme;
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
// would cost its texts' calls.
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

// A step that may leave the finite reals (an overflow, a zero divisor, a function out of its
// domain) breaks to the test of its value; the others, which negate, compare or choose among
// finite values, go on to the next step.
bool RealProgram::Run(TExpResult &result)
{
    if (constant) {
        AssignResult(result, *constant);
        return true;
    }
    double *const r = registers.data();
    if (!variables.empty() && !record->ReadFiniteReals(variables.data(), variables.size(), r))
        return false;
    for (const Step &step : steps) {
        double &target = r[step.Target];
        switch (step.Op) {
        case Operation::Add: target = r[step.Left] + r[step.Right]; break;
        case Operation::Subtract: target = r[step.Left] - r[step.Right]; break;
        case Operation::Multiply: target = r[step.Left] * r[step.Right]; break;
        case Operation::Divide: target = r[step.Left] / r[step.Right]; break;
        case Operation::UnaryWithPole:
            if (r[step.Left] == 0)
                return false;
            [[fallthrough]];
        case Operation::Unary: target = step.Function(r[step.Left]); break;
        case Operation::Negate: target = -r[step.Left]; continue;
        case Operation::Less: target = r[step.Left] < r[step.Right]; continue;
        case Operation::LessEqual: target = r[step.Left] <= r[step.Right]; continue;
        case Operation::Greater: target = r[step.Left] > r[step.Right]; continue;
        case Operation::GreaterEqual: target = r[step.Left] >= r[step.Right]; continue;
        case Operation::Equal: target = r[step.Left] == r[step.Right]; continue;
        case Operation::NotEqual: target = r[step.Left] != r[step.Right]; continue;
        case Operation::If: target = r[step.Left] != 0 ? r[step.Right] : r[step.Third]; continue;
        case Operation::Min:
        case Operation::Max:
            target = Extreme(r, &argumentRegisters[step.Left], step.Right, step.Op == Operation::Min);
            if (IsWholeExtreme(target))
                return false;
            continue;
        }
        if (!std::isfinite(target))
            return false;
    }
    AssignPlainResult(result, boolean, r[resultRegister]);
    return true;
}
