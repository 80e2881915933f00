/*
 * Checks the expression calculator against a table of expressions with the value or error that is
 * expected. ExpectCase evaluates one entry and compares kind, text and, for errors, position; it
 * runs on a new calculator per entry and also on one calculator for the whole table, so that state
 * left by one expression would show in the next. Variables come from a hook that the calculator
 * calls by name. The remaining tests cover what the table cannot hold: nesting depth, switches,
 * separators, the order of the hook calls and the result texts.
 */
#include "library/browsers/calculator/ExpressionCalculator.h"
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/tests/calculator/CalculatorCaseTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The language: operators, precedence, constants, the retry rule and the failures. X is a
// variable holding NaN, A and B hold 1 and 2, N is of kind erNone and G an aggregate text.
const CalculatorCase LanguageCases[] = {
    {"2+3*4", erInteger, "14"},
    {"(2+3)*4", erInteger, "20"},
    {"7/2", erReal, "3.5"},
    {"7 DIV 2", erInteger, "3"},
    {"-7 MOD 2", erInteger, "-1"},
    {"-7 DIV 2", erInteger, "-3"},
    {"2^3^2", erInteger, "64"},
    {"8-2-1", erInteger, "5"},
    {"-2^2", erInteger, "-4"},
    {"-2*3", erInteger, "-6"},
    {"2^0.5", erReal, "1.41421356"},
    {"2^31", erReal, "2147483648"},
    {"2^30", erInteger, "1073741824"},
    {"2^(-1)", erInteger, "0"},
    {"2^-1", erError, "Ошибка в выражении"},
    {"2*-3", erError, "Ошибка в выражении"},
    {"2+-3", erError, "Ошибка в выражении"},
    {"NOT 2^3", erInteger, "-27"},
    {"NOT 0", erInteger, "-1"},
    {"NOT NOT TRUE", erError, "Ошибка в выражении"},
    {"TRUE AND NOT FALSE", erBoolean, "True"},
    {"1 < 2 = TRUE", erBoolean, "True"},
    {"2147483647+1", erInteger, "-2147483648"},
    {"2147483648", erError, "Целая константа не должна превышать 2147483647"},
    {"99999999999", erError, "Целая константа не должна превышать 2147483647"},
    {"1.5*0", erReal, "0"},
    {"1/0", erError, "Деление на ноль", 4},
    {"1 DIV 0", erError, "Деление на ноль"},
    {"1 MOD 0", erError, "Деление на ноль"},
    {"0/0", erError, "Деление на ноль"},
    {"PI/0", erError, "Деление на ноль"},
    {"(1/0)", erError, "Деление на ноль"},
    {"2*(1+'a')", erError, "Несовместимые типы"},
    {"'ab'+'cd'", erString, "abcd"},
    {"'a'<'B'", erBoolean, "False"},
    {"'a'-'b'", erError, "Недопустимая операция над строками"},
    {"'a'+1", erError, "Несовместимые типы"},
    {"TRUE+TRUE", erError, "Недопустимая операция над логическими операндами"},
    {"TRUE*1", erError, "Недопустимая операция над логическими операндами"},
    {"TRUE AND 1", erError, "Несовместимые типы"},
    {"TRUE OR FALSE XOR TRUE", erBoolean, "False"},
    {"6 OR 1 XOR 2", erInteger, "5"},
    {"PI OR 1", erError, "Недопустимая операция над вещественными числами"},
    {"MAXREAL AND 1", erError, "Недопустимая операция над вещественными числами"},
    {"PI DIV 'a'", erError, "Недопустимая операция над вещественными числами"},
    {"1 DIV PI", erError, "Недопустимая операция над вещественными числами"},
    {"1 * 'a'", erError, "Несовместимые типы"},
    {"'a' * 1", erError, "Несовместимые типы"},
    {"-'a'", erError, "Унарные плюс/минус допустимы только для целых и вещественных операндов"},
    {"+3", erInteger, "3"},
    {"NOT PI", erError, "Неприменимая операция"},
    {"'a'^2", erError, "Возведение в степень определено только для чисел"},
    {"1 = 'a'", erError, "Несовместимые типы"},
    {"1 = 1.0", erBoolean, "True"},
    {"TRUE > FALSE", erBoolean, "True"},
    {"1.2.2008 < 2.2.2008", erBoolean, "True"},
    {"1.2.2008+1", erError, "Недопустимый символ \".\"", 2},
    {"31.2.2008", erError, "Недопустимый символ \".\"", 3},
    {"TODAY+1", erError, "Недопустимая операция над датами"},
    {"TODAY*1", erError, "Недопустимая операция над датами"},
    {"1,5*2", erReal, "3"},
    {"MAX(1,5;2)", erInteger, "2"},
    {"MAX(1;2)", erInteger, "2"},
    {"IF(1;'a';1/0)", erError, "Деление на ноль"},
    {"IF(1,'a',1/0)", erError, "Закрывающая скобка не найдена"},
    {"MIN(1,'a')", erError, "Закрывающая скобка не найдена"},
    {"a b", erError, "Недопустимые знаки после конца выражения", 4},
    {"A LIKE 'y'", erError, "Недопустимые знаки после конца выражения"},
    {"1 2", erError, "Недопустимые знаки после конца выражения"},
    {"PI(2)", erError, "Недопустимые знаки после конца выражения"},
    {"1 $", erError, "Недопустимый символ \"$\"", 3},
    {"", erError, "Ошибка в выражении", 1},
    {"   ", erError, "Ошибка в выражении", 4},
    {"1+", erError, "Ошибка в выражении"},
    {"'abc", erError, "Закрывающая кавычка не найдена", 1},
    {"\"abc", erError, "Закрывающая кавычка не найдена", 1},
    {"1E+5", erError, "Ошибка в вещественном числе"},
    {"1E-2", erReal, "0.01"},
    {".5", erReal, "0.5"},
    {"1E400", erError, "Переполнение с плавающей точкой"},
    {"1E-400", erReal, "0"},
    {"FOO", erError, "Ожидалась открывающая скобка", 4},
    {"FOO(1)", erError, "Неизвестный идентификатор или недопустимый тип аргумента при вызове функции"},
    {"ABS()", erError, "Ошибка в выражении"},
    {"ABS(1", erError, "Закрывающая скобка не найдена"},
    {"ABS(-3)", erInteger, "3"},
    {"\"abs\"(-3)", erInteger, "3"},
    {"\"\"", erError, "", 3},
    {"[Q].R", erError, "Ожидалась открывающая скобка"},
    {"[A]", erError, "Ожидается символ \"]\""},
    {"[A]]", erError, "Ожидается символ \".\""},
    {"[A]].B", erError, "Неожиданный символ \"]\""},
    {"\"AND\"", erError, "Ожидалась открывающая скобка"},
    {"\"TRUE\"", erError, "Ожидалась открывающая скобка"},
    {"MAXINT*MAXINT", erInteger, "1"},
    {"-MAXINT-2", erInteger, "2147483647"},
    {"1 SHL 33", erInteger, "2"},
    {"(-1) SHR 28", erInteger, "15"},
    {"(-MAXINT-1) DIV (-1)", erError, "Целочисленное переполнение"},
    {"(-MAXINT-1) MOD (-1)", erError, "Целочисленное переполнение"},
    {"MAXREAL*10", erError, "Переполнение с плавающей точкой"},
    {"(-8)^(1/3)", erError, "Недопустимая операция с плавающей точкой"},
    {"0^(-1)", erError, "Деление на ноль с плавающей точкой"},
    {"X+1", erReal, "NAN"},
    {"X>0", erError, "Недопустимая операция с плавающей точкой"},
    {"A+B*2", erInteger, "5"},
    {"2 >> 1", erError, "Ошибка в выражении"},
    {"1 <> 2", erBoolean, "True"},
    {"1 >= 1", erBoolean, "True"},
    {"1 <= 0", erBoolean, "False"},
    {"1 # 2", erError, "Недопустимый символ \"#\""},
    {"улица", erError, "Ожидалась открывающая скобка"},
    {"1.2.08 = 1.2.1908", erBoolean, "True"},
    {"[A].B + 1", erInteger, "8"},
    {"A.B", erInteger, "9"},
    {"N * 'x' + TRUE", erNone, "Выражение не вычислено"},
    {"N + 'x' * 2", erError, "Несовместимые типы"},
    {"N = 1", erNone, "Выражение не вычислено"},
    {"G ^ 'x'", erAggregate, "6 шт"},
    {"1 + G", erError, "Несовместимые типы"},
    {"-N", erError, "Унарные плюс/минус допустимы только для целых и вещественных операндов"},
    {"ISNULL(N)", erBoolean, "True"},
};

