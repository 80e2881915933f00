#pragma once

#include "library/browsers/calculator/ExpResult.h"

#include <ostream>

// One expression and what it gives: the kind and the text of the value, or for an error its
// message and (when not 0) its position.
struct CalculatorCase
{
    const char *text;
    TExpResultKind kind;
    const char *expected;
    int position = 0;
};

inline std::ostream &operator<<(std::ostream &out, const CalculatorCase &c)
{
    return out << c.text;
}
