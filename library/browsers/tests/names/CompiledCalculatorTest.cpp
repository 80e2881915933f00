/*
 * Sets a plain TDatasetCalculator beside one whose lookup override keeps it on the text, steps
 * both over the same records and compares their results as text. The first evaluation of an
 * expression reads the text and later ones may run compiled, so the tests evaluate repeatedly
 * before they judge. Further tests change the table, the settings or the expression between
 * evaluations, or evaluate from within a running one, to see that nothing resolved earlier
 * outlives its conditions.
 */
#include "library/browsers/calculator/ResultTexts.h"
#include "library/browsers/names/DatasetCalculator.h"
#include "library/browsers/tests/names/MemoryDataset.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

// A repeated expression runs compiled with its names resolved once; these tests pin what that
// must keep of an evaluation from the text: values, messages, positions and the calls a
// subclass or a handler sees.
namespace {

using Column = MemoryDataset::Column;

// The two records differ where it matters: the first has NaN in X, the second has 0 in B, so A / B
// is 0.5 on the first and a division by zero on the second. Tests rename columns by index, so the
// order X, A, B, S must stay.
std::unique_ptr<MemoryDataset> VariablesTable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return std::make_unique<MemoryDataset>(std::vector<Column>{
        {"X", CalculatorFieldClass::Float, {nan, 2.5}},
        {"A", CalculatorFieldClass::Integer, {1, 4}},
        {"B", CalculatorFieldClass::Integer, {2, 0}},
        {"S", CalculatorFieldClass::String, {"ab", "c"}},
    });
}

// Every lookup goes through an override, so nothing is compiled: the evaluation from the text.
class FromTextCalculator : public TDatasetCalculator
{
public:
    void GetVariableValue(const QString &name, TExpResult &result) override
    {
        // Functions and constants are asked for here as well as fields, and the name is noted
        // before the base class looks it up, so the list shows the order of the lookups.
        asked << name;
        TDatasetCalculator::GetVariableValue(name, result);
    }

    QStringList asked;
};

// Kind, value text, message and position as one text for comparing.
std::string Described(const TExpResult &result)
{
    // As text, two NaN results count as equal, which a comparison of doubles would deny. The kind
    // keeps an integer 6 apart from a real 6. The position enters for errors alone, so what the
    // field holds after a success makes no difference.
    return std::to_string(result.Kind) + " " + ExpResultText(result).toStdString() + " "
         + result.ErrorText.toStdString() + " " + std::to_string(result.Kind == erError ? result.ErrorPos : 0);
}

// Each text evaluated three times over every record, compiled and from the text.
void ExpectSameAsFromText(MemoryDataset &table, std::initializer_list<const char *> texts, bool noCalcFields = false)
{
    for (const char *text : texts) {
        // New calculators for each text, so nothing compiled for the text before is carried over.
        TDatasetCalculator compiled;
        FromTextCalculator reference;
        // Both calculators are attached to one table and so read the same current record.
        for (TDatasetCalculator *calculator : {&compiled, static_cast<TDatasetCalculator *>(&reference)}) {
            calculator->SetDataset(&table);
            calculator->SetExpression(QString::fromUtf8(text));
            calculator->SetNoCalcFields(noCalcFields);
        }
        // The rounds enclose the walk over the records, so the first record, which was read from
        // the text in round one, is met again later by the compiled form.
        for (int round = 0; round < 3; ++round)
            for (table.First(); !table.Eof(); table.Next()) {
                // Both evaluate before the table moves on; a step between them would compare
                // different records.
                compiled.Calculate();
                reference.Calculate();
                EXPECT_EQ(Described(compiled.LastResult), Described(reference.LastResult)) << text;
            }
    }
}

