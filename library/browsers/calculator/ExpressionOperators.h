#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"

// The operators of the calculator's language by the kinds of their operands. The left
// operand's kind decides; a failure raises ECalculatorError with the operator's message, or a
// platform math error. A left operand of kind erNone or erAggregate passes every binary
// operator unchanged.

// = <> < > <= >=: a Boolean.
TExpResult CompareValues(TokenOperator op, const TExpResult &left, const TExpResult &right);
// + - OR XOR
TExpResult AddValues(TokenOperator op, const TExpResult &left, const TExpResult &right);
// * / AND DIV MOD SHL SHR
TExpResult MultiplyValues(TokenOperator op, const TExpResult &left, const TExpResult &right);
// ^
TExpResult RaiseValue(const TExpResult &base, const TExpResult &exponent);
// The leading sign of a term: + or -.
TExpResult SignValue(TokenOperator sign, const TExpResult &value);
// NOT
TExpResult NotValue(const TExpResult &value);

// Whether a comparison holds for an order (-1, 0, 1) of its operands.
bool ComparisonHolds(TokenOperator op, int order);

bool IsComparisonOperator(TokenOperator op);
bool IsAdditiveOperator(TokenOperator op);
bool IsMultiplicativeOperator(TokenOperator op);
