/*
 * Checks how a floating-point edit turns values into text and text back into values, and how steps
 * move between them. The shared fixture supplies a focused edit and logs each notice with the text
 * shown at that moment. Tests set limits, digits or steps first, because a later write is clamped
 * and formatted by them, then write or type a value and compare text and number.
 */
#include "library/controls/tests/edits/ValueEditsTesting.h"
#include "library/controls/calculator/Calculator.h"
#include "library/controls/calculator/CalculatorPanel.h"
#include "library/controls/edits/FloatEdit.h"
#include "platform/testing/QtPrinters.h"

#include <QToolButton>
#include <cmath>

using FloatEditTest = ValueEditTest<TFloatEdit>;

TEST_F(FloatEditTest, AFreshEditShowsZeroAndTakesTheFormatOfDigits)
{
    EXPECT_EQ(edit->EditText(), "0");
    edit->SetDigits(2);
    EXPECT_EQ(edit->EditText(), "0.00");
    // More than 18 digits are cut down to 18 rather than refused.
    edit->SetDigits(30);
    EXPECT_EQ(edit->Digits(), 18);
}

TEST_F(FloatEditTest, ClampsIntoAUsableRange)
{
    edit->SetValue(150);
    EXPECT_EQ(edit->GetValue(), 100);
    EXPECT_EQ(edit->EditText(), "100");
    EXPECT_EQ(modifies, (Modifies{{mrManual, "100"}}));
    // The lower bound is still 0, so the range becomes 0..0. Clamping needs a lower bound below
    // the upper one; otherwise values pass unchanged.
    edit->SetMaxValue(0);
    edit->SetValue(-150);
    EXPECT_EQ(edit->GetValue(), -150) << "0..0 does not clamp";
    edit->SetMinValue(5);
    edit->SetMaxValue(1);
    edit->SetValue(150);
    EXPECT_EQ(edit->GetValue(), 150) << "5..1 does not clamp";
}

TEST_F(FloatEditTest, WritesTheLocaleSeparatorAndReadsBoth)
{
    FormatSettingsScope comma(WithSeparator(QLatin1Char(',')));
    // 2.5 and 1.5 are exact in binary, so the values can be compared for equality without a
    // tolerance.
    edit->SetValue(2.5L);
    EXPECT_EQ(edit->EditText(), "2,5");
    for (const char *typed : {"1.5", "1,5"}) {
        edit->SelectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit->GetValue(), 1.5L) << typed;
    }
    Leave();
    EXPECT_EQ(edit->EditText(), "1,5");
}

TEST_F(FloatEditTest, StepsSnapToTheGridByArrowsKeysAndWheel)
{
    // A step goes to the next multiple of the step 1, not by a full 1: 2.4 gives 3 upwards and 2
    // downwards, never 3.4 or 1.4.
    edit->SetValue(2.4L);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "3");
    edit->SetValue(2.4L);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), "2");
    Wheel(120);
    EXPECT_EQ(edit->EditText(), "3");
    // Control picks the large step 10, so 3 snaps to 10; Shift below picks the small step 0.1,
    // giving 10.1.
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), "10");
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit->EditText(), "10.1");
    QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), "0");
}

TEST_F(FloatEditTest, KeepsItsDigitsWhileStepping)
{
    edit->SetDigits(2);
    edit->SetStep(0.5L);
    edit->SetValue(1);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "1.50");
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit->EditText(), "1.55") << "the small step, Step / 10";
}

TEST_F(FloatEditTest, PrecisionRoundsOnlyTheText)
{
    // 2.3 / 0.5 = 4.6 rounds to 5 units of 0.5, which is 2.5.
    edit->SetPrecision(0.5L);
    edit->SetValue(2.3L);
    EXPECT_EQ(edit->EditText(), "2.5");
    EXPECT_EQ(edit->GetValue(), 2.5L) << "the text changed, so the value is read from it";
}

TEST_F(FloatEditTest, StepsByPercentComeBack)
{
    // Raised so that 110 is not clamped to 100. The step down divides by 1.1 where the step up
    // multiplied, so 110 returns to 100; taking 10% off would give 99.
    edit->SetMaxValue(1000);
    edit->SetStep(10);
    edit->SetStepStyle(ssByPercent);
    edit->SetValue(100);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "110");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), "100");
}

TEST_F(FloatEditTest, LargeStepFollowsStepUntilSetOtherwise)
{
    // 10 equals the automatic large step, ten times Step, so it is not held as a fixed value and
    // becomes 20 when Step becomes 2. A zero Step is replaced by 1.
    edit->SetLargeStep(10);
    EXPECT_EQ(edit->LargeStep(), 10);
    edit->SetStep(2);
    EXPECT_EQ(edit->LargeStep(), 20);
    edit->SetStep(0);
    EXPECT_EQ(edit->Step(), 1);
}

TEST_F(FloatEditTest, SteppingANoneEditGivesZeroAndNaNMakesItNone)
{
    edit->SetMinValue(-5);
    edit->SetAllowNone(true);
    edit->SetValue(std::nanl(""));
    EXPECT_TRUE(edit->GetNone());
    EXPECT_EQ(edit->GetValue(), -5) << "None reads the lower bound";
    // The first step out of None lands on 0; it does not count up from the -5 that None reads as,
    // which would give -4.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "0");
}

TEST_F(FloatEditTest, TypingFollowsAllowMinusAndAcceptsExponents)
{
    edit->SetAllowMinus(false);
    edit->SelectAll();
    // The minus and the x are refused as they are typed. 1e3 stays as typed until the edit is
    // left, and then 1000 is clamped to 100 with one notice.
    QTest::keyClicks(edit, QStringLiteral("-1e3x"));
    EXPECT_EQ(edit->EditText(), "1e3");
    Leave();
    EXPECT_EQ(edit->EditText(), "100");
    EXPECT_EQ(modifies.size(), 1u);
}

TEST_F(FloatEditTest, FormatsWithLeadingDigits)
{
    // Lets -5.27 through the clamp. The three leading digits count neither the minus nor the
    // fraction, so 5.3 becomes 005.3.
    edit->SetMinValue(-100);
    edit->SetLeadingDigits(3);
    edit->SetDigits(1);
    edit->SetValue(-5.27L);
    EXPECT_EQ(edit->EditText(), "-005.3");
}

TEST_F(FloatEditTest, TheCalculatorDialogSetsTheValueAndCancelLeavesIt)
{
    // An empty answer stands for a cancelled dialog; the lambda reads it by reference, so setting
    // it later changes the next run.
    std::optional<CalculatorResult> answer;
    CalculatorDialogScope dialog([&](CalculatorRequest &) { return answer; });
    edit->SetValue(12.5L);
    QTest::keyClick(edit, Qt::Key_F4);
    edit->CalculatorPanel()->ButtonByCaption(QStringLiteral("Ещё..."))->click();
    // Runs the event loop, so work the click has queued is done before the value is checked.
    QTest::qWait(20);
    EXPECT_EQ(edit->GetValue(), 12.5L);

    answer = CalculatorResult{QStringLiteral("7.25"), true};
    QTest::keyClick(edit, Qt::Key_F4);
    edit->CalculatorPanel()->ButtonByCaption(QStringLiteral("Ещё..."))->click();
    QTest::qWait(20);
    EXPECT_EQ(edit->EditText(), "7.25");
}
