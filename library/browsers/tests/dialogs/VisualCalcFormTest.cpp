/*
 * Works the calculator dialog as a user would and checks the value it hands back, the history it
 * keeps and the buttons it enables. Since the dialog is modal, AnswerDialog queues the steps first
 * and the call that opens the dialog comes after it; the steps run inside that call and have to
 * close the dialog. Other tests create the form directly, or check the text insertion, the
 * function list and the history on their own.
 */
#include "library/browsers/dialogs/CalculatorFunctionList.h"
#include "library/browsers/dialogs/ExpressionInsertion.h"
#include "library/browsers/dialogs/VisualCalcForm.h"
#include "library/browsers/names/DatasetCalculator.h"
#include "library/browsers/tests/names/MemoryDataset.h"
#include "library/controls/calculator/CalculatorHistory.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/NumericEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/registry/Registry.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"
#include "platform/ui/events/PostedMessage.h"

#include <QApplication>
#include <QLineEdit>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The expression history is kept under this key, so tests that seed or read it must pass the same
// key to the dialog.
const QString Key = QStringLiteral("Software\\Corvanith\\Test\\Calculator");

// Default settings apart from the decimal separator, for running the dialog under another locale.
FormatSettings WithSeparator(QChar separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

// Works the next modal calculator dialog with Steps once it shows.
void AnswerDialog(std::function<void(TVisualCalcForm &)> steps)
{
    // A zero timer fires once an event loop runs, which here is the dialog's own. Queue it before
    // opening the dialog, and have the steps click Ok or Cancel, or the opening call does not
    // return. Steps is copied because this function has returned by then; the locals it refers to
    // are still alive in the waiting test.
    QTimer::singleShot(0, [steps] {
        auto *form = qobject_cast<TVisualCalcForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        steps(*form);
    });
}

// Replaces the whole text. The form takes this as an edit, so an earlier result is dropped and Ok
// is disabled.
void Type(TVisualCalcForm &form, const QString &text)
{
    form.EditExpression->setText(text);
}

QString Status(const TVisualCalcForm &form)
{
    return form.StatusBar->currentMessage();
}

// The $ in a template marks where the selected text goes, and the caret lands behind it: "x+1" put
// into "Abs($)" gives 4 + 3 = 7. With nothing selected it stays between the brackets, at 4. A text
// without $ replaces the selection and leaves the caret at its end, as with "Pib" and 2. Nothing
// is selected afterwards.
TEST(ExpressionInsertion, WrapsTheSelectionAndPlacesTheCaret)
{
    const struct
    {
        ExpressionEditState before;
        const char *text;
        const char *after;
        int caret;
    } cases[] = {
        {{"x+1", 0, 3}, "Abs($)", "Abs(x+1)", 7},
        {{"", 0, 0}, "Abs($)", "Abs()", 4},
        {{"7 2", 1, 0}, "div", "7div 2", 4},
        {{"a", 1, 0}, "Pi", "aPi", 3},
        {{"ab", 0, 1}, "Pi", "Pib", 2},
        {{"s", 0, 1}, "Left($, 1)", "Left(s, 1)", 6},
    };
    for (const auto &c : cases) {
        const ExpressionEditState after = InsertExpressionText(c.before, QString::fromUtf8(c.text));
        EXPECT_EQ(after.Text.toStdString(), c.after) << c.text;
        EXPECT_EQ(after.SelStart, c.caret) << c.text;
        EXPECT_EQ(after.SelLength, 0);
    }
}

TEST(CalculatorFunctionList, FieldsAndAggregatesOnlyOverAnOpenDataset)
{
    // The open table has one field, which adds one entry in front: 45 + 1 = 46. With the table
    // closed the field and the aggregates go, leaving 41.
    ASSERT_EQ(CalculatorFunctionEntries().size(), 45u);
    EXPECT_EQ(CalculatorListEntries(nullptr).front().Caption, "Pi");
    MemoryDataset table({{"LENGTH", CalculatorFieldClass::Float, {1.0}}});
    const auto entries = CalculatorListEntries(&table);
    ASSERT_EQ(entries.size(), 46u);
    EXPECT_EQ(entries[0].Caption, "LENGTH");
    EXPECT_EQ(entries[0].Template, "LENGTH");
    EXPECT_EQ(entries[0].Description, "Поле \"LENGTH\"");
    EXPECT_EQ(entries[1].Template, "#Avg($)");
    table.SetActive(false);
    EXPECT_EQ(CalculatorListEntries(&table).size(), 41u);
}

// Each test gets its own registry, so the history starts empty, and the real dialog as the
// calculator runner. The runner is taken away before the registry, as members are destroyed in
// reverse order.
struct VisualCalcFormTest : testing::Test
{
    TemporaryRegistry registry;
    CalculatorDialogScope dialog{RunVisualCalculatorDialog};
};

TEST_F(VisualCalcFormTest, StartsWithThePointTextAndEnablesOkOnlyAfterAComputedResult)
{
    // The expression language writes reals with a point, while the result is read with the
    // locale's separator. A comma locale keeps the two apart: the text starts as "2.5" and the
    // result still has to be read back correctly.
    FormatSettingsScope comma(WithSeparator(QLatin1Char(',')));
    bool okAtStart = true;
    QString startText;
    AnswerDialog([&](TVisualCalcForm &form) {
        startText = form.EditExpression->text();
        okAtStart = form.ButtonOk->isEnabled();
        EXPECT_EQ(form.EditExpression->selectedText(), startText);
        EXPECT_EQ(Status(form), QString()) << "writing the starting text is a change";
        Type(form, QStringLiteral("PI"));
        form.ButtonCalc->click();
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        EXPECT_TRUE(form.ButtonOk->isDefault());
        form.ButtonOk->click();
    });
    // Compared exactly, because what comes back is the nine-digit text shown in the dialog and not
    // the full value of PI.
    EXPECT_EQ(ExecuteCalculator(Key, 2.5L), 3.14159265L) << "the shown value, read with the locale's separator";
    EXPECT_EQ(startText, "2.5");
    EXPECT_FALSE(okAtStart);
}

// The calculator rejects an exponent with a plus sign, such as "1E+5", so a large value has to be
// put into the starting text in a form it can read back. 1.7e308 lies close to the upper end of a
// double and must not overflow on the way.
TEST_F(VisualCalcFormTest, EvaluatesItsOwnStartingTextForLargeValues)
{
    for (long double value : {1e20L, 1.7e308L, -123456.5L}) {
        QString shown;
        AnswerDialog([&](TVisualCalcForm &form) {
            form.ButtonCalc->click();
            shown = Status(form);
            form.ButtonOk->click();
        });
        const long double result = ExecuteCalculator(Key, value);
        EXPECT_EQ(shown, QString()) << double(value);
        // The ratio lets one tolerance serve values of very different size.
        EXPECT_NEAR(double(result / value), 1.0, 1e-9) << double(value);
    }
}

// 7/2 is 3.5, a valid result but not an integer, so Ok stays off. It was computed, though, and
// therefore enters the history, where the later "7 div 2" stands before it.
TEST_F(VisualCalcFormTest, IntegerModeRejectsRealsButKeepsThemInTheHistory)
{
    AnswerDialog([&](TVisualCalcForm &form) {
        Type(form, QStringLiteral("7/2"));
        form.ButtonCalc->click();
        EXPECT_EQ(form.EditResult->text(), "Ошибка");
        EXPECT_EQ(Status(form), "Результат выражения должен быть целочисленным");
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        Type(form, QStringLiteral("7 div 2"));
        form.ButtonCalc->click();
        form.ButtonOk->click();
    });
    EXPECT_EQ(ExecuteIntegerCalculator(0, Key), 3);
    EXPECT_EQ(ReadCalculatorHistory(Key), QStringList({"7 div 2", "7/2"}));
}

TEST_F(VisualCalcFormTest, AnErrorShowsItsMessageAndMovesTheCaretThere)
{
    AnswerDialog([&](TVisualCalcForm &form) {
        Type(form, QStringLiteral("1+'abc"));
        form.ButtonCalc->click();
        EXPECT_EQ(form.EditResult->text(), "Ошибка");
        EXPECT_EQ(Status(form), "Закрывающая кавычка не найдена");
        // The quote is the third character. Error positions count from 1 and the cursor from 0, so
        // the caret goes to 2, just before the quote.
        EXPECT_EQ(form.EditExpression->cursorPosition(), 2);
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        form.ButtonCancel->click();
    });
    // Cancel ends the call with EAbort, so the caller's value is not replaced by mistake.
    EXPECT_THROW(ExecuteCalculator(Key, 1), EAbort);
    EXPECT_TRUE(ReadCalculatorHistory(Key).isEmpty()) << "an error is not kept";
}

TEST_F(VisualCalcFormTest, RealModeRejectsTextsAndEditingDisablesOk)
{
    AnswerDialog([&](TVisualCalcForm &form) {
        // A text is computed without error but is no number, so this mode refuses it with its own
        // message.
        Type(form, QStringLiteral("'a'"));
        form.ButtonCalc->click();
        EXPECT_EQ(Status(form), "Результат выражения должен быть числовым");
        Type(form, QStringLiteral("2"));
        form.ButtonCalc->click();
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        // One more character makes the result stale: Ok goes off, Calc becomes the default button
        // again and the status is cleared.
        Type(form, QStringLiteral("23"));
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        EXPECT_TRUE(form.ButtonCalc->isDefault());
        EXPECT_EQ(Status(form), QString());
        form.ButtonCancel->click();
    });
    EXPECT_THROW(ExecuteCalculator(Key, 1), EAbort);
}

TEST_F(VisualCalcFormTest, TheHistoryKeepsEachTextOnceNewestFirst)
{
    QStringList seeded;
    // Fills the history with "0" to "29", thirty entries. Calculating "5" twice moves it to the
    // front, and "1+1" makes thirty-one, so the last one, "29", drops out.
    for (int i = 0; i < 30; ++i)
        seeded << QString::number(i);
    WriteCalculatorHistory(Key, seeded);
    AnswerDialog([&](TVisualCalcForm &form) {
        EXPECT_EQ(form.EditExpression->ComboItems().size(), 30);
        for (const char *text : {"5", "5", "1+1"}) {
            Type(form, QString::fromUtf8(text));
            form.ButtonCalc->click();
        }
        EXPECT_EQ(form.EditExpression->ComboItems().mid(0, 2), QStringList({"1+1", "5"}));
        form.ButtonCancel->click();
    });
    // The dialog is cancelled, yet the calculated expressions stay in the history.
    EXPECT_THROW(ExecuteCalculator(Key, 1), EAbort);
    const QStringList history = ReadCalculatorHistory(Key);
    ASSERT_EQ(history.size(), 30);
    EXPECT_EQ(history.mid(0, 3), QStringList({"1+1", "5", "0"}));
    EXPECT_FALSE(history.contains("29")) << "the oldest goes";
}

TEST_F(VisualCalcFormTest, ButtonsAndTheListInsertTheirTexts)
{
    TVisualCalcForm form;
    // A form created directly has had no text written to it yet and still shows this message; one
    // opened through the dialog starts with an empty status.
    EXPECT_EQ(Status(form), "Выражение не вычислено");
    form.show();
    form.SetExpression(QString());
    Type(form, QStringLiteral("72"));
    form.EditExpression->setCursorPosition(1);
    // Inserts at the caret, between 7 and 2, without blanks. The outcome "7div2" does not
    // calculate, since "div2" is read as one name behind the 7.
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton19"))->click();
    EXPECT_EQ(form.EditExpression->text(), "7div2");
    form.ButtonCalc->click();
    EXPECT_EQ(Status(form), "Недопустимые знаки после конца выражения");
    Type(form, QStringLiteral("1"));
    form.EditExpression->setCursorPosition(1);
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton23"))->click();
    // The caret moves behind each inserted text, so the 0 follows the "<>" without being placed.
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton10"))->click();
    EXPECT_EQ(form.EditExpression->text(), "1<>0");
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton27"))->click();
    form.findChild<QToolButton *>(QStringLiteral("SpeedButton28"))->click();
    EXPECT_EQ(form.EditExpression->text(), "1<>0<=>=");

    Type(form, QStringLiteral("x+1"));
    form.EditExpression->selectAll();
    // Takes the focus away from the edit, as a click on the list would; the selection must survive
    // this, or "Abs($)" would have nothing to wrap.
    form.ListView->setFocus();
    const auto items = form.ListView->findItems(QStringLiteral("Abs(X)"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Emitting the signal stands for the double click, so no mouse position has to be worked out.
    emit form.ListView->itemDoubleClicked(items.front(), 0);
    EXPECT_EQ(form.EditExpression->text(), "Abs(x+1)");
    EXPECT_EQ(form.ListView->topLevelItem(0)->text(0), "Pi") << "no aggregates without a dataset";
}

TEST_F(VisualCalcFormTest, TheExpressionTakesDropsFromTheListOnly)
{
    TVisualCalcForm form;
    form.show();
    Type(form, QStringLiteral("1"));
    QMimeData text;
    text.setText(QStringLiteral("zzz"));
    // These events are built by hand and belong to no drag of the list, so they count as text from
    // elsewhere.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.EditExpression, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Sent although the enter was refused. Normally no drop would follow, so this checks that the
    // drop handler also refuses by itself.
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.EditExpression, &drop);
    EXPECT_EQ(form.EditExpression->text(), "1");
}

TEST_F(VisualCalcFormTest, AggregatesAndFieldsOverTheCalculatorsDataset)
{
    MemoryDataset table({{"X", CalculatorFieldClass::Integer, {1, 2, 3}}});
    TVisualCalcForm form;
    form.Calculator->SetDataset(&table);
    form.show();
    EXPECT_EQ(form.ListView->topLevelItem(0)->text(0), "X");
    // The X in this caption is the general argument, as in "Abs(X)", and not the field of the
    // table.
    EXPECT_EQ(form.ListView->topLevelItem(1)->text(0), "#Avg(X)");
    Type(form, QStringLiteral("#SUM(X)"));
    form.ButtonCalc->click();
    // The sum over the three records: 1 + 2 + 3.
    EXPECT_EQ(form.EditResult->text(), "6");
}

TEST_F(VisualCalcFormTest, ConfirmingAResultThatDoesNotReadRaises)
{
    TVisualCalcForm form;
    form.ResultMode = IntegerResultMode;
    form.EditResult->setText(QStringLiteral("4.5"));
    // Calls the handler directly, so the exception reaches the test without passing through Qt's
    // signal delivery. "4.5" does not read as an integer but is a valid number in the other mode.
    EXPECT_THROW(form.ButtonOkClick(), EConvertError);
    form.ResultMode = NumberResultMode;
    EXPECT_NO_THROW(form.ButtonOkClick());
}

TEST(CalculatorHistory, StopsAtTheFirstMissingEntry)
{
    TemporaryRegistry registry;
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey(QLatin1Char('\\') + Key + QStringLiteral("\\History"), true));
    // The count claims far more entries than exist. Reading must end at the missing "Item 3"
    // instead of running through two billion numbers.
    raw.WriteInteger(QStringLiteral("Count"), 2000000000);
    raw.WriteString(QStringLiteral("Item 0"), QStringLiteral("1+1"));
    // An empty entry is left out but does not end the reading, so "2+2" still follows.
    raw.WriteString(QStringLiteral("Item 1"), QString());
    raw.WriteString(QStringLiteral("Item 2"), QStringLiteral("2+2"));
    EXPECT_EQ(ReadCalculatorHistory(Key), QStringList({"1+1", "2+2"}));
    EXPECT_TRUE(ReadCalculatorHistory(QStringLiteral("Software\\Nowhere")).isEmpty());
}

TEST(VisualCalculatorUnit, TheNumericEditsOpenThisDialogOnceTheUnitHasStarted)
{
    TemporaryRegistry registry;
    // Installs the dialog for the numeric edits. The fixture is not used here because its dialog
    // scope would already have done so.
    InitializeVisualCalculator();
    TFloatEdit edit;
    edit.SetValue(2);
    AnswerDialog([](TVisualCalcForm &form) {
        Type(form, QStringLiteral("SQRT(16)+0.5"));
        form.ButtonCalc->click();
        form.ButtonOk->click();
    });
    TMessageEvent message(WM_SHOW_CALCULATOR, 0, 0);
    // sendEvent is synchronous: it returns after the dialog has closed, so the value can be read
    // right away.
    QCoreApplication::sendEvent(&edit, &message);
    // The runner is global and would stay in place for later tests.
    SetCalculatorDialogRunner({});
    // SQRT(16) + 0.5 = 4.5 replaces the starting value 2.
    EXPECT_EQ(edit.GetValue(), 4.5L);
}

} // namespace
