/*
 * Splits an expression of the calculator into tokens, from left to right in one pass.
 * ReadExpressionTokens calls the lexer's Next until it gives the end mark or an error; Next looks
 * at one character and hands the token to the reader for that kind. The readers share one index
 * into the text and move it past what they take, and each token records the position reached.
 * Number texts with anything but digits go to the functions of NumberReading, whose exceptions
 * become error tokens here.
 */
#include "library/browsers/calculator/ExpressionTokens.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/calculator/NumberReading.h"

#include <QHash>

namespace {

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which the
// subtraction of '0' in WholeConstant would give wrong values.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Letters beyond A-Z and a-z that names may hold: the Cyrillic А-я, Ё and ё.
bool IsFurtherLetter(QChar c)
{
    const char16_t u = c.unicode();
    // Ё (0x0401) and ё (0x0451) lie outside the run 0x0410 to 0x044F, so each needs a test of its
    // own.
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

bool IsLatinLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// An opening bracket is accepted here but not in ContinuesIdentifier, so a second one ends the
// name.
bool StartsIdentifier(QChar c)
{
    return IsLatinLetter(c) || c == QLatin1Char('_') || c == QLatin1Char('[') || IsFurtherLetter(c);
}

// The dot belongs to the name, so T.F comes out as one token and not as three.
bool ContinuesIdentifier(QChar c)
{
    return IsLatinLetter(c) || IsDigit(c) || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char(']')
        || IsFurtherLetter(c);
}

// Only A-Z are upper-cased: other letters keep their case.
QString UpperLatin(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

// The keys are upper case, so a name must go through UpperLatin before the lookup: and, And and
// AND then give the same operator.
const QHash<QString, TokenOperator> &KeywordOperators()
{
    static const QHash<QString, TokenOperator> keywords = {
        {QStringLiteral("AND"), TokenOperator::And},   {QStringLiteral("OR"), TokenOperator::Or},
        {QStringLiteral("NOT"), TokenOperator::Not},   {QStringLiteral("DIV"), TokenOperator::Div},
        {QStringLiteral("MOD"), TokenOperator::Mod},   {QStringLiteral("XOR"), TokenOperator::Xor},
        {QStringLiteral("SHR"), TokenOperator::Shr},   {QStringLiteral("SHL"), TokenOperator::Shl},
        {QStringLiteral("LIKE"), TokenOperator::Like}, {QStringLiteral("SOUNDSLIKE"), TokenOperator::SoundsLike},
    };
    return keywords;
}

// Keeps a reference to the expression, so the string must outlive the lexer. index is the 0-based
// place of the next unread character.
class ExpressionLexer
{
public:
    ExpressionLexer(const QString &expression, ExpressionSeparators separators)
        : text(expression), separators(separators)
    {
    }

    ExpressionToken Next()
    {
        while (index < text.size() && text[index].unicode() <= 32)
            ++index;
        if (index >= text.size())
            return Finish(TokenKind::End);
        const QChar c = text[index];
        if (c == QLatin1Char('\''))
            return ReadQuoted(QLatin1Char('\''), TokenKind::Constant);
        if (c == QLatin1Char('"'))
            return ReadQuoted(QLatin1Char('"'), TokenKind::Name);
        if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            return ReadComparison();
        // Tested before numbers, so a character set as both list and decimal separator reads as a
        // list separator.
        if (const TokenOperator op = SingleOperator(c); op != TokenOperator::None) {
            ++index;
            return Operator(op);
        }
        // A number may begin with its decimal separator, as in .5, but not with a sign: that comes
        // out as an operator token of its own.
        if (IsDigit(c) || c == separators.Decimal)
            return ReadNumber();
        if (StartsIdentifier(c))
            return ReadIdentifier();
        return ErrorAt(CalculatorMessages::InvalidCharacter(c));
    }

private:
    int Position() const { return int(index) + 1; }

    // Takes After from index as it stands, so a reader must move index past its token before
    // calling this or a helper built on it. In 12+3 the token 12 leaves index at 2 and gets After
    // 3.
    ExpressionToken Finish(TokenKind kind)
    {
        ExpressionToken token;
        token.Kind = kind;
        token.After = Position();
        return token;
    }

    ExpressionToken Operator(TokenOperator op)
    {
        ExpressionToken token = Finish(TokenKind::Operator);
        token.Operator = op;
        return token;
    }

    ExpressionToken Constant(TExpResult value)
    {
        ExpressionToken token = Finish(TokenKind::Constant);
        token.Value = std::move(value);
        return token;
    }

    // An error at the current position.
    ExpressionToken ErrorAt(const QString &message)
    {
        ExpressionToken token = Finish(TokenKind::Error);
        token.Text = message;
        return token;
    }

    TokenOperator SingleOperator(QChar c) const
    {
        // Tested ahead of the fixed operators, so the caller's separator wins even if it is one of
        // their characters.
        if (c == separators.List)
            return TokenOperator::ListSeparator;
        switch (c.unicode()) {
        case '(': return TokenOperator::LeftParenthesis;
        case ')': return TokenOperator::RightParenthesis;
        case '*': return TokenOperator::Multiply;
        case '+': return TokenOperator::Plus;
        case '-': return TokenOperator::Minus;
        case '/': return TokenOperator::Divide;
        case '=': return TokenOperator::Equal;
        case '^': return TokenOperator::Power;
        default: return TokenOperator::None;
        }
    }

    // < <= <> > >=; ">>" is read as a single ">".
    ExpressionToken ReadComparison()
    {
        const bool less = text[index] == QLatin1Char('<');
        ++index;
        // At the end of the text this is the null character, which matches neither test below, so
        // a final < or > stands alone.
        const QChar next = index < text.size() ? text[index] : QChar();
        if (next == QLatin1Char('=')) {
            ++index;
            return Operator(less ? TokenOperator::LessEqual : TokenOperator::GreaterEqual);
        }
        if (next == QLatin1Char('>') && less) {
            ++index;
            return Operator(TokenOperator::NotEqual);
        }
        return Operator(less ? TokenOperator::Less : TokenOperator::Greater);
    }

    ExpressionToken ReadQuoted(QChar quote, TokenKind kind)
    {
        // The first matching quote closes the text, with no escape for one inside; the other kind
        // of quote may stand within.
        const qsizetype close = text.indexOf(quote, index + 1);
        // index has not moved yet, so the error points at the opening quote and not at the end of
        // the text.
        if (close < 0)
            return ErrorAt(CalculatorMessages::NoClosingQuote());
        const QString inner = text.mid(index + 1, close - index - 1);
        index = close + 1;
        if (kind == TokenKind::Constant)
            return Constant(StringResult(inner));
        // A quoted name skips the keyword lookup: "and" in double quotes is the name AND, not the
        // operator.
        ExpressionToken token = Finish(TokenKind::Name);
        token.Text = UpperLatin(inner);
        return token;
    }

    // Gathers the longest run of characters that a number may hold and judges it afterwards:
    // digits alone make an integer, anything else is tried as a real and then as a date. 1.2.08
    // fails as a real at its second dot and reads as a date.
    ExpressionToken ReadNumber()
    {
        const qsizetype start = index;
        bool allDigits = true;
        while (index < text.size()) {
            const QChar c = text[index];
            // A minus belongs to the number only right after an E: 2E-3 is one constant, while 2-3
            // stops at the minus and leaves it as an operator.
            const bool exponentSign = c == QLatin1Char('-') && index > start
                && (text[index - 1] == QLatin1Char('E') || text[index - 1] == QLatin1Char('e'));
            if (!IsDigit(c) && c != QLatin1Char('E') && c != QLatin1Char('e') && c != separators.Decimal
                && !exponentSign)
                break;
            allDigits = allDigits && IsDigit(c);
            ++index;
        }
        const QString number = text.mid(start, index - start);
        if (allDigits)
            return WholeConstant(number);
        QString real = number;
        // ReadDecimalReal knows just the dot, so with a comma as decimal separator 1,5 becomes
        // 1.5. The date reader gets the text as written.
        if (const qsizetype separator = real.indexOf(separators.Decimal); separator >= 0)
            real[separator] = QLatin1Char('.');
        // The readers throw for a text of the right form with an impossible value, such as 1E999
        // or 31.2.2008; the message then travels in an error token.
        try {
            if (const std::optional<double> value = ReadDecimalReal(real))
                return Constant(RealResult(*value));
            if (const std::optional<TDateTime> date = ReadDateConstant(number))
                return Constant(DateTimeResult(*date));
        } catch (const Exception &error) {
            return ErrorAt(error.Message());
        }
        return ErrorAt(CalculatorMessages::BadRealNumber());
    }

    ExpressionToken WholeConstant(const QString &digits)
    {
        qint64 value = 0;
        for (QChar c : digits) {
            value = value * 10 + (c.unicode() - '0');
            // Tested after every digit, so value cannot overflow 64 bits however long the text is.
            // 2147483647 passes, 2147483648 is refused at its last digit.
            if (value > 2147483647)
                return ErrorAt(CalculatorMessages::IntegerTooLarge());
        }
        return Constant(IntegerResult(qint32(value)));
    }

    ExpressionToken ReadIdentifier()
    {
        const qsizetype start = index;
        ++index;
        while (index < text.size() && ContinuesIdentifier(text[index]))
            ++index;
        const QString name = UpperLatin(text.mid(start, index - start));
        if (name.startsWith(QLatin1Char('[')))
            if (const QString message = QualifiedNameError(name); !message.isEmpty())
                return ErrorAt(message);
        if (const auto keyword = KeywordOperators().constFind(name); keyword != KeywordOperators().cend())
            return Operator(*keyword);
        if (name == QLatin1String("TRUE") || name == QLatin1String("FALSE"))
            return Constant(BooleanResult(name == QLatin1String("TRUE")));
        ExpressionToken token = Finish(TokenKind::Name);
        token.Text = name;
        return token;
    }

    // [qualifier].name: exactly one "]" among all characters but the last, and a "." after it.
    static QString QualifiedNameError(const QString &name)
    {
        // Leaving out the last character keeps bracket + 1 a valid index into name. In [T].F the
        // bracket is at 2 and name[3] is the dot; for [T] the head is [T, which has no closing
        // bracket and is refused.
        const QString head = name.left(name.size() - 1);
        const qsizetype count = head.count(QLatin1Char(']'));
        if (count == 0)
            return CalculatorMessages::ExpectedBracket();
        if (count > 1)
            return CalculatorMessages::UnexpectedBracket();
        const qsizetype bracket = head.indexOf(QLatin1Char(']'));
        if (name[bracket + 1] != QLatin1Char('.'))
            return CalculatorMessages::ExpectedDot();
        return QString();
    }

    const QString &text;
    ExpressionSeparators separators;
    qsizetype index = 0;
};

} // namespace

std::vector<ExpressionToken> ReadExpressionTokens(const QString &expression, ExpressionSeparators separators)
{
    ExpressionLexer lexer(expression, separators);
    std::vector<ExpressionToken> tokens;
    // Stopping at an error is necessary: after an invalid character or an unclosed quote index
    // stays put, and Next would give the same error again without end. The list has at least one
    // token, as an empty expression gives the end mark alone.
    do
        tokens.push_back(lexer.Next());
    while (tokens.back().Kind != TokenKind::End && tokens.back().Kind != TokenKind::Error);
    return tokens;
}