TEST(CompiledCalculator, GivesWhatTheTextGivesOnEveryRecord)
{
    // Failures belong here as much as values: unknown names, a missing bracket, mismatched types,
    // and texts such as A / B that succeed on one record and fail on the other. A compiled form
    // must give the same message at the same position, and recover on the next good record.
    const char *const texts[] = {
        "A + B * 2", "-A * X", "X + 1", "X > 0", "ROUND(X)", "A / B", "A DIV B", "2 + 3 * 4", "1/0",
        "(1 + 'a') * A", "S + 'x'", "S - 'x'", "-S", "NOT A ^ 2", "MIN(A, B, 3) + MAX(X, 1)",
        "IF(A > B, A - B, B - A)", "SQRT(A * A + B * B)", "SIN(A) * COS(B) + LN(B)", "FOO", "FOO(1)", "A(1)",
        "PI * A", "MAXINT * MAXINT + A", "LENGTH(S) + A", "A = 1 = TRUE", "1,5 * A", "MAX(A; 2,5)",
        "IF(1; 'a'; 1/0)", "ABS(A", "A +", "TRUE AND A", "2 ^ (-A)", "'abc' LIKE S",
    };
    const std::unique_ptr<MemoryDataset> table = VariablesTable();
    for (const char *text : texts)
        ExpectSameAsFromText(*table, {text});
}

// Expressions of reals run on plain reals while every step stays a finite real; each record
// here leaves that way somewhere, and the result must still be the evaluation's own.
TEST(CompiledCalculator, AnExpressionOfRealsGivesWhatTheTextGives)
{
    // The columns are read across: the fourth record has 1e308 in both X and Y, so X + Y exceeds
    // the largest double, and the seventh divides by a zero Y. On the fourth, 1 / (X * Y) is 1
    // divided by infinity, a finite 0, which is how a later step can hide an overflow.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // X also holds a null and the text "q" in a Float column, so a field's class does not promise
    // a readable real. The false behind F marks it as a field that SetNoCalcFields hides.
    MemoryDataset table({
        {"X", CalculatorFieldClass::Float, {2.5, -1.5, 0.0, 1e308, QVariant(), "q", 4.0, nan, inf, -0.0}},
        {"Y", CalculatorFieldClass::Float, {0.5, 2.25, 3.0, 1e308, 1.0, 2.0, 0.0, 1.0, 1.0, 1.0}},
        {"L", CalculatorFieldClass::LargeInt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"F", CalculatorFieldClass::Float, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}, false},
    });
    // These texts mix reals with what leaves them: L is a LargeInt, the comparisons give a
    // boolean, and some functions fail for part of the records.
    ExpectSameAsFromText(table, {
        "(X + Y) * 2 - X / Y", "X * 3 / 4 + 1", "-X + Y", "X > Y", "X <= 2", "X = Y", "X <> -0.0",
        "SQRT(X * X + Y * Y)", "SQRT(X)", "LN(X)", "LOG10(Y - 3)", "ARCSIN(Y)", "SIN(X) * COS(Y) + LN(Y + 1)",
        "ABS(X) + SQR(Y)", "MIN(X, Y, 2.75)", "MAX(X, Y)", "MIN(X)", "MAX(X, Y) + MIN(Y, X)",
        "IF(X > Y, X - Y, Y - X)", "IF(X, Y, 0.5)", "IF(X > Y, X, 1 / Y)", "X / Y", "1 / X", "Y * 1e308",
        "X + L", "L * 0.5", "F * 2", "X + 1", "2 - X", "X * 2 > Y", "IF(X > 1, 2.5, 3.5)", "2.5 + 3.25",
        "IF(X < Y, X, Y)", "IF(X <= Y, 1.5, Y)", "IF(X >= Y, X * Y, Y)", "IF(X = 0, X, -Y)", "IF(X <> 2.5, Y, X)",
        "IF(X > Y, X, 1) + IF(Y < 1, 2, Y)",
    });
    // A value that is no finite real is tested only where a later step could hide it: as a
    // divisor, compared, chosen among, or the argument of a function that gives a finite value.
    ExpectSameAsFromText(table, {
        "1 / (X * Y)", "ARCTAN(X * Y)", "X * Y > 0", "-(X * Y) < 0", "IF(X > 0, X * Y, 2.5)", "IF(X * Y, 1.5, 2.5)",
        "MIN(X * Y, 1.5)", "MAX(2.5, -(X * Y))", "SQRT(X * Y) > 1", "LN(X * Y - X * Y) * 0", "(X * Y - X * Y) * 0",
        "ABS(-(X * Y)) / 2 = 1",
    });
    // With such fields hidden, F no longer gives a real although its class is still Float, so the
    // compiled form may not go by the class alone.
    ExpectSameAsFromText(table, {"F * 2", "X + F"}, true);
}

