/*
 * Runs texts of built-in names through a calculator and compares the kind of the result and its
 * text, or the message of its error. A table drives most of the checks through ExpectCase, with
 * each row evaluated twice on one calculator. The remaining tests cover what a table row cannot
 * hold: the current time, a handler that is offered a failed function call, and a decimal
 * separator that differs from the point.
 */
#include "library/browsers/calculator/ExpressionCalculator.h"
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/tests/calculator/CalculatorCaseTable.h"
#include "platform/base/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The built-in constants and functions; X is a variable holding NaN.
const CalculatorCase FunctionCases[] = {
    {"PI", erReal, "3.14159265"},
    {"MAXINT", erInteger, "2147483647"},
    {"MAXREAL", erReal, "1.7E+308"},
    {"ABS(-3)", erInteger, "3"},
    {"ABS(-MAXINT-1)", erInteger, "-2147483648"},
    {"ABS(-2.5)", erReal, "2.5"},
    {"ABS('x')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"ABS(1;2)", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"SQR(65536)", erInteger, "0"},
    {"SQR(1.5)", erReal, "2.25"},
    {"SIGN(-7)", erInteger, "-1"},
    {"SIGN(0)", erInteger, "0"},
    {"SIGN(PI)", erInteger, "1"},
    {"TRUNC(-2.7)", erInteger, "-2"},
    {"CEIL(2.1)", erInteger, "3"},
    {"FLOOR(-2.1)", erInteger, "-3"},
    {"ROUND(2.5)", erInteger, "2"},
    {"ROUND(3.5)", erInteger, "4"},
    {"ROUND(-2.5)", erInteger, "-2"},
    {"ROUND(7)", erInteger, "7"},
    {"TRUNC(1E10)", erError, "Целочисленное переполнение"},
    {"CEIL(MAXREAL)", erError, "Целочисленное переполнение"},
    {"ROUND(X)", erError, "Недопустимая операция с плавающей точкой"},
    {"FIX(-2.25)", erReal, "-0.25"},
    {"FIX(3)", erReal, "0"},
    {"SQRT(4)", erReal, "2"},
    {"SQRT(-1)", erError, "Недопустимая операция с плавающей точкой"},
    {"ARCSIN(2)", erError, "Недопустимая операция с плавающей точкой"},
    {"LN(0)", erError, "Деление на ноль с плавающей точкой"},
    {"LOG10(0)", erError, "Деление на ноль с плавающей точкой"},
    {"LOG2(8)", erReal, "3"},
    {"LOG10(1000)", erReal, "3"},
    {"COS(0)+SIN(0)+TAN(0)+ARCTAN(0)+ARCCOS(1)", erReal, "1"},
    {"LENGTH('abc')", erInteger, "3"},
    {"TRIM('  a b  ')", erString, "a b"},
    {"TRIMLEFT('  a  ')", erString, "a  "},
    {"TRIMRIGHT('  a  ')", erString, "  a"},
    {"LEFT('abc',2)", erString, "ab"},
    {"LEFT('abc',5)", erString, "abc"},
    {"LEFT('abc',-1)", erString, ""},
    {"LEFT('abc';PI)", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"RIGHT('abc',5)", erString, "abc"},
    {"RIGHT('abc',2)", erString, "bc"},
    {"RIGHT('abc',0)", erString, ""},
    {"MIDDLE('abcdef',2,3)", erString, "bcd"},
    {"MIDDLE('abcdef',0,2)", erString, "ab"},
    {"MIDDLE('abcdef',5,9)", erString, "ef"},
    {"IF(0,'a','b')", erString, "b"},
    {"IF('','a','b')", erString, "b"},
    {"IF('x','a','b')", erString, "a"},
    {"IF(TRUE,1,2)", erInteger, "1"},
    {"IF(TODAY,1,2)", erInteger, "2"},
    {"IF(1;'a';1/0)", erError, "Деление на ноль"},
    {"STRING('ab',0)", erString, "ab"},
    {"STRING('ab',3)", erString, "ababab"},
    {"STRING('abcd';5000000)", erError, "Недостаточно памяти"},
    {"POS('b','abcb',3)", erInteger, "4"},
    {"POS('b','abcb')", erInteger, "2"},
    {"POS('x','abcb')", erInteger, "0"},
    {"POS('b','abcb',-5)", erInteger, "2"},
    {"POS('a','abcb',9)", erInteger, "0"},
    {"UPCASE('abв')", erString, "ABВ"},
    {"LOCASE('ABВ')", erString, "abв"},
    {"CHR(65)", erString, "A"},
    {"WORDCASE('иванов иван-петрович')", erString, "Иванов Иван-Петрович"},
    {"WORDCASE('a1b c')", erString, "A1b C"},
    {"STR(TRUE)", erString, "True"},
    {"STR(-12)", erString, "-12"},
    {"STR(PI)", erString, "3.14159265"},
    {"STR(PI,5)", erString, "3.141"},
    {"STR('a')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"VAL('12')", erInteger, "12"},
    {"VAL('-12')", erInteger, "-12"},
    {"VAL('1.5')", erReal, "1.5"},
    {"VAL('true')", erBoolean, "True"},
    {"VAL('1.2.2008') = 1.2.2008", erBoolean, "True"},
    {"VAL('x')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"VAL('NAN')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"VAL('INF')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"VAL('$10')", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"VAL('31.2.2008')", erError, "Недопустимый аргумент кодирования даты"},
    {"VAL(7)", erInteger, "7"},
    {"ISNULL('')", erBoolean, "True"},
    {"ISNULL(0)", erBoolean, "False"},
    {"MIN('b','a')", erString, "a"},
    {"MIN(2,PI/2)", erReal, "1.57079632"},
    {"MIN(3,1E0)", erInteger, "1"},
    {"MAX(1E0,2E0)", erInteger, "2"},
    {"MAX(1.2.2008,2.2.2008) = 2.2.2008", erBoolean, "True"},
    {"MIN(TRUE)", erError, "Неподдерживаемый тип аргумента"},
    {"MIN(1;TRUE)", erError, "Неподдерживаемый тип аргумента"},
    {"MIN(1;'a')", erError, "Несовместимые типы"},
    {"MIN(1,'a')", erError, "Закрывающая скобка не найдена"},
    {"MAX(X;1)", erError, "Недопустимая операция с плавающей точкой"},
};

// Holds no state of its own: it only carries a row of the table to the test body, which builds a
// new calculator for it, so rows cannot affect one another.
class FunctionCase : public testing::TestWithParam<CalculatorCase>
{
};

// Compares the result as text, so a row pins digits rather than a double. Rows worth knowing
// before a change: ROUND takes halves to the even number (2.5 gives 2, 3.5 gives 4), SQR(65536) is
// 2^32 and wraps to 0 in 32 bits, FIX(-2.25) gives the fraction -0.25, and IF(1;'a';1/0) fails
// because the branch not chosen is evaluated too.
void ExpectCase(TCalculator &calculator, const CalculatorCase &c)
{
    // The table holds Cyrillic letters in narrow literals, which are read as UTF-8 here and
    // compared as UTF-8 below.
    calculator.SetExpression(QString::fromUtf8(c.text));
    calculator.Calculate();
    const TExpResult &result = calculator.LastResult;
    // A wrong kind leaves this helper at once, since the texts of two different kinds say nothing
    // when compared. It does not leave the calling test, so the second evaluation still runs.
    ASSERT_EQ(result.Kind, c.kind) << c.text << ": " << ExpResultText(result).toStdString();
    // An error is known by its message; its position is not compared here.
    if (c.kind == erError)
        EXPECT_EQ(result.ErrorText.toStdString(), c.expected) << c.text;
    else
        EXPECT_EQ(ExpResultText(result).toStdString(), c.expected) << c.text;
}

// The same text is set and evaluated twice on one calculator because a repeated expression may run
// compiled, and it has to give the same value or error as the first reading.
TEST_P(FunctionCase, GivesItsValueFreshAndRepeated)
{
    TCalculator calculator;
    calculator.OnGetVariableValue = [](QObject *, const QString &name, TExpResult &result) {
        // Names other than X leave the result as it came in, so a misspelt name in a row still
        // ends as an error. The NaN takes ROUND(X) and MAX(X;1) to the invalid operation message.
        if (name == QLatin1String("X"))
            result = RealResult(std::numeric_limits<double>::quiet_NaN());
    };
    ExpectCase(calculator, GetParam());
    ExpectCase(calculator, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Calculator, FunctionCase, testing::ValuesIn(FunctionCases));

TEST(BuiltinNames, TodayIsTheCurrentDateTime)
{
    TCalculator calculator;
    calculator.SetExpression(QStringLiteral("TODAY"));
    calculator.Calculate();
    ASSERT_EQ(calculator.LastResult.Kind, erDateTime);
    // The value moves with the clock, so it gets a lower bound instead of an exact match.
    // DateValue counts days, and a machine whose clock is set far back fails here.
    EXPECT_GT(calculator.LastResult.DateValue, 46000);
}

TEST(BuiltinNames, AHandlerAnswersWhatNoBuiltInTakes)
{
    TCalculator calculator;
    calculator.OnGetFunctionValue = [](QObject *, const QString &name, const TArgumentDynArray &arguments,
                                       TExpResult &result) {
        // The handler gets a result that is already an error and may replace it. ABS takes no
        // string, so ABS('x') comes here with its evaluated argument, and the text "x" becomes the
        // value of the whole expression.
        EXPECT_EQ(result.Kind, erError);
        if (name == QLatin1String("ABS") && arguments[0].Kind == erString)
            result = StringResult(arguments[0].StrValue);
    };
    calculator.SetExpression(QStringLiteral("ABS('x')"));
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.StrValue, QStringLiteral("x"));
    // The handler does not answer for VAL and leaves the result alone, so the error stays.
    calculator.SetExpression(QStringLiteral("VAL('x')"));
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.Kind, erError);
}

TEST(BuiltinNames, RealTextsTakeAPointWhateverTheSeparator)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    // The comma is in force until this object goes at the end of the test, so both evaluations
    // below run under it.
    FormatSettingsScope scope(settings);
    TCalculator calculator;
    calculator.SetExpression(QStringLiteral("STR(2.5)"));
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.StrValue, QStringLiteral("2.5"));
    calculator.SetExpression(QStringLiteral("2.5"));
    calculator.Calculate();
    // GetResultText is a second way from a real to its text, apart from STR, and has to write the
    // point as well.
    QString text;
    calculator.GetResultText(text);
    EXPECT_EQ(text, QStringLiteral("2.5"));
    // The comma is still the current separator, so the points above were not gained by an
    // evaluation that left the settings changed.
    EXPECT_EQ(CurrentFormatSettings().DecimalSeparator, QLatin1Char(','));
}

} // namespace
