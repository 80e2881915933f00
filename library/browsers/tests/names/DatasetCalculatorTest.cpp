/*
 * Evaluates expressions over small in-memory tables, where a text such as #SUM(X) totals the
 * records of an open dataset and other texts read the fields of the current record. The fixture
 * attaches one three-record table to a calculator, and its Calculate sets a text and hands back
 * the result. Separate tests cover how field classes and nulls become results, a field that
 * throws, and a dataset destroyed while attached.
 */
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/names/AggregateProgress.h"
#include "library/browsers/names/DatasetCalculator.h"
#include "library/browsers/tests/names/MemoryDataset.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Column = MemoryDataset::Column;

// S is chosen to fail in two ways: "1,5" is a number only where the comma is the separator, and
// "x" never is.
std::unique_ptr<MemoryDataset> NumbersTable()
{
    return std::make_unique<MemoryDataset>(std::vector<Column>{
        {"X", CalculatorFieldClass::Integer, {1, 2, 3}},
        {"B", CalculatorFieldClass::Boolean, {true, false, true}},
        {"S", CalculatorFieldClass::String, {"1,5", "2", "x"}},
    });
}

struct DatasetCalculatorTest : testing::Test
{
    // Declared before the calculator and so destroyed after it.
    std::unique_ptr<MemoryDataset> table = NumbersTable();
    TDatasetCalculator calculator;

    DatasetCalculatorTest() { calculator.SetDataset(table.get()); }

    TExpResult Calculate(const QString &expression)
    {
        calculator.SetExpression(expression);
        calculator.Calculate();
        // Handed back by value, so a later evaluation does not change a result a test still holds.
        return calculator.LastResult;
    }
};

TEST_F(DatasetCalculatorTest, AggregatesGiveTheirTexts)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    // Totals are written with the separator of these settings, hence "0,5" for #AVG(X/4), which is
    // (0.25 + 0.5 + 0.75) / 3.
    FormatSettingsScope scope(settings);
    const struct
    {
        // What follows the closing bracket is a format for the total: %.2f gives two decimals, %d
        // takes the total of 6 as well, and %% yields a single percent sign.
        const char *expression;
        const char *text;
    } cases[] = {
        {"#SUM(X*2)", "12"},
        {"  #sum(x)  ", "6"},
        {"#AVG(X)", "2"},
        {"#MIN(X)", "1"},
        {"#MAX(X)", "3"},
        {"#MIN(-X)", "-3"},
        {"#AVG(X/4)", "0,5"},
        {"#SUM(X)%.2f км", "6,00 км"},
        {"#SUM(X)%s шт", "6 шт"},
        {"#SUM(X)%d", "6"},
        {"#SUM(X)%g%%", "6%"},
    };
    for (const auto &c : cases) {
        // The second round shows that a total starts from the first record and from zero again,
        // wherever the first round left the table.
        for (int round = 0; round < 2; ++round) {
            const TExpResult result = Calculate(QString::fromUtf8(c.expression));
            ASSERT_EQ(result.Kind, erAggregate) << c.expression << ": " << ExpResultText(result).toStdString();
            EXPECT_EQ(result.StrValue.toStdString(), c.text) << c.expression;
        }
    }
}

TEST_F(DatasetCalculatorTest, AggregateFailuresAreErrorResults)
{
    const struct
    {
        // A bare field and an expression go different ways. #SUM(S) stops at "1,5" in the first
        // record, while #SUM(S+'') gets as far as "x" in the third; B alone is reported by its
        // field name, B AND TRUE as mismatched types.
        const char *expression;
        const char *message;
        // Positions count from 1 and mostly lie one past the end: #SUM(B) has 7 characters and
        // reports 8. The unclosed #SUM(X followed by two spaces reports 7, right behind the X, not
        // behind the spaces.
        int position;
    } cases[] = {
        {"#SUM(B)", "Поле \"B\" нельзя прочитать как вещественное", 8},
        {"#SUM(B AND TRUE)", "Несовместимые типы", 17},
        {"#SUM(FOO)", "Несовместимые типы", 10},
        {"#SUM(S)", "\"1,5\" не является вещественным числом", 8},
        {"#SUM(S+'')", "\"x\" не является вещественным числом", 11},
        {"#SUM(X)(%g)", "Несовместимые типы", 12},
        {"#COUNT(X)", "Функция агрегации \"COUNT\"не поддерживается", 10},
        {"#SUM(X  ", "Не хватает закрывающей скобки", 7},
        {"#SUM X", "Ожидалось выражение агрегации атрибута", 7},
    };
    for (const auto &c : cases) {
        const TExpResult result = Calculate(QString::fromUtf8(c.expression));
        ASSERT_EQ(result.Kind, erError) << c.expression;
        EXPECT_EQ(result.ErrorText.toStdString(), c.message) << c.expression;
        EXPECT_EQ(result.ErrorPos, c.position) << c.expression;
    }
}