// Supplies the table's variables through the hook, so an expression can meet kinds that no
// constant produces, such as erNone, an aggregate or NaN.
class CalculatorWithVariables : public TCalculator
{
public:
    CalculatorWithVariables()
    {
        // Names that match no branch leave result untouched, and the calculator then treats them
        // as unknown or as functions. "[A].B" and "A.B" are separate names with the values 7 and
        // 9, so "[A].B + 1" giving 8 shows that the brackets reach the hook. With A = 1 and B = 2,
        // "A+B*2" gives 5.
        OnGetVariableValue = [](QObject *, const QString &name, TExpResult &result) {
            if (name == QLatin1String("X"))
                result = RealResult(std::numeric_limits<double>::quiet_NaN());
            else if (name == QLatin1String("A"))
                result = IntegerResult(1);
            else if (name == QLatin1String("B"))
                result = IntegerResult(2);
            else if (name == QLatin1String("[A].B"))
                result = IntegerResult(7);
            else if (name == QLatin1String("A.B"))
                result = IntegerResult(9);
            else if (name == QLatin1String("N"))
                result.Kind = erNone;
            else if (name == QLatin1String("G")) {
                // An aggregate carries its finished text in StrValue. "G ^ 'x'" hands that text
                // through as it is, while "1 + G" fails as a type mismatch.
                result.Kind = erAggregate;
                result.StrValue = QStringLiteral("6 шт");
            }
        };
    }
};

