#include "library/browsers/calculator/CompiledExpression.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/calculator/CheckedArithmetic.h"
#include "library/browsers/calculator/ExpressionEvaluator.h"
#include "library/browsers/calculator/ExpressionOperators.h"

#include <algorithm>
#include <new>

namespace {

using NodeKind = CompiledExpression::NodeKind;

// The operations of two reals that compute as the operators do, without their dispatch on the
// kinds: + - * and / by a nonzero number, and comparisons. Their failures are the operators'
// own (CheckedReal, CompareReals); the rest goes the operators' way.
bool TakesRealShortcut(NodeKind kind, TokenOperator op, double, double b)
{
    switch (kind) {
    case NodeKind::Additive: return op == TokenOperator::Plus || op == TokenOperator::Minus;
    case NodeKind::Multiplicative: return op == TokenOperator::Multiply || (op == TokenOperator::Divide && b != 0);
    case NodeKind::Comparison: return true;
    default: return false;
    }
}

TExpResult RealShortcut(NodeKind kind, TokenOperator op, double a, double b)
{
    TExpResult result;
    if (kind == NodeKind::Comparison) {
        result.BoolValue = ComparisonHolds(op, CompareReals(a, b));
        result.Kind = erBoolean;
        return result;
    }
    double value = 0;
    switch (op) {
    case TokenOperator::Plus: value = a + b; break;
    case TokenOperator::Minus: value = a - b; break;
    case TokenOperator::Multiply: value = a * b; break;
    default: value = a / b; break;
    }
    result.RealValue = CheckedReal(value, {a, b});
    result.Kind = erReal;
    return result;
}

} // namespace

// One run over the nodes, operands first and left to right, as the evaluation from tokens
// computes them. The first failure ends the run at the failing node's position.
class CompiledEvaluation
{
public:
    CompiledEvaluation(CompiledExpression &compiled, CompiledExpressionNames &names) : compiled(compiled), names(names)
    {
    }

    TExpResult Run()
    {
        try {
            return Value(compiled.root);
        } catch (const Exception &error) {
            return ErrorResult(error.Message(), failPosition);
        } catch (const std::bad_alloc &) {
            return ErrorResult(CalculatorMessages::OutOfMemory(), failPosition);
        }
    }

    using Kind = CompiledExpression::NodeKind;

    // Raises the failure of the node and records where it is reported.
    TExpResult Value(int index)
    {
        CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
        switch (node.Kind) {
        case Kind::Constant: return node.Value;
        case Kind::Variable: return VariableValue(node);
        case Kind::Function: return FunctionValue(node);
        case Kind::Sign: {
            const TExpResult operand = Value(node.First);
            failPosition = node.FailPosition;
            return SignValue(node.Operator, operand);
        }
        case Kind::Not: {
            const TExpResult operand = Value(node.First);
            failPosition = node.FailPosition;
            return NotValue(operand);
        }
        default: break;
        }
        const TExpResult left = Value(node.First);
        const TExpResult right = Value(node.Second);
        failPosition = node.FailPosition;
        if (left.Kind == erReal && right.Kind == erReal
            && TakesRealShortcut(node.Kind, node.Operator, left.RealValue, right.RealValue))
            return RealShortcut(node.Kind, node.Operator, left.RealValue, right.RealValue);
        switch (node.Kind) {
        case Kind::Comparison: return CompareValues(node.Operator, left, right);
        case Kind::Additive: return AddValues(node.Operator, left, right);
        case Kind::Multiplicative: return MultiplyValues(node.Operator, left, right);
        default: return RaiseValue(left, right);
        }
    }

    TExpResult VariableValue(const CompiledExpression::Node &node)
    {
        TExpResult value;
        VariableValueInto(node, value);
        return value;
    }

    // Into a value as constructed.
    void VariableValueInto(const CompiledExpression::Node &node, TExpResult &value)
    {
        value.Kind = erError;
        failPosition = node.FailPosition;
        names.VariableValue(node.Resolved, node.Name, value);
        if (value.Kind == erError)
            throw ECalculatorError(CalculatorMessages::ExpectedOpeningParenthesis());
    }

    // A variable is read straight into the argument, which spares moving a value just written.
    void ArgumentValue(int index, TExpResult &argument)
    {
        const CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
        if (node.Kind == Kind::Variable)
            VariableValueInto(node, argument);
        else
            argument = Value(index);
    }

