#pragma once

#include <QString>

enum class AggregateFunction { Sum, Min, Max, Avg };

// The aggregate form of a dataset calculator's expression: "#", the function name, "(", the
// inner expression, the last ")" and an optional format part, as in #SUM(LENGTH)%.2f км.
struct AggregateExpression
{
    AggregateFunction Function = AggregateFunction::Sum;
    QString Inner;
    QString Format; // at most MaxAggregateFormatLength characters, may be empty
    QString Error;  // the message when the text is no aggregate form
};

constexpr int MaxAggregateFormatLength = 1024;

// Reads Text, trimmed and starting with "#".
AggregateExpression ReadAggregateExpression(const QString &text);

// The text with characters of codes 0 to 32 removed at both ends, or at the end only.
QString TrimBlanks(const QString &text);
QString TrimTrailingBlanks(const QString &text);
