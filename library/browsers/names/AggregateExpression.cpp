/*
 * Splits the text of an aggregate by position alone, leaving the inner expression unparsed and
 * unchecked. The first failure ends the reading and is returned as a message in Error, so callers
 * must test that before using the other members.
 */
#include "library/browsers/names/AggregateExpression.h"

#include "library/browsers/calculator/CalculatorMessages.h"

namespace {

bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

QString TrimTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString TrimBlanks(const QString &text)
{
    const QString trailing = TrimTrailingBlanks(text);
    qsizetype begin = 0;
    while (begin < trailing.size() && IsBlank(trailing[begin]))
        ++begin;
    return trailing.mid(begin);
}

AggregateExpression ReadAggregateExpression(const QString &text)
{
    AggregateExpression aggregate;
    // Drops the first character without looking at it; the caller has already found "#" there.
    const QString body = text.mid(1);
    const qsizetype open = body.indexOf(QLatin1Char('('));
    if (open < 0) {
        aggregate.Error = CalculatorMessages::ExpectedAggregate();
        return aggregate;
    }
    // Case is ignored but blanks count: "#sum(A)" is a sum, while "#SUM (A)" yields the name "SUM
    // " and is unsupported.
    const QString name = body.left(open).toUpper();
    if (name == QLatin1String("SUM"))
        aggregate.Function = AggregateFunction::Sum;
    else if (name == QLatin1String("MIN"))
        aggregate.Function = AggregateFunction::Min;
    else if (name == QLatin1String("MAX"))
        aggregate.Function = AggregateFunction::Max;
    else if (name == QLatin1String("AVG"))
        aggregate.Function = AggregateFunction::Avg;
    else {
        aggregate.Error = CalculatorMessages::UnsupportedAggregate(name);
        return aggregate;
    }
    const QString rest = body.mid(open + 1);
    // Searching from the end lets the inner expression hold parentheses: #SUM(ABS(A))%.2f gives
    // Inner "ABS(A)" and Format "%.2f".
    const qsizetype close = rest.lastIndexOf(QLatin1Char(')'));
    if (close < 0) {
        aggregate.Error = CalculatorMessages::NoAggregateClosingParenthesis();
        return aggregate;
    }
    aggregate.Inner = rest.left(close);
    aggregate.Format = rest.mid(close + 1, MaxAggregateFormatLength);
    return aggregate;
}