// A table that reads the fields of its record in one call, counting the calls, and runs
// DuringRead meanwhile when it is set.
class RecordReadingTable : public MemoryDataset
{
public:
    using MemoryDataset::MemoryDataset;

    bool ReadFiniteReals(const RealVariable *const *variables, std::size_t count, double *values) const override
    {
        // Notes how many variables this call asks for; the length of the list is the number of
        // calls.
        reads.push_back(count);
        // Runs before the values are fetched, so whatever it does happens in the middle of the
        // evaluation that asked for them.
        if (DuringRead)
            DuringRead();
        return MemoryDataset::ReadFiniteReals(variables, count, values);
    }

    // Mutable because the overridden read is const.
    mutable std::vector<std::size_t> reads;
    std::function<void()> DuringRead;
};

TEST(CompiledCalculator, ADatasetReadsTheNamedFieldsOfARecordInOneCall)
{
    RecordReadingTable table({
        {"X", CalculatorFieldClass::Float, {2.0, 7.0}},
        {"Y", CalculatorFieldClass::Float, {5.0, 3.0}},
        {"Z", CalculatorFieldClass::Float, {1.0, 1.0}},
    });
    TDatasetCalculator calculator;
    calculator.SetDataset(&table);
    calculator.SetExpression(QStringLiteral("(Y - X) * X + Y / 2"));
    table.First();
    calculator.Calculate(); // read from the text
    calculator.Calculate(); // compiled
    for (table.First(); !table.Eof(); table.Next()) {
        // Drops the calls of earlier evaluations, so the list below belongs to this one alone.
        table.reads.clear();
        calculator.Calculate();
        // The first record gives (5 - 2) * 2 + 2.5 = 8.5, the second (3 - 7) * 7 + 1.5 = -26.5.
        const double x = table.Row() == 0 ? 2.0 : 7.0;
        const double y = table.Row() == 0 ? 5.0 : 3.0;
        EXPECT_EQ(calculator.LastResult.RealValue, (y - x) * x + y / 2);
        // The braces make a list with the single entry 2: one call for two variables. X and Y
        // stand twice in the text but are read once, and Z, which it does not name, is not read.
        EXPECT_EQ(table.reads, std::vector<std::size_t>{2});
    }
}

// A text may name more fields than the program keeps at hand; each is read, the last one too.
TEST(CompiledCalculator, ATextOfManyFieldsReadsThemAll)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Column> columns;
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("F%1").arg(i);
        // In the second record infinity stands in F11 alone, so a sum that dropped the last field
        // would be a finite 11. The first record sums to 66 + 6 = 72.
        columns.push_back({name, CalculatorFieldClass::Float, {i + 0.5, i == 11 ? inf : 1.0, 2.0}});
        names << name;
    }
    MemoryDataset table(std::move(columns));
    // The arrays are kept in variables because the list below holds bare pointers into them.
    const QByteArray all = names.join(QLatin1Char('+')).toUtf8();
    const QByteArray eight = names.mid(0, 8).join(QLatin1Char('*')).toUtf8();
    ExpectSameAsFromText(table, {all.constData(), eight.constData()});
}