    TExpResult FunctionValue(CompiledExpression::Node &node)
    {
        // The arguments are kept on the node; a function inside an argument is another node.
        TArgumentDynArray arguments = std::move(node.Arguments);
        arguments.clear();
        for (int i = 0; i < node.ArgumentCount; ++i)
            ArgumentValue(compiled.argumentNodes[std::size_t(node.First + i)], arguments.emplace_back());
        TExpResult result;
        result.Kind = erError;
        failPosition = node.FailPosition;
        const CompiledFunction function = node.Resolved.Function;
        if (!function || !function(arguments, result)) {
            result.Kind = erError;
            names.FunctionValue(node.Name, arguments, result);
        }
        node.Arguments = std::move(arguments);
        if (result.Kind == erError)
            throw ECalculatorError(CalculatorMessages::UnknownFunction());
        return result;
    }

    CompiledExpression &compiled;
    CompiledExpressionNames &names;
    int failPosition = 1;
};

// A run recurses once per level of the tree: a taller one (a long chain of operators) stays
// with the evaluation from tokens, which loops over a chain.
constexpr int MaxCompiledHeight = 4 * MaxExpressionNesting;

// The descent of the evaluation from tokens, building nodes in place of computing. Each node
// keeps the reading position the evaluation from tokens would report for its failure: the one
// after the token current when the node's operation runs.
class ExpressionCompilation : TokenReader
{
public:
    ExpressionCompilation(const std::vector<ExpressionToken> &tokens, CompiledExpressionNames &names,
                          CompiledExpression &compiled)
        : TokenReader(tokens), names(names), compiled(compiled)
    {
    }

    // False when the tokens do not compile.
    bool Run()
    {
        if (tokens.front().Kind == TokenKind::End)
            return false;
        const std::optional<int> root = Comparison();
        if (!root || Current().Kind != TokenKind::End || tooTall)
            return false;
        compiled.root = *root;
        return true;
    }

private:
    using Kind = CompiledExpression::NodeKind;

    // A leaf or a call: Height is that of the node's tree.
    int Add(Kind kind, TokenOperator op, int first, int second = -1, int height = 1)
    {
        CompiledExpression::Node node;
        node.Kind = kind;
        node.Operator = op;
        node.First = first;
        node.Second = second;
        node.FailPosition = Current().After;
        compiled.nodes.push_back(std::move(node));
        heights.push_back(height);
        tooTall = tooTall || height > MaxCompiledHeight;
        return int(compiled.nodes.size() - 1);
    }

    // An operator over one or two operand nodes; one over constants computes at once.
    int AddOperation(Kind kind, TokenOperator op, int first, int second = -1)
    {
        const int height = 1 + std::max(heights[std::size_t(first)], second < 0 ? 0 : heights[std::size_t(second)]);
        const int index = Add(kind, op, first, second, height);
        if (IsConstant(first) && (second < 0 || IsConstant(second)))
            FoldConstant(index);
        return index;
    }

    bool IsConstant(int index) const { return compiled.nodes[std::size_t(index)].Kind == Kind::Constant; }

    // An operator over constants computes once; one that fails stays, to fail at each run.
    void FoldConstant(int index)
    {
        try {
            TExpResult value = CompiledEvaluation(compiled, names).Value(index);
            CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
            node.Kind = Kind::Constant;
            node.Value = std::move(value);
        } catch (const Exception &) {
        } catch (const std::bad_alloc &) {
        }
    }

    template <typename Operand, typename IsOperator>
    std::optional<int> BinaryLevel(Kind kind, Operand operand, IsOperator isOperator, std::optional<int> left)
    {
        while (left && isOperator(CurrentOperator())) {
            const TokenOperator op = CurrentOperator();
            Next();
            const std::optional<int> right = (this->*operand)();
            if (!right)
                return std::nullopt;
            left = AddOperation(kind, op, *left, *right);
        }
        return left;
    }

    std::optional<int> Comparison()
    {
        if (++depth > MaxExpressionNesting)
            return std::nullopt;
        const std::optional<int> result =
            BinaryLevel(Kind::Comparison, &ExpressionCompilation::Additive, IsComparisonOperator, Additive());
        --depth;
        return result;
    }

