/*
 * Drives the angle edit through its setters, the keyboard and its drop-down pane, and compares the
 * texts of the degrees, minutes and seconds fields. The fixture supplies the edit, a second
 * control to move the focus to and the list of recorded modifications. Actions in the pane post
 * their closing, so those tests check the state once before and once after the posted events are
 * delivered.
 */
#include "library/controls/angles/AngleEdit.h"
#include "library/controls/calculator/Calculator.h"
#include "library/controls/panes/AnglePanel.h"
#include "library/controls/tests/edits/ValueEditsTesting.h"

#include "platform/base/Color.h"

#include <QToolButton>

namespace {

class AngleEditTest : public ValueEditTest<TAngleEdit>
{
protected:
    // The degrees are the text of the edit itself; minutes and seconds are separate edits
    // belonging to it.
    QStringList Texts() const
    {
        return {edit->EditText(), edit->MinutesEdit()->EditText(), edit->SecondsEdit()->EditText()};
    }
    QWidget *Focus() const { return QApplication::focusWidget(); }
    static void FocusPart(QWidget *part) { part->setFocus(Qt::TabFocusReason); }
};

} // namespace

TEST_F(AngleEditTest, ShowsTheAngleInItsThreeParts)
{
    struct Case { double angle; TAngleRange range; QStringList texts; };
    // In the first case 0.5042 x 60 is 30.252 minutes, and 0.252 x 60 is 15.12 seconds.
    // 359.99999999 rounds up to 360 and does not wrap to 0. The range folds the others: 100 - 180
    // = -80 and -30 + 360 = 330.
    const Case cases[] = {
        {45.5042, arUnlimited, {"45", "30", "15.12"}},
        {359.99999999, arUnlimited, {"360", "00", "00"}},
        {-0.5, arUnlimited, {"-0", "30", "00"}},
        {100, ar90_90, {"-80", "00", "00"}},
        {-30, ar0_360, {"330", "00", "00"}},
    };
    for (const Case &c : cases) {
        edit->SetRange(c.range);
        edit->SetAngle(c.angle);
        EXPECT_EQ(Texts(), c.texts) << c.angle;
    }
    edit->SetRange(arUnlimited);
    edit->SetAngle(-0.5);
    // The degrees field shows "-0" here, so the sign must survive although the number of degrees
    // is zero.
    EXPECT_DOUBLE_EQ(double(edit->GetAngle()), -0.5);
}

TEST_F(AngleEditTest, APartWrittenAloneIsClampedAndCarried)
{
    edit->SetAngle(10);
    modifies.clear();
    // 75 is cut to 60 minutes, and 10 degrees 60 minutes then reads as 11 degrees. Clamping and
    // carrying together count as one modification.
    edit->SetMinutes(75);
    EXPECT_EQ(Texts(), (QStringList{"11", "00", "00"}));
    EXPECT_EQ(modifies.size(), 1u);
}

TEST_F(AngleEditTest, AnInfiniteOrEmptyAngleIsNone)
{
    edit->SetAllowNone(true);
    edit->SetAngle(std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(edit->GetNone());
    EXPECT_EQ(Texts(), (QStringList{"", "", ""}));
    edit->SetAngle(12.5);
    EXPECT_FALSE(edit->GetNone());
    // The radians setter must recognise an empty value too; the edit held 12.5 just before, so
    // None is newly set here.
    edit->SetRadians(std::nanl(""));
    EXPECT_TRUE(edit->GetNone());
}

TEST_F(AngleEditTest, KeysWalkThePartsAndTabLeavesFromTheSeconds)
{
    edit->SetAngle(12.5);
    ASSERT_EQ(Focus(), edit);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(Focus(), edit->MinutesEdit());
    QTest::keyClick(Focus(), Qt::Key_Space);
    EXPECT_EQ(Focus(), edit->SecondsEdit());
    // Left moves to the previous part only from the start of the text, so the cursor is put there
    // first. It arrives at the end of the minutes, position 2 of "30".
    edit->SecondsEdit()->setCursorPosition(0);
    QTest::keyClick(Focus(), Qt::Key_Left);
    EXPECT_EQ(Focus(), edit->MinutesEdit());
    EXPECT_EQ(edit->MinutesEdit()->cursorPosition(), 2);
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), edit);
    // The mirror case: Right at the end of the degrees enters the minutes at position 0.
    edit->setCursorPosition(int(edit->EditText().size()));
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(Focus(), edit->MinutesEdit());
    EXPECT_EQ(edit->MinutesEdit()->cursorPosition(), 0);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), edit->SecondsEdit());
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), edit->MinutesEdit());
    // From the minutes, the first Tab reaches the seconds and the second leaves the angle edit for
    // the other control.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), other);
}

// In the minutes and seconds Up enlarges the shown number, which makes a negative angle smaller:
// 10 seconds become 11. In the degrees Up raises the angle itself, from -10 to -9, while the
// minutes and seconds keep their texts.
TEST_F(AngleEditTest, UpInTheSecondsOfANegativeAngleAddsASecond)
{
    edit->SetAngle(-(10 + 10 / 3600.0));
    edit->SecondsEdit()->setFocus();
    QTest::keyClick(edit->SecondsEdit(), Qt::Key_Up);
    EXPECT_EQ(Texts(), (QStringList{"-10", "00", "11"}));
    edit->MinutesEdit()->setFocus();
    QTest::keyClick(edit->MinutesEdit(), Qt::Key_Up);
    EXPECT_EQ(Texts(), (QStringList{"-10", "01", "11"}));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Texts(), (QStringList{"-9", "01", "11"}));
}

