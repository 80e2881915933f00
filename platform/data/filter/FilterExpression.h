#pragma once

#include <QString>
#include <functional>
#include <memory>

class TField;

// A dataset filter: field names (also in brackets), quoted texts, numbers, NULL, the
// comparisons = <> < > <= >=, IS [NOT] NULL, AND, OR, NOT and parentheses. A text ending in
// "*" compared by = or <> is a prefix unless foNoPartialCompare is set; foCaseInsensitive
// compares texts ignoring case. A text compared with a date field is read in the people's
// date format. The expression is evaluated on the fields' current values and never becomes
// SQL. Anything else is refused with EDatabaseError naming the 1-based position.
class TFilterExpression
{
public:
    using FieldFinder = std::function<TField *(const QString &name)>;

    TFilterExpression(const QString &text, const FieldFinder &findField, int filterOptions);
    ~TFilterExpression();

    bool Matches() const;

    struct Node;

private:
    std::unique_ptr<Node> root;
};
