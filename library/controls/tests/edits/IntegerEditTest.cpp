/*
 * Checks an integer edit's clamping, rounding, stepping, typing, pasting and calculator pane. It
 * runs on the shared fixture with a focused edit, a second control to leave to, and a log of
 * notices paired with their text. Much of it turns on when a text is normalised: a program's write
 * is shaped at once, while typed or pasted text may stay raw until the edit is left or the pane
 * closes. Limits are set before values, since a write is clamped to those in force.
 */
#include "library/controls/tests/edits/ValueEditsTesting.h"
#include "library/controls/calculator/Calculator.h"
#include "library/controls/calculator/CalculatorPanel.h"
#include "library/controls/edits/IntegerEdit.h"
#include "platform/testing/QtPrinters.h"

#include <QClipboard>
#include <QToolButton>

using IntegerEditTest = ValueEditTest<TIntegerEdit>;

TEST_F(IntegerEditTest, Defaults)
{
    EXPECT_EQ(edit->EditText(), "0");
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 100);
    EXPECT_EQ(edit->Step(), 1);
    EXPECT_EQ(edit->LargeStep(), 10);
    // A tenth of the step 1 would round to 0, which could not move the value, so the small step is
    // 1.
    EXPECT_EQ(edit->SmallStep(), 1);
    EXPECT_FALSE(edit->ButtonShow());
    EXPECT_EQ(edit->ButtonHint(), "Калькулятор");
}

TEST_F(IntegerEditTest, SetValueClampsAndNotifies)
{
    edit->SetValue(150);
    EXPECT_EQ(edit->EditText(), "100");
    EXPECT_EQ(modifies, (Modifies{{mrManual, "100"}}));
    edit->SetRangeCheck(false);
    edit->SetValue(150);
    EXPECT_EQ(edit->EditText(), "150");

    edit->SetRangeCheck(true);
    edit->SetMaxValue(0);
    edit->SetValue(-20);
    EXPECT_EQ(edit->GetValue(), -20) << "a range of 0..0 does not clamp";
    // Set by name through Qt's property system, which shows that the limits and the value are also
    // reachable as properties.
    edit->setProperty("MinValue", 10);
    edit->setProperty("MaxValue", 5);
    edit->SetValue(150);
    EXPECT_EQ(edit->property("Value").toLongLong(), 150) << "an inverted range does not clamp";
}

TEST_F(IntegerEditTest, ValuesAre64Bit)
{
    // Both numbers exceed 32 bits. The upper bound has to be raised first, or the value would be
    // clamped to 100.
    edit->SetMaxValue(10'000'000'000'000LL);
    edit->SetValue(5'000'000'000'000LL);
    EXPECT_EQ(edit->EditText(), "5000000000000");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->GetValue(), 5'000'000'000'001LL);
}

TEST_F(IntegerEditTest, PrecisionAndLeadingDigitsShapeTheText)
{
    edit->SetMinValue(-100);
    // The text goes to the nearest multiple of 5: 12 / 5 = 2.4 gives 10, 13 / 5 = 2.6 gives 15,
    // and -12 mirrors 12.
    edit->SetPrecision(5);
    edit->SetValue(12);
    EXPECT_EQ(edit->EditText(), "10");
    edit->SetValue(13);
    EXPECT_EQ(edit->EditText(), "15");
    edit->SetValue(-12);
    EXPECT_EQ(edit->EditText(), "-10");
    // Rounding is switched off again; with 5 still in force, -7 would show as -5. The minus is not
    // counted among the three leading digits.
    edit->SetPrecision(0);
    edit->SetLeadingDigits(3);
    edit->SetValue(-7);
    EXPECT_EQ(edit->EditText(), "-007");
}

TEST_F(IntegerEditTest, ExplicitStepsEqualToTheAutomaticOnesBecomeAutomatic)
{
    // The automatic steps are a tenth and ten times Step: 1.5 rounds up to 2, and 15 * 10 is 150.
    edit->SetStep(15);
    EXPECT_EQ(edit->SmallStep(), 2);
    EXPECT_EQ(edit->LargeStep(), 150);
    // Equal to the automatic value, so it keeps following Step and becomes 200 when Step is 20.
    edit->SetLargeStep(150);
    edit->SetStep(20);
    EXPECT_EQ(edit->LargeStep(), 200);
    // Differs from the automatic 200, so it is held as set. With Step 7 the automatic value would
    // be 7 * 10 = 70 too, so both readings agree.
    edit->SetLargeStep(70);
    edit->SetStep(7);
    EXPECT_EQ(edit->LargeStep(), 70);
    edit->SetStep(0);
    EXPECT_EQ(edit->Step(), 1);
}

TEST_F(IntegerEditTest, ArrowsKeysAndTheWheelStep)
{
    edit->SetMaxValue(1000);
    edit->SetStep(10);
    edit->SetValue(37);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "40");
    edit->SetValue(37);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), "30");
    // Without rounding a step is plainly added: PageUp takes 37 by the large step 100 to 137, the
    // wheel adds 10, and Shift with the wheel takes off the small step 1.
    edit->SetRoundUpDown(false);
    edit->SetValue(37);
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->EditText(), "137");
    Wheel(120);
    EXPECT_EQ(edit->EditText(), "147");
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(edit->EditText(), "146");
    // Control with PageUp jumps to the upper bound instead of stepping.
    QTest::keyClick(edit, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), "1000");
    edit->SetRoundUpDown(true);
    edit->SetMinValue(5);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), "5") << "zero clamped into the range";
    // With rounding back on, the large step snaps to hundreds: 5 goes to 100, then 200, then 300.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), "200") << "the large step";
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->GetValue(), 300);
}

