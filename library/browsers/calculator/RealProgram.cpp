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
    int Untested = -1; // the step whose value this may carry untested while it is no finite real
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

Operation TestedForm(Operation op)
{
    switch (op) {
    case Operation::Add: return Operation::AddTested;
    case Operation::Subtract: return Operation::SubtractTested;
    case Operation::Multiply: return Operation::MultiplyTested;
    case Operation::Divide: return Operation::DivideTested;
    case Operation::Unary: return Operation::UnaryTested;
    case Operation::UnaryWithPole: return Operation::UnaryWithPoleTested;
    default: return op;
    }
}

Operation IfComparisonOperation(Operation comparison)
{
    switch (comparison) {
    case Operation::Less: return Operation::IfLess;
    case Operation::LessEqual: return Operation::IfLessEqual;
    case Operation::Greater: return Operation::IfGreater;
    case Operation::GreaterEqual: return Operation::IfGreaterEqual;
    case Operation::Equal: return Operation::IfEqual;
    default: return Operation::IfNotEqual;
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
//
// A value that is no finite real is the end of the run, but it need not be tested where it is
// computed: + - * (either operand), / (the dividend), negation and the functions that keep
// such values make a value that is no finite real of it again, up to a step that tests. So
// only the values that go elsewhere are tested where they are made: a divisor, an operand of
// a comparison, of IF, MIN or MAX or of another function, and the expression's own value.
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
        if (value.Type != ValueType::Real && value.Type != ValueType::Boolean)
            return false;
        Test(value);
        if (value.Untested >= 0 && value.Untested == LastStep()) {
            program.steps.back().Finishes = true;
            return true;
        }
        Step finish;
        finish.Op = value.Type == ValueType::Boolean ? Operation::FinishBoolean : Operation::Finish;
        finish.Left = value.Register;
        program.steps.push_back(finish);
        return true;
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
        if (program.variables.size() <= program.fewVariables.size())
            std::copy(program.variables.begin(), program.variables.end(), program.fewVariables.begin());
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
        return {ValueType::Real, Add(step), operand.Untested};
    }

    // An operator over two numbers.
    Value EmitOperator(const CompiledExpression::Node &node, Step &step)
    {
        const Value left = Emit(node.First);
        const Value right = Emit(node.Second);
        step.Left = left.Register;
        step.Right = right.Register;
        if (step.Op == Operation::Divide)
            Test(right);
        return {ArithmeticOf(left.Type, right.Type), Add(step), LastStep()};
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
        const Value left = Emit(node.First);
        const Value right = Emit(node.Second);
        Test(left);
        Test(right);
        Step step;
        step.Op = ComparisonOperation(node.Operator);
        step.Left = left.Register;
        step.Right = right.Register;
        const ValueType type = ArithmeticOf(left.Type, right.Type) == ValueType::None ? ValueType::None : ValueType::Boolean;
        return {type, Add(step)};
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
        if (call.Kind == RealCallKind::If) {
            const CompiledExpression::Node &condition = ArgumentNode(node, 0);
            if (condition.Kind == Kind::Comparison)
                return EmitIfComparison(node, condition);
        }
        std::vector<quint32> arguments;
        for (int i = 0; i < count; ++i) {
            const Value argument = Emit(ArgumentIndex(node, i));
            const bool condition = call.Kind == RealCallKind::If && i == 0 && argument.Type == ValueType::Boolean;
            if (argument.Type != ValueType::Real && !condition)
                return {};
            if (call.Kind != RealCallKind::Unary || !call.KeepsNonFinite)
                Test(argument);
            arguments.push_back(argument.Register);
        }
        Step step;
        switch (call.Kind) {
        case RealCallKind::Unary:
            step.Op = call.Pole ? Operation::UnaryWithPole : Operation::Unary;
            step.Function = call.Function;
            step.Left = arguments[0];
            return {ValueType::Real, Add(step), LastStep()};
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

    // IF over a comparison as one step that compares and chooses. The choices are computed
    // first: the order of the steps changes no value, as none of them has an effect.
    Value EmitIfComparison(const CompiledExpression::Node &node, const CompiledExpression::Node &condition)
    {
        const Value chosen = Emit(ArgumentIndex(node, 1));
        const Value otherwise = Emit(ArgumentIndex(node, 2));
        const Value left = Emit(condition.First);
        const Value right = Emit(condition.Second);
        if (chosen.Type != ValueType::Real || otherwise.Type != ValueType::Real
            || ArithmeticOf(left.Type, right.Type) == ValueType::None)
            return {};
        for (const Value &value : {chosen, otherwise, left, right})
            Test(value);
        Step step;
        step.Op = IfComparisonOperation(ComparisonOperation(condition.Operator));
        step.Left = left.Register;
        step.Right = right.Register;
        step.Third = chosen.Register;
        step.Fourth = otherwise.Register;
        return {ValueType::Real, Add(step)};
    }

    int ArgumentIndex(const CompiledExpression::Node &node, int argument) const
    {
        return compiled.argumentNodes[std::size_t(node.First + argument)];
    }

    const CompiledExpression::Node &ArgumentNode(const CompiledExpression::Node &node, int argument) const
    {
        return compiled.nodes[std::size_t(ArgumentIndex(node, argument))];
    }

    // The step that made Value, if any, tests it.
    void Test(const Value &value)
    {
        if (value.Untested >= 0) {
            Step &step = program.steps[std::size_t(value.Untested)];
            step.Op = TestedForm(step.Op);
        }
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

    int LastStep() const { return int(program.steps.size()) - 1; }

    const CompiledExpression &compiled;
    RealProgram &program;
};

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

// Result = the real or Boolean Value, written field by field: a value built aside and copied
// would cost its texts' calls.
inline void AssignPlainResult(TExpResult &result, TExpResultKind kind, double value)
{
    if (!result.StrValue.isNull()) [[unlikely]]
        result.StrValue = QString();
    if (!result.ErrorText.isNull()) [[unlikely]]
        result.ErrorText = QString();
    result.Kind = kind;
    result.BoolValue = kind == erBoolean && value != 0;
    result.IntValue = 0;
    result.RealValue = kind == erBoolean ? 0 : value;
    result.DateValue = 0;
    result.ErrorPos = 0;
}

} // namespace

// Each step jumps straight to the next one's code through a table of the code's addresses (the
// compilers' labels as values), so that every kind of step has a jump of its own for the
// processor to predict, where a switch in a loop shares one among all. The table follows the
// order of the operations. A step that tests its value goes to the test, which goes on.
bool RealProgram::RunSteps(TExpResult &result)
{
    static const void *const code[] = {
        &&add, &&subtract, &&multiply, &&divide, &&unary, &&unaryWithPole,
        &&addTested, &&subtractTested, &&multiplyTested, &&divideTested, &&unaryTested, &&unaryWithPoleTested,
        &&negate, &&less, &&lessEqual, &&greater, &&greaterEqual, &&equal, &&notEqual,
        &&ifStep, &&ifLess, &&ifLessEqual, &&ifGreater, &&ifGreaterEqual, &&ifEqual, &&ifNotEqual,
        &&min, &&max, &&finish, &&finishBoolean,
    };
    static_assert(std::size(code) == std::size_t(Operation::FinishBoolean) + 1);
    double *const r = registers.data();
    const std::size_t count = variables.size();
    if (count <= fewVariables.size()) [[likely]] {
        if (count > 0 && !record->ReadFiniteReals(fewVariables.data(), count, r))
            return false;
    } else if (!record->ReadFiniteReals(variables.data(), count, r)) {
        return false;
    }
    const Step *step = steps.data();
    double value = 0;
    goto *code[std::size_t(step->Op)];

add:
    r[step->Target] = r[step->Left] + r[step->Right];
    goto *code[std::size_t((++step)->Op)];
subtract:
    r[step->Target] = r[step->Left] - r[step->Right];
    goto *code[std::size_t((++step)->Op)];
multiply:
    r[step->Target] = r[step->Left] * r[step->Right];
    goto *code[std::size_t((++step)->Op)];
divide:
    r[step->Target] = r[step->Left] / r[step->Right];
    goto *code[std::size_t((++step)->Op)];
unaryWithPole:
    if (r[step->Left] == 0)
        return false;
unary:
    r[step->Target] = step->Function(r[step->Left]);
    goto *code[std::size_t((++step)->Op)];
addTested:
    value = r[step->Left] + r[step->Right];
    goto test;
subtractTested:
    value = r[step->Left] - r[step->Right];
    goto test;
multiplyTested:
    value = r[step->Left] * r[step->Right];
    goto test;
divideTested:
    value = r[step->Left] / r[step->Right];
    goto test;
unaryWithPoleTested:
    if (r[step->Left] == 0)
        return false;
unaryTested:
    value = step->Function(r[step->Left]);
test:
    if (!std::isfinite(value))
        return false;
    if (step->Finishes) {
        AssignPlainResult(result, erReal, value);
        return true;
    }
    r[step->Target] = value;
    goto *code[std::size_t((++step)->Op)];
negate:
    r[step->Target] = -r[step->Left];
    goto *code[std::size_t((++step)->Op)];
less:
    r[step->Target] = r[step->Left] < r[step->Right];
    goto *code[std::size_t((++step)->Op)];
lessEqual:
    r[step->Target] = r[step->Left] <= r[step->Right];
    goto *code[std::size_t((++step)->Op)];
greater:
    r[step->Target] = r[step->Left] > r[step->Right];
    goto *code[std::size_t((++step)->Op)];
greaterEqual:
    r[step->Target] = r[step->Left] >= r[step->Right];
    goto *code[std::size_t((++step)->Op)];
equal:
    r[step->Target] = r[step->Left] == r[step->Right];
    goto *code[std::size_t((++step)->Op)];
notEqual:
    r[step->Target] = r[step->Left] != r[step->Right];
    goto *code[std::size_t((++step)->Op)];
ifStep:
    // The register is chosen, not the value, so that no branch waits for the condition.
    r[step->Target] = r[r[step->Left] != 0 ? step->Right : step->Third];
    goto *code[std::size_t((++step)->Op)];
ifLess:
    r[step->Target] = r[r[step->Left] < r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
ifLessEqual:
    r[step->Target] = r[r[step->Left] <= r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
ifGreater:
    r[step->Target] = r[r[step->Left] > r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
ifGreaterEqual:
    r[step->Target] = r[r[step->Left] >= r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
ifEqual:
    r[step->Target] = r[r[step->Left] == r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
ifNotEqual:
    r[step->Target] = r[r[step->Left] != r[step->Right] ? step->Third : step->Fourth];
    goto *code[std::size_t((++step)->Op)];
min:
    value = Extreme(r, &argumentRegisters[step->Left], step->Right, true);
    goto extreme;
max:
    value = Extreme(r, &argumentRegisters[step->Left], step->Right, false);
extreme:
    if (IsWholeExtreme(value))
        return false;
    r[step->Target] = value;
    goto *code[std::size_t((++step)->Op)];
finish:
    AssignPlainResult(result, erReal, r[step->Left]);
    return true;
finishBoolean:
    AssignPlainResult(result, erBoolean, r[step->Left]);
    return true;
}
