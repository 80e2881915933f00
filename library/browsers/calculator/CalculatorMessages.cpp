/*
 * Supplies the Russian texts of the calculator's errors, each built by a function that keeps no
 * state. Most are fixed; those with markers fill in a character, a name, or a message with its
 * position. Evaluation code throws them in ECalculatorError or puts them straight into an error
 * result. The literals hold Cyrillic text, so the file's encoding must be the one the compiler
 * expects.
 */
#include "library/browsers/calculator/CalculatorMessages.h"

namespace CalculatorMessages {

QString NoClosingQuote() { return QStringLiteral("Закрывающая кавычка не найдена"); }
// The limit is 2^31 - 1, the largest signed 32-bit integer; it is plain text here, so it does not
// follow a change of the integer type.
QString IntegerTooLarge() { return QStringLiteral("Целая константа не должна превышать 2147483647"); }
QString BadRealNumber() { return QStringLiteral("Ошибка в вещественном числе"); }
QString ExpectedBracket() { return QStringLiteral("Ожидается символ \"]\""); }
QString UnexpectedBracket() { return QStringLiteral("Неожиданный символ \"]\""); }
QString ExpectedDot() { return QStringLiteral("Ожидается символ \".\""); }
QString InvalidCharacter(QChar c) { return QStringLiteral("Недопустимый символ \"%1\"").arg(c); }
QString IncompatibleTypes() { return QStringLiteral("Несовместимые типы"); }
QString SignNeedsNumber()
{
    return QStringLiteral("Унарные плюс/минус допустимы только для целых и вещественных операндов");
}
QString InvalidStringOperation() { return QStringLiteral("Недопустимая операция над строками"); }
QString InvalidBooleanOperation() { return QStringLiteral("Недопустимая операция над логическими операндами"); }
QString InvalidRealOperation() { return QStringLiteral("Недопустимая операция над вещественными числами"); }
QString InvalidDateOperation() { return QStringLiteral("Недопустимая операция над датами"); }
QString DivisionByZero() { return QStringLiteral("Деление на ноль"); }
QString PowerNeedsNumbers() { return QStringLiteral("Возведение в степень определено только для чисел"); }
QString NotApplicable() { return QStringLiteral("Неприменимая операция"); }
QString NoClosingParenthesis() { return QStringLiteral("Закрывающая скобка не найдена"); }
// CompiledEvaluation also raises this when reading a variable leaves the result at erError.
QString ExpectedOpeningParenthesis() { return QStringLiteral("Ожидалась открывающая скобка"); }
QString UnknownFunction()
{
    return QStringLiteral("Неизвестный идентификатор или недопустимый тип аргумента при вызове функции");
}
QString UnsupportedArgument() { return QStringLiteral("Неподдерживаемый тип аргумента"); }
QString ExpressionError() { return QStringLiteral("Ошибка в выражении"); }
QString TrailingCharacters() { return QStringLiteral("Недопустимые знаки после конца выражения"); }
// RoundedToInteger raises this for a finite value outside 32 bits; WrapAdd and its fellows wrap
// around instead.
QString IntegerOverflow() { return QStringLiteral("Целочисленное переполнение"); }
QString StackOverflow() { return QStringLiteral("Переполнение стека"); }
QString OutOfMemory() { return QStringLiteral("Недостаточно памяти"); }
QString ExpectedAggregate() { return QStringLiteral("Ожидалось выражение агрегации атрибута"); }
QString UnsupportedAggregate(const QString &name)
{
    return QStringLiteral("Функция агрегации \"%1\"не поддерживается").arg(name);
}
QString NoAggregateClosingParenthesis() { return QStringLiteral("Не хватает закрывающей скобки"); }
QString ErrorWithPosition(const QString &message, int position)
{
    // Both markers are filled in one call, so a %1 or %2 inside the message stays as it is, where
    // chained arg calls would replace it. Message "X" at position 5 gives "X (позиция 5)".
    return QStringLiteral("%1 (позиция %2)").arg(message, QString::number(position));
}
QString NotCalculated() { return QStringLiteral("Выражение не вычислено"); }
QString InvalidDate() { return QStringLiteral("Недопустимый аргумент кодирования даты"); }

} // namespace CalculatorMessages