TEST(CompiledCalculator, AReadThatEvaluatesOnTheSameCalculatorKeepsTheRunningText)
{
    RecordReadingTable table({{"X", CalculatorFieldClass::Float, {3.0}}, {"Y", CalculatorFieldClass::Float, {0.5}}});
    TDatasetCalculator calculator;
    calculator.SetDataset(&table);
    calculator.SetExpression(QStringLiteral("X * 2 + Y"));
    // Two evaluations before the hook is set, so the read it interrupts belongs to a repeated
    // evaluation.
    calculator.Calculate();
    calculator.Calculate();
    TExpResult inner;
    bool innerDone = false;
    table.DuringRead = [&] {
        // The inner evaluation may read its fields through the same table and come back here. The
        // flag is set before it starts, so it happens once and does not recurse without end.
        if (!std::exchange(innerDone, true))
            calculator.Evaluate(QStringLiteral("Y - 1"), inner);
    };
    calculator.Calculate();
    // The outer text gives 3 * 2 + 0.5 = 6.5 and the inner 0.5 - 1 = -0.5; neither may overwrite
    // the program or the values of the other.
    EXPECT_EQ(Described(calculator.LastResult), Described(RealResult(6.5)));
    EXPECT_EQ(Described(inner), Described(RealResult(-0.5)));
    calculator.Calculate();
    EXPECT_EQ(Described(calculator.LastResult), Described(RealResult(6.5)));
}

TEST(CompiledCalculator, AChangeOfNoCalcFieldsIsReadAfresh)
{
    MemoryDataset table({{"F", CalculatorFieldClass::Float, {1.5}, false}});
    TDatasetCalculator calculator;
    calculator.SetDataset(&table);
    calculator.SetExpression(QStringLiteral("F * 2"));
    calculator.Calculate();
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.RealValue, 3.0);
    // The expression and the table stay the same, so the changed setting alone has to end the use
    // of the compiled form. F is then an empty string, and multiplying it is an error where 1.5 *
    // 2 gave 3 before.
    calculator.SetNoCalcFields(true);
    calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.Kind, erError) << Described(calculator.LastResult);
}

// A text that ran on reals runs so again at once while nothing it was compiled under has
// changed; each step changes something and compares with the text's own evaluation.
TEST(CompiledCalculator, ATextOnRealsFollowsWhatItWasCompiledUnder)
{
    using Table = std::unique_ptr<MemoryDataset>;
    using Calculators = std::array<TDatasetCalculator *, 2>;
    // The changes are lambdas without captures, as a function pointer requires, so what they touch
    // comes in as parameters. The table is passed as its owning pointer because some steps destroy
    // it.
    const struct
    {
        const char *text;
        void (*change)(Table &table, const Calculators &calculators);
    } steps[] = {
        {"X * 2", [](Table &, const Calculators &calculators) {
             for (TDatasetCalculator *calculator : calculators)
                 calculator->SetExpression(QStringLiteral("X + Y"));
         }},
        {"X * 2", [](Table &, const Calculators &calculators) {
             // One evaluation of another text through Evaluate; the calculator's own expression
             // remains X * 2 and must give 5 again afterwards, not the 2 of X - Y.
             TExpResult other;
             for (TDatasetCalculator *calculator : calculators)
                 calculator->Evaluate(QStringLiteral("X - Y"), other);
         }},
        {"X * 2", [](Table &, const Calculators &calculators) {
             // Repeated, so that the other text has had its chance to be compiled and take the
             // place of the first.
             TExpResult other;
             for (TDatasetCalculator *calculator : calculators)
                 for (int round = 0; round < 3; ++round)
                     calculator->Evaluate(QStringLiteral("X - Y"), other);
         }},
        {"X * 2", [](Table &table, const Calculators &) { table->RenameColumn(0, QStringLiteral("Z")); }},
        {"X * 2", [](Table &table, const Calculators &) { table->SetActive(false); }},
        {"X * 2", [](Table &table, const Calculators &) { table.reset(); }},
        {"X * 2", [](Table &, const Calculators &calculators) {
             for (TDatasetCalculator *calculator : calculators)
                 calculator->SetDataset(nullptr);
         }},
        {"2.5 * 4", [](Table &, const Calculators &calculators) {
             // The starting text names no field, while its successor needs one: the table must
             // still be reachable after a text that never read it.
             for (TDatasetCalculator *calculator : calculators)
                 calculator->SetExpression(QStringLiteral("X"));
         }},
        {"2.5 * 4", [](Table &table, const Calculators &) { table.reset(); }},
    };
    for (const auto &step : steps) {
        // A new table for each step, since the changes rename, close or destroy it.
        Table table = std::make_unique<MemoryDataset>(std::vector<Column>{
            {"X", CalculatorFieldClass::Float, {2.5}},
            {"Y", CalculatorFieldClass::Float, {0.5}},
        });
        TDatasetCalculator calculator;
        FromTextCalculator reference;
        const Calculators both = {&calculator, &reference};
        for (TDatasetCalculator *each : both) {
            each->SetDataset(table.get());
            each->SetExpression(QString::fromUtf8(step.text));
            for (int round = 0; round < 3; ++round)
                each->Calculate();
        }
        step.change(table, both);
        // The second round repeats the evaluation after the change, when the text may have been
        // compiled again under the new conditions.
        for (int round = 0; round < 2; ++round) {
            calculator.Calculate();
            reference.Calculate();
            EXPECT_EQ(Described(calculator.LastResult), Described(reference.LastResult)) << step.text << round;
        }
    }
}

