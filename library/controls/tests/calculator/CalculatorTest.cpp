/*
 * Covers the calculator from the expression parser and the stored history up to the dialog. Most
 * dialog tests install a replacement through a scope object, which receives the request and
 * supplies the result; the last one operates the real dialog with a timer. The tests that use the
 * history work in a temporary registry, and a cancelled dialog is expected to surface as EAbort.
 */
#include "library/controls/calculator/ArithmeticExpression.h"
#include "library/controls/calculator/Calculator.h"
#include "library/controls/calculator/CalculatorHistory.h"
#include "platform/base/FormatSettings.h"
#include "platform/registry/Registry.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("Software\\Corvanith\\Test\\Calculator");

FormatSettings WithSeparator(QChar separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

// Answers the next modal dialog: types the expression (unless empty) and presses the button.
void AnswerDialog(const QString &expression, const QString &buttonName, QString *shownError = nullptr)
{
    // The dialog blocks its caller, so the answer is queued beforehand and runs inside the
    // dialog's own event loop. Call this before the function that opens the dialog. The arguments
    // are copied, but the string behind shownError must live until the dialog has closed.
    QTimer::singleShot(0, [=] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Калькулятор");
        // An empty expression leaves the one that the dialog opened with.
        if (!expression.isEmpty())
            dialog->findChild<QComboBox *>(QStringLiteral("EditExpression"))->setEditText(expression);
        dialog->findChild<QPushButton *>(buttonName)->click();
        // An expected error keeps the dialog open after OK. Its message is read first, then Cancel
        // closes the dialog; otherwise the caller would wait forever.
        if (shownError) {
            *shownError = dialog->findChild<QLabel *>(QStringLiteral("LabelResult"))->text();
            dialog->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
        }
    });
}

} // namespace

TEST(ArithmeticExpressionTest, ComputesSimpleArithmetic)
{
    const struct
    {
        const char *expression;
        long double expected;
    } cases[] = {
        {"12 + 3", 15}, {"2*3+4", 10},  {"2*(3+4)", 14}, {"-3 - -2", -1}, {"1,5 + 1.5", 3},
        {"7/2", 3.5L},  {"+4", 4},      {" ( 1 ) ", 1},  {"10-2-3", 5},   {"8/2/2", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EvaluateArithmetic(QString::fromLatin1(c.expression)), c.expected) << c.expression;
}

TEST(ArithmeticExpressionTest, RefusesWhatItCannotCompute)
{
    for (const char *bad : {"", "1 +", "(1", "1)", "1..2", "abc", "1 2", "."})
        EXPECT_THROW(EvaluateArithmetic(QString::fromLatin1(bad)), EExpressionError) << bad;
    try {
        EvaluateArithmetic(QStringLiteral("1/(2-2)"));
        // Reached only when nothing was thrown, which must count as a failure.
        FAIL();
    } catch (const EExpressionError &error) {
        EXPECT_EQ(error.Message(), "Деление на ноль");
    }
}

TEST(CalculatorHistoryTest, KeepsThirtyDistinctExpressionsNewestFirst)
{
    TemporaryRegistry registry;
    QStringList history;
    // Adds 31 expressions, "0" to "30", one more than fits. "0" drops out, and adding "20" again
    // below moves it to the front without changing the size.
    for (int i = 0; i < 31; ++i)
        AddToCalculatorHistory(history, QString::number(i));
    AddToCalculatorHistory(history, QStringLiteral("20"));
    ASSERT_EQ(history.size(), CalculatorHistorySize);
    EXPECT_EQ(history.front(), "20");
    EXPECT_EQ(history.count(QStringLiteral("20")), 1);
    EXPECT_FALSE(history.contains(QStringLiteral("0"))) << "the oldest goes";

    WriteCalculatorHistory(Key, history);
    EXPECT_EQ(ReadCalculatorHistory(Key), history);
    // Reads the registry directly to pin down the stored layout, which a round trip through the
    // two history functions would not notice changing.
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey(QLatin1Char('\\') + Key + QStringLiteral("\\History"), false));
    EXPECT_EQ(raw.ReadInteger(QStringLiteral("Count")), 30);
    EXPECT_EQ(raw.ReadString(QStringLiteral("Item 0")), "20");
    EXPECT_TRUE(ReadCalculatorHistory(QStringLiteral("Software\\Nowhere")).isEmpty());
}

