#pragma once

#include "platform/base/Exception.h"

#include <QString>

// A failure of an evaluation attempt with the calculator's own message; the attempt turns it,
// like any platform error, into an error value at the current position.
ROAD_DECLARE_EXCEPTION(ECalculatorError, Exception);

// The calculator's messages.
namespace CalculatorMessages {
QString NoClosingQuote();          // "Закрывающая кавычка не найдена"
QString IntegerTooLarge();         // "Целая константа не должна превышать 2147483647"
QString BadRealNumber();           // "Ошибка в вещественном числе"
QString ExpectedBracket();         // "Ожидается символ "]""
QString UnexpectedBracket();       // "Неожиданный символ "]""
QString ExpectedDot();             // "Ожидается символ ".""
QString InvalidCharacter(QChar c); // "Недопустимый символ "%s""
QString IncompatibleTypes();
QString SignNeedsNumber();
QString InvalidStringOperation();
QString InvalidBooleanOperation();
QString InvalidRealOperation();
QString InvalidDateOperation();
QString DivisionByZero();
QString PowerNeedsNumbers();
QString NotApplicable();
QString NoClosingParenthesis();
QString ExpectedOpeningParenthesis();
QString UnknownFunction();
QString UnsupportedArgument();
QString ExpressionError();
QString TrailingCharacters();
QString IntegerOverflow();
QString StackOverflow();
QString OutOfMemory();
QString ExpectedAggregate();
QString UnsupportedAggregate(const QString &name);
QString NoAggregateClosingParenthesis();
QString ErrorWithPosition(const QString &message, int position);
QString NotCalculated();
QString InvalidDate();
} // namespace CalculatorMessages
