#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/ExpressionTokens.h"

#include <vector>

// Where an evaluation gets the values of names: both calls receive Result with Kind erError
// and leave it so when they do not know the name or the call.
class ExpressionNames
{
public:
    virtual ~ExpressionNames() = default;
    virtual void VariableValue(const QString &name, TExpResult &result) = 0;
    virtual void FunctionValue(const QString &name, const TArgumentDynArray &arguments, TExpResult &result) = 0;
};

// Nesting deeper than this fails with "Переполнение стека".
constexpr int MaxExpressionNesting = 1000;

// One evaluation attempt over the tokens of an expression: computes while it parses and never
// raises. The first failure ends the attempt with an error value carrying the message and the
// reading position after the token being looked at. With EmptyAsTrue an expression without
// tokens is True.
TExpResult EvaluateExpressionTokens(const std::vector<ExpressionToken> &tokens, ExpressionNames &names,
                                    bool emptyAsTrue);

// The syntax-only reading: True when there is at least one token and none is an error.
bool TokensReadCleanly(const std::vector<ExpressionToken> &tokens);
