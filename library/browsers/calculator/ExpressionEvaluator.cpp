/*
 * Computes an expression while parsing it, with no syntax tree between: each grammar level takes
 * its operands from the next tighter one and applies the operator at once. A level returns with
 * the reader on the first token it didn't take, and its caller decides whether that token fits. A
 * failure at any depth is thrown up to Run, which turns it into an error value. Both operands of
 * an operator are evaluated before it is applied, so And and Or don't skip the name lookups on
 * their right.
 */
#include "library/browsers/calculator/ExpressionEvaluator.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/calculator/ExpressionOperators.h"

#include <new>

namespace {

namespace Msg = CalculatorMessages;

[[noreturn]] void Fail(const QString &message)
{
    throw ECalculatorError(message);
}

// The recursive descent, loosest binding first: comparison, additive (with one leading sign),
// multiplicative, power, NOT, primary. Every binary level is left-associative.
class Evaluation : TokenReader
{
public:
    Evaluation(const std::vector<ExpressionToken> &tokens, ExpressionNames &names) : TokenReader(tokens), names(names) {}

    TExpResult Run(bool emptyAsTrue)
    {
        // The token list must not be empty: even an expression without content needs its End
        // token, whose position the error below uses.
        if (tokens.front().Kind == TokenKind::End) {
            if (emptyAsTrue)
                return BooleanResult(true);
            return ErrorResult(Msg::ExpressionError(), tokens.front().After);
        }
        try {
            TExpResult result = Comparison();
            // A reading error after a complete value is reported with its own message, before the
            // general one for leftovers. In "1 2" the walk stops at 2, which counts as trailing.
            if (Current().Kind == TokenKind::Error)
                Fail(Current().Text);
            if (Current().Kind != TokenKind::End)
                Fail(Msg::TrailingCharacters());
            return result;
        } catch (const Exception &error) {
            // The reader still stands where the failure left it, which gives the error its
            // position.
            return ErrorResult(error.Message(), Current().After);
        } catch (const std::bad_alloc &) {
            return ErrorResult(Msg::OutOfMemory(), Current().After);
        }
    }

private:
    TExpResult Comparison()
    {
        // Parentheses and arguments each open one more Comparison, so 999 nested parentheses pass
        // and the 1000th fails before recursion can exhaust the real stack. A failure leaves depth
        // raised, which is harmless as the object serves one run.
        if (++depth > MaxExpressionNesting)
            Fail(Msg::StackOverflow());
        TExpResult left = Additive();
        // Comparisons chain from the left: 1 < 2 = True compares True with True, while 3 > 2 > 1
        // compares True with 1 and fails.
        while (IsComparisonOperator(CurrentOperator())) {
            const TokenOperator op = CurrentOperator();
            Next();
            const TExpResult right = Additive();
            left = CompareValues(op, left, right);
        }
        --depth;
        return left;
    }

    TExpResult Additive()
    {
        // The sign covers the whole first term, so minus 2 to the power 2 is -4. It is taken only
        // here: 2 * -3 fails in Primary, while 2 * (-3) is accepted.
        const TokenOperator sign = CurrentOperator();
        const bool signed_ = sign == TokenOperator::Plus || sign == TokenOperator::Minus;
        if (signed_)
            Next();
        TExpResult left = Multiplicative();
        if (signed_)
            left = SignValue(sign, left);
        while (IsAdditiveOperator(CurrentOperator())) {
            const TokenOperator op = CurrentOperator();
            Next();
            const TExpResult right = Multiplicative();
            left = AddValues(op, left, right);
        }
        return left;
    }

    TExpResult Multiplicative()
    {
        TExpResult left = Power();
        while (IsMultiplicativeOperator(CurrentOperator())) {
            const TokenOperator op = CurrentOperator();
            Next();
            const TExpResult right = Power();
            left = MultiplyValues(op, left, right);
        }
        return left;
    }

    TExpResult Power()
    {
        TExpResult left = Negation();
        // Repeated powers group from the left: 2 to the power 3 to the power 2 is 8 squared, 64,
        // and not 512.
        while (At(TokenOperator::Power)) {
            Next();
            const TExpResult right = Negation();
            left = RaiseValue(left, right);
        }
        return left;
    }

    TExpResult Negation()
    {
        if (!At(TokenOperator::Not))
            return Primary();
        Next();
        // NOT takes a single primary, so NOT 1 + 2 is (NOT 1) + 2, which is -2 + 2 = 0. A second
        // NOT directly after the first is refused by Primary.
        return NotValue(Primary());
    }

    TExpResult Primary()
    {
        const ExpressionToken &token = Current();
        switch (token.Kind) {
        case TokenKind::Constant: {
            TExpResult value = token.Value;
            Next();
            return value;
        }
        case TokenKind::Name: return NameValue(token.Text);
        case TokenKind::Error: Fail(token.Text);
        case TokenKind::Operator:
            if (token.Operator == TokenOperator::LeftParenthesis)
                return Parenthesised();
            [[fallthrough]];
        // Reached when an operand is missing, as at the end of "1 +".
        default: Fail(Msg::ExpressionError());
        }
    }

    TExpResult Parenthesised()
    {
        Next();
        TExpResult value = Comparison();
        if (!At(TokenOperator::RightParenthesis))
            Fail(Msg::NoClosingParenthesis());
        Next();
        return value;
    }

    // A variable wins over a function of the same name.
    TExpResult NameValue(const QString &name)
    {
        if (name.isEmpty())
            Fail(QString());
        TExpResult value;
        value.Kind = erError;
        // A call asks for a variable first too, since the parenthesis hasn't been looked at yet.
        // The reader moves on only afterwards, so an exception from the lookup is placed at the
        // name.
        names.VariableValue(name, value);
        Next();
        if (value.Kind != erError)
            return value;
        // An unknown variable therefore fails with this message.
        if (!At(TokenOperator::LeftParenthesis))
            Fail(Msg::ExpectedOpeningParenthesis());
        Next();
        TArgumentDynArray arguments;
        // At least one argument is required: in f() Comparison meets the closing parenthesis and
        // fails.
        arguments.push_back(Comparison());
        while (At(TokenOperator::ListSeparator)) {
            Next();
            arguments.push_back(Comparison());
        }
        if (!At(TokenOperator::RightParenthesis))
            Fail(Msg::NoClosingParenthesis());
        Next();
        TExpResult result;
        result.Kind = erError;
        names.FunctionValue(name, arguments, result);
        // The arguments are already evaluated here, so a failure inside one is reported before an
        // unknown function.
        if (result.Kind == erError)
            Fail(Msg::UnknownFunction());
        return result;
    }

    ExpressionNames &names;
    int depth = 0;
};

} // namespace

TExpResult EvaluateExpressionTokens(const std::vector<ExpressionToken> &tokens, ExpressionNames &names,
                                    bool emptyAsTrue)
{
    return Evaluation(tokens, names).Run(emptyAsTrue);
}

bool TokensReadCleanly(const std::vector<ExpressionToken> &tokens)
{
    // A lone End token means an empty expression. Checking just the last token relies on reading
    // having stopped at the first error.
    return tokens.size() > 1 && tokens.back().Kind == TokenKind::End;
}