// Evaluates one table entry and compares it. The calculator is passed in so that the caller
// decides whether it is new or already used.
void ExpectCase(TCalculator &calculator, const CalculatorCase &c)
{
    // Table texts are UTF-8 and partly Cyrillic, so they need this conversion.
    calculator.SetExpression(QString::fromUtf8(c.text));
    calculator.Calculate();
    const TExpResult &result = calculator.LastResult;
    // The kind comes first because the texts below mean nothing if it differs. A failure leaves
    // this function alone, so a caller looping over the table goes on with the next entry.
    ASSERT_EQ(result.Kind, c.kind) << c.text << ": " << ExpResultText(result).toStdString();
    if (c.kind == erError) {
        EXPECT_EQ(result.ErrorText.toStdString(), c.expected) << c.text;
        // Position 0 in an entry means that it is not checked: "1/0" asks for 4, "1 DIV 0" leaves
        // it open.
        EXPECT_TRUE(c.position == 0 || result.ErrorPos == c.position) << c.text << ": " << result.ErrorPos;
    } else {
        // Comparing texts also covers what numbers cannot: NaN is not equal to itself but its text
        // "NAN" is, and 2^0.5 can be given as the rounded 1.41421356.
        EXPECT_EQ(ExpResultText(result).toStdString(), c.expected) << c.text;
    }
}

class LanguageCase : public testing::TestWithParam<CalculatorCase>
{
};

// The second run sets the same text again on the calculator that has just evaluated it, or failed
// on it, and must end in the same result.
TEST_P(LanguageCase, GivesItsValueFreshAndRepeated)
{
    CalculatorWithVariables calculator;
    ExpectCase(calculator, GetParam());
    ExpectCase(calculator, GetParam());
}

// Makes a separate test of each entry, so a failure names its own expression, printed through the
// operator<< of CalculatorCase.
INSTANTIATE_TEST_SUITE_P(Calculator, LanguageCase, testing::ValuesIn(LanguageCases));

// Here separators, errors and results of one entry could leak into the next. The second round also
// runs the first entry directly after the last, an order the first round does not have.
TEST(Calculator, OneObjectGivesEveryCaseInTurn)
{
    CalculatorWithVariables calculator;
    for (int round = 0; round < 2; ++round)
        for (const CalculatorCase &c : LanguageCases)
            ExpectCase(calculator, c);
}

TEST(Calculator, DeepNestingFailsWithStackOverflow)
{
    TCalculator calculator;
    // Deep enough to exhaust the stack of a parser that recurses without a limit. The calculator
    // has to stop by itself and report an error, while 999 levels below must still work; the exact
    // limit between the two is not fixed here.
    const QString deep = QString(100000, QLatin1Char('(')) + QLatin1Char('1') + QString(100000, QLatin1Char(')'));
    TExpResult result;
    calculator.Evaluate(deep, result);
    EXPECT_EQ(result.Kind, erError);
    EXPECT_EQ(result.ErrorText, QStringLiteral("Переполнение стека"));
    const QString allowed = QString(999, QLatin1Char('(')) + QLatin1Char('1') + QString(999, QLatin1Char(')'));
    // Uses the same result object, so the error left in it has to be overwritten.
    calculator.Evaluate(allowed, result);
    EXPECT_EQ(result.Kind, erInteger);
}