TEST(CalculatorTest, HandsTheValueToTheDialogAndReadsItsResult)
{
    TemporaryRegistry registry;
    FormatSettingsScope comma(WithSeparator(QLatin1Char(',')));
    CalculatorRequest seen;
    // Copies the request before changing it, then adds to the history in place. The change must
    // reach the registry although the replacement never writes there.
    CalculatorDialogScope dialog([&](CalculatorRequest &request) -> std::optional<CalculatorResult> {
        seen = request;
        request.history.prepend(QStringLiteral("1+1"));
        return CalculatorResult{QStringLiteral("2.5"), true};
    });
    EXPECT_EQ(ExecuteCalculator(Key, 1.25L), 2.5L);
    // The comma is in force here, yet both the expression handed over and the result text read
    // back use a point.
    EXPECT_EQ(seen.expression, "1.25") << "the expression is written with a point";
    EXPECT_FALSE(seen.integerMode);
    EXPECT_EQ(ReadCalculatorHistory(Key), QStringList{QStringLiteral("1+1")});
}

TEST(CalculatorTest, ResultsAreWholeUnlessReal)
{
    TemporaryRegistry registry;
    CalculatorResult answer;
    // The answer is captured by reference, so each assignment below sets the reply for the calls
    // that follow.
    CalculatorDialogScope dialog([&](CalculatorRequest &) -> std::optional<CalculatorResult> { return answer; });
    answer = {QStringLiteral("42"), false};
    EXPECT_EQ(ExecuteCalculator(QString(), 0), 42);
    EXPECT_EQ(ExecuteIntegerCalculator(0), 42);
    // The flag says that the result is not real, so the fractional text is not accepted and 0
    // comes back. An unreadable text gives 0 as well, even when marked as real.
    answer = {QStringLiteral("4.5"), false};
    EXPECT_EQ(ExecuteCalculator(QString(), 0), 0) << "no whole number";
    answer = {QStringLiteral("oops"), true};
    EXPECT_EQ(ExecuteCalculator(QString(), 0), 0);
}

TEST(CalculatorTest, CancelEndsWithTheSilentAbortAndStillKeepsTheHistory)
{
    TemporaryRegistry registry;
    CalculatorDialogScope dialog([](CalculatorRequest &request) -> std::optional<CalculatorResult> {
        // The history is changed and the dialog then cancelled; the change must be stored before
        // the exception leaves the function.
        request.history = {QStringLiteral("2*2")};
        return std::nullopt;
    });
    EXPECT_THROW(ExecuteIntegerCalculator(5), EAbort);
    EXPECT_EQ(ReadCalculatorHistory(QString()), QStringList{QStringLiteral("2*2")}) << "under the default key";
}

TEST(SimpleCalculatorDialogTest, ComputesOnOKAndAbortsOnCancel)
{
    TemporaryRegistry registry;
    FormatSettingsScope point(WithSeparator(QLatin1Char('.')));
    // Queued before the call, because ExecuteCalculator returns only after the dialog is closed.
    AnswerDialog(QStringLiteral("12 + 3"), QStringLiteral("ButtonOK"));
    EXPECT_EQ(ExecuteCalculator(Key, 0), 15);
    EXPECT_EQ(ReadCalculatorHistory(Key), QStringList{QStringLiteral("12 + 3")});

    AnswerDialog(QString(), QStringLiteral("ButtonCancel"));
    EXPECT_THROW(ExecuteCalculator(Key, 7), EAbort);

    QString error;
    // 7/2 is 3.5, which the whole-number mode refuses. The dialog stays open with the message
    // until the helper cancels it, hence the EAbort.
    AnswerDialog(QStringLiteral("7/2"), QStringLiteral("ButtonOK"), &error);
    EXPECT_THROW(ExecuteIntegerCalculator(7, Key), EAbort);
    EXPECT_EQ(error, "Результат выражения должен быть целочисленным");

    // An evaluation error takes the same path: the parser's message appears behind a prefix, and
    // the cancel ends the call.
    AnswerDialog(QStringLiteral("1/0"), QStringLiteral("ButtonOK"), &error);
    EXPECT_THROW(ExecuteCalculator(Key, 7), EAbort);
    EXPECT_EQ(error, "Ошибка: Деление на ноль");
}