TEST_F(DatasetCalculatorTest, StringResultsReadWithTheLocaleSeparator)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    FormatSettingsScope scope(settings);
    // IF turns the unreadable "x" into '0', so the strings add up to 1.5 + 2 + 0 = 3.5.
    const TExpResult result = Calculate(QStringLiteral("#SUM(IF(S='x';'0';S))"));
    ASSERT_EQ(result.Kind, erAggregate) << ExpResultText(result).toStdString();
    EXPECT_EQ(result.StrValue, QStringLiteral("3,5"));
}

TEST_F(DatasetCalculatorTest, AnEmptyDatasetTotalsZero)
{
    // A column without values makes a table without records. The average then has a count of zero
    // and must come out as 0, not as a division error.
    MemoryDataset empty({{"X", CalculatorFieldClass::Float, {}}});
    calculator.SetDataset(&empty);
    const TExpResult result = Calculate(QStringLiteral("#AVG(X)"));
    ASSERT_EQ(result.Kind, erAggregate);
    EXPECT_EQ(result.StrValue, QStringLiteral("0"));
}

TEST_F(DatasetCalculatorTest, WithoutAnOpenDatasetTheTextIsAnExpression)
{
    // With the table closed the text is not taken as an aggregate at all. It goes to the ordinary
    // expression reader, which rejects its first character.
    table->SetActive(false);
    const TExpResult result = Calculate(QStringLiteral("#SUM(X)"));
    ASSERT_EQ(result.Kind, erError);
    EXPECT_EQ(result.ErrorText, QStringLiteral("Недопустимый символ \"#\""));
}

TEST_F(DatasetCalculatorTest, TheProgressLevelClosesAndAnAbortReachesTheCaller)
{
    QStringList calls;
    // The hooks are set for the current progress as a whole, not for this calculator, and they
    // hold a reference to the local list.
    CurrentAggregateProgress() = AggregateProgress{
        [&](int total, const QString &text, int steps) { calls << QStringLiteral("begin %1 %2 %3").arg(total).arg(text).arg(steps); },
        [&](int position) {
            calls << QStringLiteral("position %1").arg(position);
            // Thrown at the second of three records, so the walk is cut short with work still to
            // do.
            if (position == 1)
                throw EAbort();
        },
        [&] { calls << QStringLiteral("end"); },
    };
    calculator.SetExpression(QStringLiteral("#SUM(X)"));
    // Other failures of an aggregate become error results; EAbort has to pass through Calculate to
    // its caller.
    EXPECT_THROW(calculator.Calculate(), EAbort);
    // Taken back before the list goes out of scope; a later aggregate would otherwise call hooks
    // that refer to a dead object.
    CurrentAggregateProgress() = AggregateProgress();
    // "position 2" is missing because of the abort, yet "end" still comes: the level that was
    // begun is closed on the way out of the exception.
    EXPECT_EQ(calls, QStringList({"begin 3 Выполнение запроса... 150", "position 0", "position 1", "end"}));
}

TEST_F(DatasetCalculatorTest, FieldsAreVariablesOfTheCurrentRecord)
{
    // The second record has X = 2 and S = "2", so the sum is 20 + 1 = 21. The text writes the
    // names in small letters and still finds the fields.
    table->Next();
    TExpResult result = Calculate(QStringLiteral("x * 10 + LENGTH(s)"));
    EXPECT_EQ(result.IntValue, 21);
    result = Calculate(QStringLiteral("PI > 3"));
    EXPECT_TRUE(result.BoolValue);
}

