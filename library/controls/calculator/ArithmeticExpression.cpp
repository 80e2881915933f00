/*
 * Computes an expression while reading it, without building a tree. Sum calls Product, Product
 * calls Factor, and Factor reads a number or goes back to Sum for parentheses, so the nesting of
 * the calls gives the precedence. The methods share one position that only moves forward, and
 * errors leave as EExpressionError.
 */
#include "library/controls/calculator/ArithmeticExpression.h"

#include <charconv>
#include <cmath>

namespace {

const QString MalformedMessage = QStringLiteral("Ошибка в выражении");
const QString DivisionByZeroMessage = QStringLiteral("Деление на ноль");

// Recursive descent over: sum = product {(+|-) product}; product = factor {(*|/) factor};
// factor = (+|-) factor | number | "(" sum ")".
class ArithmeticParser
{
public:
    explicit ArithmeticParser(const QString &text) : text(text) {}

    long double Parse()
    {
        const long double value = Sum();
        SkipBlanks();
        // Text left over after a full sum is an error, as in "2 3" or "2)".
        if (position < text.size())
            throw EExpressionError(MalformedMessage);
        return value;
    }

private:
    long double Sum()
    {
        // Adding up in a loop groups from the left: 10-4-3 gives 3, not 9.
        long double value = Product();
        while (true) {
            if (Take(QLatin1Char('+')))
                value += Product();
            else if (Take(QLatin1Char('-')))
                value -= Product();
            else
                return value;
        }
    }

    long double Product()
    {
        long double value = Factor();
        while (true) {
            if (Take(QLatin1Char('*')))
                value *= Factor();
            else if (Take(QLatin1Char('/'))) {
                const long double divisor = Factor();
                // Checked before dividing, because a floating-point division by zero would give an
                // infinity or NaN and not raise anything by itself.
                if (divisor == 0)
                    throw EExpressionError(DivisionByZeroMessage);
                value /= divisor;
            } else
                return value;
        }
    }

    long double Factor()
    {
        // The sign applies to the next factor only and may repeat: "2*-3" gives -6 and "--5" gives
        // 5.
        if (Take(QLatin1Char('-')))
            return -Factor();
        if (Take(QLatin1Char('+')))
            return Factor();
        if (Take(QLatin1Char('('))) {
            const long double value = Sum();
            if (!Take(QLatin1Char(')')))
                throw EExpressionError(MalformedMessage);
            return value;
        }
        return Number();
    }

    long double Number()
    {
        SkipBlanks();
        QByteArray digits;
        bool point = false;
        while (position < text.size()) {
            const QChar c = text[position];
            // isDigit also accepts digits of other scripts, which would not survive the cast to
            // char.
            if (c.isDigit() && c.unicode() < 128)
                digits += char(c.unicode());
            else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point) {
                // from_chars expects a point whatever the locale, so a comma is stored as one. A
                // second separator ends the number, and "1.2.3" then fails on the leftover ".3".
                digits += '.';
                point = true;
            } else
                break;
            ++position;
        }
        long double value = 0;
        const char *end = digits.constData() + digits.size();
        const auto [stop, error] = std::from_chars(digits.constData(), end, value);
        // An empty digit string means that no number stood where one was required, as in "2+" or
        // an empty expression. Numbers out of range are refused here too.
        if (digits.isEmpty() || digits == "." || error != std::errc() || stop != end)
            throw EExpressionError(MalformedMessage);
        return value;
    }

    bool Take(QChar c)
    {
        // Blanks stay skipped even when the character does not match; the next token would skip
        // them anyway.
        SkipBlanks();
        if (position >= text.size() || text[position] != c)
            return false;
        ++position;
        return true;
    }

    void SkipBlanks()
    {
        while (position < text.size() && text[position].isSpace())
            ++position;
    }

    // Only a reference is kept, so the string must outlive the parser.
    const QString &text;
    qsizetype position = 0;
};

} // namespace

long double EvaluateArithmetic(const QString &expression)
{
    const long double value = ArithmeticParser(expression).Parse();
    // Sums and products can overflow to infinity without an error, so the final value is checked
    // once here.
    if (!std::isfinite(value))
        throw EExpressionError(MalformedMessage);
    return value;
}
