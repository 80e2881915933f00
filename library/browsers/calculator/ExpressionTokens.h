#pragma once

#include "library/browsers/calculator/ExpResult.h"

#include <QString>
#include <vector>

enum class TokenKind : quint8 {
    End,      // past the last character
    Operator, // an operator or a keyword operator
    Constant, // a string, integer, real, date or Boolean constant
    Name,     // an identifier or a quoted name, upper-cased
    Error,    // a text that does not read; its message is in Text
};

enum class TokenOperator : quint8 {
    None,
    LeftParenthesis,
    RightParenthesis,
    Multiply,
    Plus,
    Minus,
    Divide,
    Equal,
    Power,
    ListSeparator,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    NotEqual,
    And,
    Or,
    Not,
    Div,
    Mod,
    Xor,
    Shr,
    Shl,
    Like,
    SoundsLike,
};

struct ExpressionToken
{
    TokenKind Kind = TokenKind::End;
    TokenOperator Operator = TokenOperator::None;
    // The reading position after the token (1-based); for an error, where it was found.
    int After = 1;
    TExpResult Value; // a constant's value
    QString Text;     // a name, or an error's message
};

// A reading position in a token list, for the descents over it. The end mark and an error
// stay the current token for good.
class TokenReader
{
protected:
    explicit TokenReader(const std::vector<ExpressionToken> &tokens) : tokens(tokens) {}

    const ExpressionToken &Current() const { return tokens[current]; }

    void Next()
    {
        if (Current().Kind != TokenKind::End && Current().Kind != TokenKind::Error)
            ++current;
    }

    TokenOperator CurrentOperator() const
    {
        return Current().Kind == TokenKind::Operator ? Current().Operator : TokenOperator::None;
    }

    bool At(TokenOperator op) const { return CurrentOperator() == op; }

    const std::vector<ExpressionToken> &tokens;
    std::size_t current = 0;
};

// The separators of one reading: the decimal separator of numbers and the separator of
// function arguments.
struct ExpressionSeparators
{
    QChar Decimal = QLatin1Char('.');
    QChar List = QLatin1Char(',');
};

// Reads the whole expression into tokens. The list ends with the end mark or with the first
// error: an error is final, nothing after it is read.
std::vector<ExpressionToken> ReadExpressionTokens(const QString &expression, ExpressionSeparators separators);
