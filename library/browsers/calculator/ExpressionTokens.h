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
