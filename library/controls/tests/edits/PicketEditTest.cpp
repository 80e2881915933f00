/*
 * Checks an edit that shows a distance as whole units, a plus and a remainder, and steps whichever
 * part holds the caret. Tests place the caret before sending a key because it decides the step.
 */
#include "library/controls/tests/edits/ValueEditsTesting.h"
#include "library/controls/edits/PicketEdit.h"
#include "platform/testing/QtPrinters.h"

using PicketEditTest = ValueEditTest<TPicketEdit>;

TEST_F(PicketEditTest, StartsAtZeroWithTheWideRange)
{
    EXPECT_EQ(edit->EditText(), "0+00.00");
    EXPECT_EQ(edit->MinValue(), -1000000);
    EXPECT_EQ(edit->MaxValue(), 1000000);
    edit->SetValue(12345);
    EXPECT_EQ(edit->EditText(), "123+45.00");
}

TEST_F(PicketEditTest, TheArrowsStepThePartUnderTheCaretAndSelectIt)
{
    // The plus now splits at thousands: 12345.678 is 12+345.678. Up gives 13+000 at the units, 350
    // at the remainder and .51 at the hundredths, each snapped to its own step.
    edit->SetPlusDigits(3);
    const struct
    {
        long double value;
        int caret;
        const char *text;
        const char *selected;
    } cases[] = {
        {12345.678L, 0, "13+000.00", "13"},
        {12345.678L, 4, "12+350.00", "350"},
        {12345.5L, 8, "12+345.51", "51"},
    };
    for (const auto &c : cases) {
        edit->SetValue(c.value);
        edit->setCursorPosition(c.caret);
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->EditText(), c.text);
        EXPECT_EQ(edit->selectedText(), c.selected) << c.text;
    }
}

TEST_F(PicketEditTest, DefaultPlusDigitsStepByOneTenAndAHundred)
{
    edit->SetValue(12345);
    // Caret 5 lies after the plus, so Up adds 1 to the remainder; at 0 it would step by 100.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), "123+46.00");
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->EditText(), "123+50.00") << "the large step 10 within the remainder";
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), "123+00.00") << "the value first snaps to the step of 100";
    Wheel(120);
    EXPECT_EQ(edit->EditText(), "124+00.00") << "the selection keeps the whole units under the caret";

    // With no plus there is one whole part, so PageUp adds 10 even at caret 0.
    edit->SetPlusDigits(0);
    EXPECT_EQ(edit->EditText(), "12400.00");
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->EditText(), "12410.00");
}

TEST_F(PicketEditTest, AnEmptyTextReadsZeroAndTypedTextIsNormalisedWhenLeft)
{
    edit->SelectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->GetValue(), 0);
    // Reads as 1 * 100 + 5 = 105; the remainder is padded on leaving.
    QTest::keyClicks(edit, QStringLiteral("1+5"));
    Leave();
    EXPECT_EQ(edit->EditText(), "1+05.00");
    EXPECT_EQ(edit->GetValue(), 105);
}