TEST_F(IntegerEditTest, StepsByPercentComeBack)
{
    edit->SetMaxValue(1000);
    edit->SetStep(10);
    edit->SetStepStyle(ssByPercent);
    edit->SetValue(200);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "220");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), "200");
    // 10% of 3 is 0.3, which would round back to 3; a percent step moves by at least 1, so the
    // edit cannot get stuck.
    edit->SetValue(3);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "4");
}

TEST_F(IntegerEditTest, TypingTakesDigitsAndOneMinusWhereNegativesAreAllowed)
{
    // The lower bound is 0, so the minus is refused along with the dot and the letter. Once it is
    // -10, a leading minus is taken but a second one is not.
    edit->SelectAll();
    QTest::keyClicks(edit, QStringLiteral("-1.2a"));
    EXPECT_EQ(edit->EditText(), "12");
    edit->SetMinValue(-10);
    edit->SelectAll();
    QTest::keyClicks(edit, QStringLiteral("-5-"));
    EXPECT_EQ(edit->EditText(), "-5");
}

TEST_F(IntegerEditTest, ANegativeFractionReadsAsItsWholePart)
{
    edit->SetMinValue(-10);
    edit->SelectAll();
    // Typing would refuse the dot, so the fraction comes in through the clipboard. It is cut
    // towards zero, giving -3 and not -4.
    QGuiApplication::clipboard()->setText(QStringLiteral("-3.5"));
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetValue(), -3);
}

TEST_F(IntegerEditTest, APastedTextIsNotifiedOnceWithExitAsTheTextItReadsWhenTheEditIsLeft)
{
    struct Case { const char *pasted; const char *shown; Modifies notices; };
    const Case cases[] = {
        {"12.9", "12", {{mrExit, "12"}}},
        {"150", "100", {{mrExit, "100"}}},
        {"7", "7", {{mrExit, "7"}}},
        {",5", "0", {}}, // reads 0, which was the text last notified
    };
    for (const Case &c : cases) {
        edit->SetValue(0);
        edit->setFocus();
        // Cleared after the write and the focus change, so the log holds just what pasting and
        // leaving cause. The write has also made 0 the last notified text, which the last case
        // relies on.
        modifies.clear();
        edit->SelectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->PasteFromClipboard();
        Leave();
        EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.shown)) << c.pasted;
        EXPECT_EQ(modifies, c.notices) << c.pasted;
    }
}

TEST_F(IntegerEditTest, AnEmptyTextReadsTheLowerBoundAndANoneEditStaysNone)
{
    edit->SetMinValue(3);
    edit->SelectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // The empty text reads as the bound at once, but the bound is written into the text only when
    // the edit is left.
    EXPECT_EQ(edit->GetValue(), 3);
    Leave();
    EXPECT_EQ(edit->EditText(), "3");

    edit->SetAllowNone(true);
    edit->SetNone(true);
    // Moving the bound must not write a number into a None edit, which would end None.
    edit->SetMinValue(4);
    EXPECT_TRUE(edit->GetNone());
}

TEST_F(IntegerEditTest, ThePaneComputesOnTheEditsText)
{
    edit->SetValue(12);
    modifies.clear();
    QTest::keyClick(edit, Qt::Key_F4);
    TCalculatorPanel *panel = edit->CalculatorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->size(), QSize(163, 138));
    // With the pane open the plus is an operator on the text already there, so 12 + 3 gives 15;
    // the edit's own typing rules would refuse it.
    QTest::keyClicks(edit, QStringLiteral("+3"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->EditText(), "15");
    EXPECT_TRUE(edit->IsDroppedDown()) << "Return is equals while the pane is open";

    panel->ButtonByCaption(QStringLiteral("7"))->click();
    panel->ButtonByCaption(QStringLiteral("/"))->click();
    // Division by zero leaves 0 in the edit, not an error text.
    panel->ButtonByCaption(QStringLiteral("0"))->click();
    panel->ButtonByCaption(QStringLiteral("="))->click();
    EXPECT_EQ(edit->EditText(), "0");

    // The pane accepts a fraction that the integer edit itself does not; closing it cuts 9.5 to 9.
    QTest::keyClicks(edit, QStringLiteral("9.5"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(edit->EditText(), "9") << "closing the pane normalises the display";
}

TEST_F(IntegerEditTest, MoreOpensTheDialogAndCancelLeavesTheValue)
{
    std::optional<CalculatorResult> answer;
    CalculatorRequest seen;
    CalculatorDialogScope dialog([&](CalculatorRequest &request) {
        // Copied because the request is examined after the dialog call has returned.
        seen = request;
        return answer;
    });
    edit->SetValue(12);
    QTest::keyClick(edit, Qt::Key_F4);
    edit->CalculatorPanel()->ButtonByCaption(QStringLiteral("Ещё..."))->click();
    QTest::qWait(20);
    // Opening the dialog closes the pane, even when the dialog is then cancelled.
    EXPECT_FALSE(edit->IsDroppedDown());
    EXPECT_EQ(seen.expression, "12");
    EXPECT_TRUE(seen.integerMode);
    EXPECT_EQ(edit->EditText(), "12");

    answer = CalculatorResult{QStringLiteral("42"), false};
    QTest::keyClick(edit, Qt::Key_F4);
    edit->CalculatorPanel()->ButtonByCaption(QStringLiteral("Ещё..."))->click();
    QTest::qWait(20);
    EXPECT_EQ(edit->EditText(), "42");
}