TEST_F(AngleEditTest, LimitKeysSetHalfATurnOrNothing)
{
    edit->SetAngle(33);
    QTest::keyClick(edit, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"180", "00", "00"}));
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"0", "00", "00"}));
}

TEST_F(AngleEditTest, PrecisionDegreesHidesTheParts)
{
    edit->SetPrecision(apDegrees);
    // The unused parts are parked far to the left of the visible area, so their position is what
    // the test looks at.
    EXPECT_LT(edit->MinutesEdit()->x(), -100);
    EXPECT_LT(edit->SecondsEdit()->x(), -100);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(Focus(), edit);
    // With so little room the computed width of the minutes could drop below zero; it must not.
    edit->resize(20, edit->height()); // a narrow edit
    edit->SetPrecision(apDegreesMinutesSeconds);
    EXPECT_GE(edit->MinutesEdit()->width(), 0);
}

TEST_F(AngleEditTest, APresetSetsTheAngleAndClosesThePaneOnTheNextTurn)
{
    // The range is set before the pane opens, and the preset buttons checked below are the ones
    // for this range.
    edit->SetRange(ar1_270);
    edit->DropDown();
    auto *pane = qobject_cast<TAnglePanel *>(edit->PopupControl());
    ASSERT_TRUE(pane);
    auto *first = pane->findChild<QToolButton *>(QStringLiteral("PresetButton1"));
    EXPECT_EQ(first->text(), QStringLiteral("30°"));
    pane->findChild<QToolButton *>(QStringLiteral("PresetButton4"))->click();
    EXPECT_EQ(Texts(), (QStringList{"180", "00", "00"}));
    // The angle changes during the click, but the pane is still open until the posted message is
    // delivered.
    EXPECT_TRUE(edit->IsDroppedDown());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(edit->IsDroppedDown());
}

TEST_F(AngleEditTest, ANoneDialHasNoHandAndNoBlackCentre)
{
    edit->SetAllowNone(true);
    edit->SetAngle(90);
    edit->DropDown();
    auto *pane = qobject_cast<TAnglePanel *>(edit->PopupControl());
    const QImage withHand = pane->Dial()->Render();
    const int cx = withHand.width() / 2;
    const int cy = withHand.height() / 2;
    EXPECT_EQ(withHand.pixelColor(cx, cy), QColor(Qt::black));
    // At 90 degrees the hand points right, so a pixel 15 to the right of the centre lies on it.
    // Without a value the same pixel shows the window colour.
    EXPECT_EQ(withHand.pixelColor(cx + 15, cy), QColor(Qt::black)); // the hand at 90 degrees
    edit->SetNone(true);
    const QImage none = pane->Dial()->Render();
    EXPECT_EQ(none.pixelColor(cx, cy), ColorToQColor(Colors::clBtnShadow)); // the grey disk stays
    EXPECT_EQ(none.pixelColor(cx + 15, cy), ColorToQColor(Colors::clWindow));
}

TEST_F(AngleEditTest, ATypedPartIsNotifiedWhenTheFocusLeavesTheAngleEdit)
{
    edit->SetAngle(10);
    // Drops the notifications of the setup, so that the count below covers the typing alone.
    modifies.clear();
    FocusPart(edit->SecondsEdit());
    edit->SecondsEdit()->selectAll();
    QTest::keyClicks(edit->SecondsEdit(), QStringLiteral("30"));
    FocusPart(edit->MinutesEdit());
    EXPECT_TRUE(modifies.empty()); // still inside the angle edit
    Leave();
    // Moving between the parts reports nothing; leaving the whole edit reports the typed seconds
    // once, with mrExit as the reason.
    ASSERT_EQ(modifies.size(), 1u);
    EXPECT_EQ(modifies[0].first, mrExit);
    EXPECT_DOUBLE_EQ(double(edit->GetAngle()), 10 + 30 / 3600.0);
}

TEST_F(AngleEditTest, TheCalculatorButtonClosesThePaneThenAsksTheCalculator)
{
    edit->SetAngle(30);
    std::vector<QString> asked;
    CalculatorDialogScope calculator([&](CalculatorRequest &request) -> std::optional<CalculatorResult> {
        asked.push_back(request.expression);
        return CalculatorResult{QStringLiteral("45.25"), true};
    });
    edit->DropDown();
    edit->PopupControl()->findChild<QToolButton *>(QStringLiteral("CalculatorButton"))->click();
    // The calculator must not open from within the click. It follows with the posted events, after
    // which the pane is closed as well.
    EXPECT_TRUE(asked.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(edit->IsDroppedDown());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("30"));
    EXPECT_EQ(Texts(), (QStringList{"45", "15", "00"}));
}

TEST_F(AngleEditTest, DraggingOnTheDialSetsTheAngleInTheEditsOrientation)
{
    edit->SetOrigin(aoRightCCW);
    edit->DropDown();
    auto *pane = qobject_cast<TAnglePanel *>(edit->PopupControl());
    TAngleSelector *dial = pane->Dial();
    // A point 20 pixels left of the centre. With the origin at the right, that is half a turn, so
    // the press alone already gives 180 degrees.
    const QPoint nineOClock(dial->width() / 2 - 20, dial->height() / 2);
    QTest::mousePress(dial, Qt::LeftButton, Qt::NoModifier, nineOClock);
    EXPECT_EQ(Texts(), (QStringList{"180", "00", "00"}));
    QTest::mouseRelease(dial, Qt::LeftButton, Qt::NoModifier, nineOClock);
    EXPECT_TRUE(edit->IsDroppedDown());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(edit->IsDroppedDown());
}