    std::optional<int> Additive()
    {
        const TokenOperator sign = CurrentOperator();
        const bool signed_ = sign == TokenOperator::Plus || sign == TokenOperator::Minus;
        if (signed_)
            Next();
        std::optional<int> left = Multiplicative();
        if (left && signed_)
            left = AddOperation(Kind::Sign, sign, *left);
        return BinaryLevel(Kind::Additive, &ExpressionCompilation::Multiplicative, IsAdditiveOperator, left);
    }

    std::optional<int> Multiplicative()
    {
        return BinaryLevel(Kind::Multiplicative, &ExpressionCompilation::Power, IsMultiplicativeOperator, Power());
    }

    std::optional<int> Power()
    {
        return BinaryLevel(
            Kind::Power, &ExpressionCompilation::Negation, [](TokenOperator op) { return op == TokenOperator::Power; },
            Negation());
    }

    std::optional<int> Negation()
    {
        if (!At(TokenOperator::Not))
            return Primary();
        Next();
        const std::optional<int> operand = Primary();
        if (!operand)
            return std::nullopt;
        return AddOperation(Kind::Not, TokenOperator::Not, *operand);
    }

    std::optional<int> Primary()
    {
        const ExpressionToken &token = Current();
        if (token.Kind == TokenKind::Constant) {
            Next();
            const int node = Add(Kind::Constant, TokenOperator::None, -1);
            compiled.nodes[std::size_t(node)].Value = token.Value;
            return node;
        }
        if (token.Kind == TokenKind::Name)
            return NameNode(token.Text);
        if (token.Kind == TokenKind::Operator && token.Operator == TokenOperator::LeftParenthesis) {
            Next();
            const std::optional<int> value = Comparison();
            if (!value || !At(TokenOperator::RightParenthesis))
                return std::nullopt;
            Next();
            return value;
        }
        return std::nullopt;
    }

    // A name resolved as a variable compiles only where a variable reads on (no parenthesis
    // follows); a name that is no variable only as a call.
    std::optional<int> NameNode(const QString &name)
    {
        if (name.isEmpty())
            return std::nullopt;
        const std::optional<CompiledName> resolved = names.Resolve(name);
        if (!resolved)
            return std::nullopt;
        Next();
        const bool call = At(TokenOperator::LeftParenthesis);
        if (resolved->Variable == call)
            return std::nullopt;
        if (resolved->Variable)
            return NamedNode(Add(Kind::Variable, TokenOperator::None, -1), name, *resolved);
        Next();
        std::vector<int> arguments;
        for (;;) {
            const std::optional<int> argument = Comparison();
            if (!argument)
                return std::nullopt;
            arguments.push_back(*argument);
            if (!At(TokenOperator::ListSeparator))
                break;
            Next();
        }
        if (!At(TokenOperator::RightParenthesis))
            return std::nullopt;
        Next();
        int height = 0;
        for (int argument : arguments)
            height = std::max(height, heights[std::size_t(argument)]);
        const int node = NamedNode(
            Add(Kind::Function, TokenOperator::None, int(compiled.argumentNodes.size()), -1, height + 1), name,
            *resolved);
        compiled.argumentNodes.insert(compiled.argumentNodes.end(), arguments.begin(), arguments.end());
        compiled.nodes[std::size_t(node)].ArgumentCount = int(arguments.size());
        return node;
    }

    int NamedNode(int index, const QString &name, const CompiledName &resolved)
    {
        CompiledExpression::Node &node = compiled.nodes[std::size_t(index)];
        node.Name = name;
        node.Resolved = resolved;
        return index;
    }

    CompiledExpressionNames &names;
    CompiledExpression &compiled;
    std::vector<int> heights; // of each node's tree
    bool tooTall = false;
    int depth = 0;
};

std::optional<CompiledExpression> CompiledExpression::Compile(const std::vector<ExpressionToken> &tokens,
                                                              CompiledExpressionNames &names)
{
    CompiledExpression compiled;
    if (!ExpressionCompilation(tokens, names, compiled).Run())
        return std::nullopt;
    compiled.realProgram = RealProgram::Build(compiled);
    return compiled;
}

TExpResult CompiledExpression::Evaluate(CompiledExpressionNames &names)
{
    struct Running
    {
        bool &flag;
        explicit Running(bool &flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    } run(running);
    return CompiledEvaluation(*this, names).Run();
}