TEST(DatasetCalculator, EachFieldClassReadsAsItsKind)
{
    // The first record holds a value for each class, the second a null, except for K. A null
    // becomes the zero of its kind, which for a date is day 0, 30.12.1899. LargeInt reads as a
    // real (2^40 here), and the Bcd value comes out with four decimals.
    MemoryDataset table({
        {"I", CalculatorFieldClass::Integer, {7, QVariant()}},
        {"S", CalculatorFieldClass::String, {"abc", QVariant()}},
        {"L", CalculatorFieldClass::LargeInt, {qint64(1) << 40, QVariant()}},
        {"F", CalculatorFieldClass::Float, {2.5, QVariant()}},
        {"C", CalculatorFieldClass::Bcd, {1.23456, QVariant()}},
        {"B", CalculatorFieldClass::Boolean, {true, QVariant()}},
        {"D", CalculatorFieldClass::DateTime, {39479.0, QVariant()}},
        {"M", CalculatorFieldClass::Other, {"memo", QVariant()}},
        {"K", CalculatorFieldClass::Integer, {5, 5}, false},
    });
    const struct
    {
        const char *name;
        TExpResultKind kind;
        const char *value;
        const char *nullValue;
    } cases[] = {
        {"I", erInteger, "7", "0"},
        {"S", erString, "abc", ""},
        {"L", erReal, "1099511627776", "0"},
        {"F", erReal, "2.5", "0"},
        {"C", erReal, "1.2346", "0"},
        {"B", erBoolean, "True", "False"},
        {"D", erDateTime, "01.02.2008", "30.12.1899"},
        {"M", erString, "(memo)", ""},
        {"K", erInteger, "5", "5"},
    };
    FormatSettings settings;
    // Fixes the order and width of the date parts, so the date texts do not depend on the
    // machine's locale.
    settings.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    FormatSettingsScope scope(settings);
    TDatasetCalculator calculator;
    calculator.SetDataset(&table);
    for (int row = 0; row < 2; ++row) {
        for (const auto &c : cases) {
            calculator.SetExpression(QString::fromUtf8(c.name));
            calculator.Calculate();
            EXPECT_EQ(calculator.LastResult.Kind, c.kind) << c.name;
            EXPECT_EQ(ExpResultText(calculator.LastResult).toStdString(), row == 0 ? c.value : c.nullValue) << c.name;
        }
        table.Next();
    }
    // The loop has stepped past the last record, so the table is brought back before the next
    // reading.
    table.First();
    // K read as the integer 5 above; with fields of its sort switched off it becomes an empty
    // string, without an error.
    calculator.SetNoCalcFields(true);
    calculator.SetExpression(QStringLiteral("K"));
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.Kind, erString);
    EXPECT_EQ(calculator.LastResult.StrValue, QString());
}

TEST(DatasetCalculator, AFieldThatFailsToReadIsAnEmptyString)
{
    // A readable Boolean field first, to show that FieldValue gives the proper kind when nothing
    // is thrown.
    MemoryDataset table({{"B", CalculatorFieldClass::Boolean, {true}}});
    const TExpResult value = FieldValue(*table.Field(0));
    EXPECT_EQ(value.Kind, erBoolean);
    struct FailingField : CalculatorField
    {
        QString FieldName() const override { return "F"; }
        QString DisplayName() const override { return "F"; }
        CalculatorFieldClass FieldClass() const override { return CalculatorFieldClass::Float; }
        bool IsDataField() const override { return true; }
        bool IsNull() const override { return false; }
        qint32 AsInteger() const override { return 0; }
        // The class is Float, so this is the accessor FieldValue turns to. The other members just
        // complete the interface. The exception must not come out of FieldValue.
        double AsFloat() const override { throw Exception("broken"); }
        QString AsString() const override { return {}; }
        bool AsBoolean() const override { return false; }
        TDateTime AsDateTime() const override { return 0; }
        QString DisplayText() const override { return {}; }
    } failing;
    const TExpResult failed = FieldValue(failing);
    EXPECT_EQ(failed.Kind, erString);
    EXPECT_TRUE(failed.StrValue.isEmpty());
}

TEST(DatasetCalculator, ForgetsADestroyedDataset)
{
    TDatasetCalculator calculator;
    auto table = NumbersTable();
    calculator.SetDataset(table.get());
    EXPECT_EQ(calculator.Dataset(), table.get());
    // The calculator does not own the table; it has to notice the destruction by itself, or
    // Dataset would return a dangling pointer.
    table.reset();
    EXPECT_EQ(calculator.Dataset(), nullptr);
    calculator.SetExpression(QStringLiteral("X"));
    calculator.Calculate();
    // Without the table X is no known variable, so the reader takes it for a function name and
    // misses the opening bracket.
    EXPECT_EQ(calculator.LastResult.ErrorText, QStringLiteral("Ожидалась открывающая скобка"));
}

} // namespace