// Two blanks give True with the switch on. Without it the table expects an error for a blank
// expression.
TEST(Calculator, EmptyAsTrueMakesABlankExpressionTrue)
{
    TCalculator calculator;
    calculator.SetEmptyAsTrue(true);
    TExpResult result;
    calculator.Evaluate(QStringLiteral("  "), result);
    EXPECT_EQ(result.Kind, erBoolean);
    EXPECT_TRUE(result.BoolValue);
}

// With the second argument true, EvaluateEx just reads the tokens and answers with a boolean.
// "1/0" and the unfinished "FOO + (" pass, as their tokens are readable; an empty text, an open
// quote or an unknown sign does not.
TEST(Calculator, SyntaxOnlyReadsTokensWithoutComputing)
{
    TCalculator calculator;
    int lookups = 0;
    calculator.OnGetVariableValue = [&](QObject *, const QString &, TExpResult &) { ++lookups; };
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {{"1/0", true}, {"FOO + (", true}, {"", false}, {"'abc", false}, {"1 $", false}};
    for (const auto &c : cases) {
        TExpResult result;
        calculator.EvaluateEx(QString::fromUtf8(c.text), true, result);
        // Unreadable text gives False and not an error, so the kind is the same for both outcomes.
        EXPECT_EQ(result.Kind, erBoolean) << c.text;
        EXPECT_EQ(result.BoolValue, c.valid) << c.text;
    }
    // FOO is a name, yet the variable hook must not be asked, since nothing is computed.
    EXPECT_EQ(lookups, 0);
}

// A comma that does not work as a list separator is tried as the decimal one: "1,5" is then a
// number, and the list separator becomes a semicolon. Both stay readable after the evaluation, so
// a caller can learn how the text was understood.
TEST(Calculator, SeparatorsKeepThoseOfTheLastAttempt)
{
    TCalculator calculator;
    TExpResult result;
    calculator.Evaluate(QStringLiteral("1.5"), result);
    EXPECT_EQ(calculator.DecimalSeparator(), QLatin1Char('.'));
    calculator.Evaluate(QStringLiteral("1,5"), result);
    EXPECT_EQ(calculator.DecimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(calculator.ListSeparator(), QLatin1Char(';'));
}

TEST(Calculator, RepeatedEvaluationAsksTheHooksAfresh)
{
    TCalculator calculator;
    int value = 1;
    QStringList asked;
    calculator.OnGetVariableValue = [&](QObject *, const QString &name, TExpResult &result) {
        // Records each request, answered or not. W gets no answer here, which sends the calculator
        // on to the function hook.
        asked << name;
        if (name == QLatin1String("V"))
            result = IntegerResult(value);
    };
    calculator.OnGetFunctionValue = [&](QObject *, const QString &name, const TArgumentDynArray &arguments,
                                        TExpResult &result) {
        // The argument arrives already evaluated, so w(2) gives 2 * 10 = 20.
        if (name == QLatin1String("W"))
            result = IntegerResult(arguments[0].IntValue * 10);
    };
    calculator.SetExpression(QStringLiteral("v + w(2)"));
    calculator.Calculate();
    // 1 + 20 = 21; once value is 5, the same expression gives 25, so no hook answer may be kept
    // between calculations.
    EXPECT_EQ(calculator.LastResult.IntValue, 21);
    value = 5;
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.IntValue, 25);
    // The names come in upper case though written in lower case, and the function name W is
    // offered to the variable hook first, in both runs.
    EXPECT_EQ(asked, QStringList({"V", "W", "V", "W"}));
}

TEST(Calculator, ResultTextsOfEveryKind)
{
    TCalculator calculator;
    QString text;
    // Nothing has been evaluated yet, so LastResult is still in its initial state and gives the
    // "not computed" text.
    calculator.GetResultText(text);
    EXPECT_EQ(text, QStringLiteral("Выражение не вычислено"));
    // LastResult is written directly, as the text depends on nothing else. An error with a
    // position gets it appended in brackets.
    calculator.LastResult = ErrorResult(QStringLiteral("Ошибка в выражении"), 3);
    calculator.GetResultText(text);
    EXPECT_EQ(text, QStringLiteral("Ошибка в выражении (позиция 3)"));
    calculator.LastResult = RealResult(3.14159265358979);
    calculator.GetResultText(text);
    // Reals are shown with nine significant digits, so the rest of the value is cut from the text.
    EXPECT_EQ(text, QStringLiteral("3.14159265"));
}

} // namespace