TEST(CompiledCalculator, ASubclassLookupIsAskedAtEveryEvaluation)
{
    const std::unique_ptr<MemoryDataset> table = VariablesTable();
    FromTextCalculator calculator;
    calculator.SetDataset(table.get());
    calculator.SetExpression(QStringLiteral("A + SQRT(B) + PI"));
    for (int round = 0; round < 3; ++round)
        calculator.Calculate();
    // A function is asked for before its argument, and the constant PI passes through the override
    // like a field. Three full lists show that no evaluation relied on the lookups of an earlier
    // one.
    const QStringList once = {"A", "SQRT", "B", "PI"};
    EXPECT_EQ(calculator.asked, once + once + once);
}

TEST(CompiledCalculator, AHandlerOfFurtherVariablesIsAskedAtEveryEvaluation)
{
    const std::unique_ptr<MemoryDataset> table = VariablesTable();
    TDatasetCalculator calculator;
    calculator.SetDataset(table.get());
    QStringList asked;
    calculator.OnGetVariableValue = [&](QObject *, const QString &name, TExpResult &result) {
        asked << name;
        // V is the number of names asked so far, so a remembered value would show. It is 1, 3 and
        // 5 over the rounds, as ABS is asked after it each time; the last sum is 1 + 5 + 2 = 8.
        // The fields A and B are found in the table and do not reach the handler.
        if (name == QLatin1String("V"))
            result = IntegerResult(asked.size());
    };
    calculator.SetExpression(QStringLiteral("A + V + ABS(B)"));
    for (int round = 0; round < 3; ++round)
        calculator.Calculate();
    EXPECT_EQ(calculator.LastResult.IntValue, 1 + 5 + 2);
    EXPECT_EQ(asked, QStringList({"V", "ABS", "V", "ABS", "V", "ABS"}));
}

