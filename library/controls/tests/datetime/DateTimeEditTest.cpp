/*
 * Tests the date and time edit as a user meets it: keys typed at a caret position, the text that
 * results and the modifications reported. Values are day counts with the time as the fraction, so
 * 36526 is 1 January 2000 and 36526.75 is 18:00 on that day. The fixture supplies the edit, a log
 * of modifications with their reason and text, and a way to leave the control.
 */
#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/tests/edits/ValueEditsTesting.h"

#include "platform/base/Exception.h"

#include <QTest>

using DateTimeEditTest = ValueEditTest<TTimeEdit>;

TEST_F(DateTimeEditTest, ANewEditShowsTheFirstOf2000)
{
    EXPECT_EQ(edit->EditText(), QStringLiteral("01-01-2000"));
    EXPECT_EQ(edit->GetDateTime(), 36526);
    EXPECT_EQ(edit->EditMask(), QStringLiteral("99\\-99\\-9999;0;0"));
}

TEST_F(DateTimeEditTest, SetDateTimeWritesTheTextAndNotifiesOnce)
{
    edit->SetStyle(dtDateTime);
    edit->SetTimeView(dtHourMin);
    // Changes of style may have been logged already; clearing makes the count below cover
    // SetDateTime alone.
    modifies.clear();
    edit->SetDateTime(36526.75);
    EXPECT_EQ(edit->EditText(), QStringLiteral("01-01-2000 18:00"));
    ASSERT_EQ(modifies.size(), 1u);
    EXPECT_EQ(modifies[0].first, mrManual);
    // The value is the same as before, so no second modification is logged.
    edit->SetDateTime(36526.75);
    EXPECT_EQ(modifies.size(), 1u);
}

TEST_F(DateTimeEditTest, ArrowKeysStepTheFieldUnderTheCaret)
{
    edit->SetDateTime(EncodeDate(2000, 1, 15));
    // Caret 4 lies in the month, characters 3 and 4. A step down from January carries into the
    // year, and the month is selected afterwards.
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->EditText(), QStringLiteral("15-12-1999"));
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 2);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->EditText(), QStringLiteral("15-01-2000"));
}

TEST_F(DateTimeEditTest, AYearStepPast9999FailsAndKeepsTheValue)
{
    edit->SetDateTime(EncodeDate(9999, 5, 5));
    edit->setCursorPosition(8);
    // Years run up to 9999, so the write throws before the text changes.
    EXPECT_THROW(edit->SetDateYear(10000), EConvertError);
    EXPECT_EQ(edit->EditText(), QStringLiteral("05-05-9999"));
}

TEST_F(DateTimeEditTest, DeleteOverTheWholeTextMakesAnEditWithAllowNoneNone)
{
    edit->SetAllowNone(true);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(edit->GetNone());
    EXPECT_EQ(edit->EditText(), QString());
    // A digit leaves None: the empty text's value, then the digit typed over it.
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_FALSE(edit->GetNone());
    EXPECT_EQ(edit->EditText().size(), 10);
}

TEST_F(DateTimeEditTest, CtrlHomeSetsNow)
{
    // The clock is held at noon of a known day while this scope lives, so the result does not
    // depend on when the test runs.
    NowScope clock(EncodeDate(2009, 3, 17) + 0.5);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(edit->EditText(), QStringLiteral("17-03-2009"));
}

TEST_F(DateTimeEditTest, StyleAndPartProperties)
{
    edit->SetStyle(dtTime);
    edit->SetDateTime(EncodeTime(10, 30, 0, 0));
    EXPECT_EQ(edit->EditText(), QStringLiteral("10:30:00"));
    EXPECT_EQ(edit->DateYear(), 2000);
    edit->SetDateYear(1990); // no date part in the time style
    // Minute 75 wraps to 15 and leaves the hour at 10.
    edit->SetTimeMinute(75);
    EXPECT_EQ(edit->EditText(), QStringLiteral("10:15:00"));
    edit->SetStyle(dtDate);
    EXPECT_EQ(edit->EditText(), QStringLiteral("01-01-2000"));
    edit->SetDateTime(EncodeDate(2001, 3, 31));
    // March 31 has no counterpart in February 2001, so the day is cut to 28.
    edit->SetDateMonth(2);
    EXPECT_EQ(edit->EditText(), QStringLiteral("28-02-2001"));
    edit->SetStyle(dtDateTime);
    // A year before the zero date gives the value 0, which is 30-12-1899.
    edit->SetDateYear(1800);
    EXPECT_EQ(edit->EditText(), QStringLiteral("30-12-1899 00:00:00"));
}

TEST_F(DateTimeEditTest, LeavingNormalisesATypedText)
{
    edit->setCursorPosition(0);
    // The impossible date stays while it is typed. Leaving cuts the day to 29, since 2000 is a
    // leap year, and reports the corrected text.
    QTest::keyClicks(edit, QStringLiteral("3102"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("31-02-2000"));
    Leave();
    EXPECT_EQ(edit->EditText(), QStringLiteral("29-02-2000"));
    ASSERT_FALSE(modifies.empty());
    EXPECT_EQ(modifies.back(), std::make_pair(mrExit, QStringLiteral("29-02-2000")));
}