TEST(CompiledCalculator, AChangedFieldSetIsReadAfresh)
{
    // Each step: an expression, then a change of the table; the expression is evaluated twice
    // before the change (compiled by then) and once after.
    const struct
    {
        // The steps build on one another, so their order counts: the first takes A away for good,
        // the second renames B to its own name, the third gives that column the name of a
        // function, and the fifth reopens the table closed by the fourth.
        const char *text;
        void (*change)(MemoryDataset &table);
    } steps[] = {
        {"A + B", [](MemoryDataset &table) { table.RenameColumn(1, QStringLiteral("C")); }},
        {"A + B", [](MemoryDataset &table) { table.RenameColumn(2, QStringLiteral("B")); }},
        {"ABS(A)", [](MemoryDataset &table) { table.RenameColumn(2, QStringLiteral("ABS")); }},
        {"PI + A", [](MemoryDataset &table) { table.SetActive(false); }},
        {"PI + 1", [](MemoryDataset &table) { table.SetActive(true); }},
        {"PI + 1", [](MemoryDataset &table) { table.RenameColumn(0, QStringLiteral("PI")); }},
    };
    // The answers must be the same with the table stamped and unstamped.
    for (const bool stamped : {true, false}) {
        const std::unique_ptr<MemoryDataset> table = VariablesTable();
        table->SetStamped(stamped);
        TDatasetCalculator calculator;
        FromTextCalculator reference;
        calculator.SetDataset(table.get());
        reference.SetDataset(table.get());
        for (const auto &step : steps) {
            calculator.SetExpression(QString::fromUtf8(step.text));
            reference.SetExpression(QString::fromUtf8(step.text));
            calculator.Calculate();
            calculator.Calculate();
            step.change(*table);
            calculator.Calculate();
            // The reference evaluates only after the change, so it reads the table as it now
            // stands.
            reference.Calculate();
            EXPECT_EQ(Described(calculator.LastResult), Described(reference.LastResult)) << step.text << stamped;
        }
        EXPECT_EQ(reference.LastResult.Kind, erReal); // PI is the NaN field now
    }
}

TEST(CompiledCalculator, ALongChainOfOperatorsIsNoDeepRecursion)
{
    const std::unique_ptr<MemoryDataset> table = VariablesTable();
    TDatasetCalculator calculator;
    calculator.SetDataset(table.get());
    // A field, a constant and a function call each make a chain of 100000 terms. Handling it with
    // one nested call per operator would exhaust the stack, in reading the text as well as in
    // running it. A is 1 on the first record, so the sum is the number of terms.
    for (const char *term : {"A", "1", "ABS(A)"}) {
        QStringList terms;
        for (int i = 0; i < 100000; ++i)
            terms << QString::fromLatin1(term);
        calculator.SetExpression(terms.join(QLatin1Char('+')));
        for (int round = 0; round < 2; ++round) {
            calculator.Calculate();
            EXPECT_EQ(calculator.LastResult.IntValue, 100000) << term;
        }
    }
}

TEST(CompiledCalculator, TheTallestChainThatCompilesRunsOnReals)
{
    MemoryDataset table({{"X", CalculatorFieldClass::Float, {0.25}}});
    QStringList terms;
    // 3999 terms make 3998 additions, each with the sum before it as its left side. A quarter is
    // exact in binary, so the total of 999.75 has no rounding to blur the comparison.
    for (int i = 0; i < 3999; ++i)
        terms << QStringLiteral("X");
    const QByteArray text = terms.join(QLatin1Char('+')).toUtf8();
    ExpectSameAsFromText(table, {text.constData()});
}

TEST(CompiledCalculator, AFunctionHandlerMayEvaluateOtherTextsMeanwhile)
{
    TCalculator calculator;
    int depth = 0;
    TExpResult again;
    calculator.OnGetFunctionValue = [&](QObject *, const QString &name, const TArgumentDynArray &arguments,
                                        TExpResult &result) {
        if (name != QLatin1String("W"))
            return;
        TExpResult inner;
        // W(1) evaluates "2 + 1" and returns 30, W(2) evaluates "2 + 2" and returns 40, so the
        // expression gives 70. The result of the inner text is local to the call, so nested calls
        // do not share it.
        calculator.Evaluate(QStringLiteral("2 + %1").arg(arguments[0].IntValue), inner);
        // Only the outermost call evaluates the whole expression again; the W calls within that
        // run find a depth of 1 and skip it, which ends the recursion. The decrement below brings
        // the depth back to 0, so W(2) and the later rounds do the same again.
        if (depth++ == 0)
            calculator.Evaluate(calculator.GetExpression(), again);
        --depth;
        result = IntegerResult(inner.IntValue * 10);
    };
    calculator.SetExpression(QStringLiteral("W(1) + W(2)"));
    for (int round = 0; round < 3; ++round) {
        calculator.Calculate();
        EXPECT_EQ(calculator.LastResult.IntValue, 70);
        EXPECT_EQ(again.IntValue, 70);
    }
}

} // namespace
