/*
 * Checks the editors that property rows open inside the tree: how Tab leaves them, when a typed
 * value reaches the row, how wide they are and who outlives whom. A test adds rows under Root(),
 * selects one to open its editor, sends keys to that editor and then delivers the posted events
 * before looking at the row. That delivery matters because moves between rows and commits are only
 * expected once the queue has run. The changes counter of the fixture shows whether an edit was
 * reported once, more often or not at all.
 */
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/tests/editors/EditorTreeFixture.h"
#include "platform/base/FormatSettings.h"

#include <numbers>

namespace {

using InPlaceEditors = EditorTreeFixture;

// Walks down one list of rows, so the order in which they are added is the order Tab must follow.
TEST_F(InPlaceEditors, TabMovesAsTheEditorKindSays)
{
    auto *text1 = Root()->AddText("a", "1", {1});
    auto *text2 = Root()->AddText("b", "2", {2});
    auto *point = Root()->AddPoint("p", {1, 2}, 1.0, {3});
    auto *seconds = Root()->AddAngleEx("s", 0.5, apDegreesMinutesSeconds, arUnlimited, aoRightCCW, {4});
    auto *degrees = Root()->AddAngleEx("d", 0.5, apDegrees, arUnlimited, aoRightCCW, {5});
    auto *last = Root()->AddText("z", "", {6});

    Select(text1);
    text1->Editor()->setFocus();
    Press(text1->Editor(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), text2);
    ASSERT_TRUE(text2->Editor());
    Press(text2->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), text1);

    Select(point);
    point->Editor1()->setFocus();
    // Both coordinate editors belong to one row, so Tab moves between them at once and no posted
    // events are delivered before the check. Only Tab in the second editor leaves the row.
    Press(point->Editor1(), Qt::Key_Tab);
    EXPECT_TRUE(point->Editor2()->hasFocus());
    Press(point->Editor2(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(point->Editor1()->hasFocus());
    point->Editor2()->setFocus();
    Press(point->Editor2(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), seconds);

    seconds->Editor()->setFocus();
    Press(seconds->Editor(), Qt::Key_Tab);
    DeliverTwice();
    // An angle with minutes keeps the selection on its row and moves the focus to the minutes
    // part. The degrees-only row further down has no such part, so there Tab goes straight to the
    // next row.
    EXPECT_EQ(tree->GetSelectedProperty(), seconds);
    EXPECT_TRUE(seconds->Editor()->MinutesEdit()->hasFocus());

    Select(degrees);
    degrees->Editor()->setFocus();
    Press(degrees->Editor(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), last);
}

TEST_F(InPlaceEditors, MemoComboAndDateEditorsHandTabToTheTree)
{
    auto *memo = Root()->AddMemo("m", "text", 3, {1});
    auto *choice = Root()->AddIntCombo("c", 0, {"a", "b"}, {2});
    auto *date = Root()->AddDate("d", 45000, {3});
    auto *last = Root()->AddText("z", "", {4});
    Select(memo);
    memo->Editor()->setFocus();
    Press(memo->Editor(), Qt::Key_Tab);
    DeliverTwice();
    // A memo could take Tab as text, so the unchanged value shows that the key was used for
    // navigation alone.
    EXPECT_EQ(memo->Value(), "text");
    EXPECT_EQ(tree->GetSelectedProperty(), choice);
    choice->Editor()->setFocus();
    Press(choice->Editor(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), date);
    date->Editor()->setFocus();
    Press(date->Editor(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), last);
}

TEST_F(InPlaceEditors, TheLastAnglePartHandsTheFocusToTheTree)
{
    auto *angle = Root()->AddAngleEx("d", 0.5, apDegreesMinutes, arUnlimited, aoRightCCW, {1});
    auto *next = Root()->AddText("z", "", {2});
    Select(angle);
    // Starts in the minutes part, the last one for this format, where Tab must leave the row and
    // not move on inside it.
    angle->Editor()->MinutesEdit()->setFocus();
    Press(angle->Editor()->MinutesEdit(), Qt::Key_Tab);
    DeliverTwice();
    EXPECT_EQ(tree->GetSelectedProperty(), next);
}

TEST_F(InPlaceEditors, ANonInteractiveNumberCommitsOnceOnEnterOrFocusOut)
{
    auto *number = Root()->AddInteger("n", 0, {1});
    Root()->AddText("t", "", {2});
    Select(number);
    TIntegerEditInProperty *editor = number->Editor();
    editor->setFocus();
    editor->selectAll();
    // Replaces the selected 0 with 42. Until Return is pressed, neither the row's value nor the
    // change count may move.
    QTest::keyClicks(editor, "42");
    DeliverPosted();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(number->Value(), 0);
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPosted();
    EXPECT_EQ(number->Value(), 42);
    EXPECT_EQ(changes, 1);

    // Return leaves the focus in the editor with the caret behind 42, so the 7 is appended and the
    // text becomes 427.
    QTest::keyClicks(editor, "7");
    DeliverPosted();
    EXPECT_EQ(changes, 1);
    // Losing the focus is the second way to commit. The count goes from 1 to 2, so the earlier
    // Return is not reported again.
    tree->setFocus();
    DeliverPosted();
    EXPECT_EQ(number->Value(), 427);
    EXPECT_EQ(changes, 2);
}

TEST_F(InPlaceEditors, ADigitTypedIntoTheSelectedRowLandsInItsEditor)
{
    auto *number = Root()->AddInteger("n", 0, {1});
    Select(number);
    tree->setFocus();
    ASSERT_FALSE(number->Editor()->hasFocus());
    // The key goes to the tree and not to the editor. The tree has to move the focus and pass the
    // digit on, or the first character typed would be lost.
    Press(tree.get(), Qt::Key_5, Qt::NoModifier, "5");
    DeliverPosted();
    EXPECT_TRUE(number->Editor()->hasFocus());
    EXPECT_TRUE(number->Editor()->EditText().contains('5')) << number->Editor()->EditText().toStdString();
}

TEST_F(InPlaceEditors, EditorWidthsFollowTheLimitAndTheCell)
{
    auto *number = Root()->AddInteger("n", 0, {1});
    auto *point = Root()->AddPoint("p", {0, 0}, 1.0, {2});
    struct Case
    {
        int cell;
        int number;
        int first;
        int second;
    };
    // The number editor is as wide as its cell up to 100, and each point editor takes half the
    // cell up to 100. A cell of 150 gives 100 for the number and 75 for each coordinate, while a
    // cell of 80 gives 80 and 40.
    for (const Case &c : {Case{300, 100, 100, 100}, Case{150, 100, 75, 75}, Case{80, 80, 40, 40}}) {
        number->ShowEditor(&host, QRect(10, 5, c.cell, 18));
        point->ShowEditor(&host, QRect(10, 30, c.cell, 18));
        EXPECT_EQ(number->Editor()->width(), c.number) << c.cell;
        EXPECT_EQ(point->Editor1()->geometry(), QRect(10, 30, c.first, 18)) << c.cell;
        // The second editor starts where the first ends: with a cell of 150 that is x = 10 + 75 =
        // 85.
        EXPECT_EQ(point->Editor2()->geometry(), QRect(10 + c.first, 30, c.second, 18)) << c.cell;
    }
}

TEST_F(InPlaceEditors, AnEditorFreedWithItsParentLeavesTheRowWithoutOne)
{
    auto *number = Root()->AddInteger("n", 0, {1});
    auto *parent = new QWidget(&host);
    number->ShowEditor(parent, QRect(0, 0, 100, 18));
    ASSERT_TRUE(number->Editor());
    // Qt deletes the editor together with its parent, behind the row's back. The row must then
    // report no editor, accept HideEditor() without one and be able to create a new one.
    delete parent;
    EXPECT_EQ(number->Editor(), nullptr);
    number->HideEditor();
    number->ShowEditor(&host, QRect(0, 0, 100, 18));
    EXPECT_NE(number->Editor(), nullptr);
}

TEST_F(InPlaceEditors, DestroyingTheTreeWithAnOpenEditorIsSafe)
{
    auto *angle = Root()->AddAngle("a", 1.0, {1});
    Select(angle);
    ASSERT_TRUE(angle->Editor());
    // A QPointer turns null when its widget is destroyed, so it can be read after the tree has
    // gone. The row pointer cannot, because the row goes with the tree.
    QPointer<QWidget> editor = angle->Editor();
    tree.reset();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(InPlaceEditors, MinusInfinityStaysThroughTheEditor)
{
    auto *real = Root()->AddDouble("r", -std::numeric_limits<double>::infinity(), {1});
    Root()->AddText("t", "", {2});
    Select(real);
    TCustomFloatEdit *editor = real->Editor();
    EXPECT_EQ(editor->EditText(), "-INF");
    editor->setFocus();
    // Return and the loss of focus are both commit points. Since the text was not edited, neither
    // may turn "-INF" into another value or count as a change.
    QTest::keyClick(editor, Qt::Key_Return);
    tree->setFocus();
    DeliverPosted();
    EXPECT_EQ(real->Value(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ReadFloatEditor(editor, real->Value()), -std::numeric_limits<double>::infinity());
}

TEST_F(InPlaceEditors, AnEditOfTheSecondCoordinateLeavesTheFirstAlone)
{
    auto *point = Root()->AddPoint("p", {1, 5}, 1.0, {1});
    point->AllowNone = true;
    // Marks X as none while its number stays 1, so the test can tell whether a commit of Y touches
    // either the flag or the number.
    point->SetXNone(true);
    Select(point);
    TCustomFloatEdit *second = point->Editor2();
    second->setFocus();
    second->selectAll();
    QTest::keyClicks(second, "8");
    QTest::keyClick(second, Qt::Key_Return);
    DeliverPosted();
    EXPECT_EQ(point->Y, 8);
    EXPECT_EQ(point->X, 1);
    EXPECT_TRUE(point->XNone());
    EXPECT_EQ(changes, 1);
}

// The date-time editor is wide enough for its text beside its arrows: a blank column stays
// between the drawn time and the arrows.
TEST_F(InPlaceEditors, TheDateTimeEditorShowsItsTextClearOfItsArrows)
{
    // Pins the date and time formats, so that the width of the text does not depend on the locale
    // of the machine.
    FormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    settings.LongTimeFormat = QStringLiteral("HH:mm:ss");
    FormatSettingsScope scope(settings);
    auto *moment = Root()->AddDateTime("t", 45123.625, {1});
    moment->SetKind(dtDateTime);
    moment->ShowEditor(&host, QRect(10, 5, 300, 18));
    TTimeEdit *editor = moment->Editor();
    ASSERT_NE(editor, nullptr);
    QCoreApplication::processEvents();
    const QImage picture = editor->grab().toImage();
    // Left edge of the arrows with two pixels of margin. The loop looks for dark pixels (grey
    // below 100) to the left of it and skips three rows at the top and bottom.
    const int arrowsLeft = editor->width() - editor->ArrowsWidth() - 2;
    int rightmostText = -1;
    for (int x = 0; x < arrowsLeft; ++x)
        for (int y = 3; y < picture.height() - 3; ++y)
            if (qGray(picture.pixel(x, y)) < 100)
                rightmostText = x;
    // Guards the next check, which an empty editor would pass with rightmostText still at -1.
    EXPECT_GT(rightmostText, 40) << "the text is drawn";
    // The last dark column may be arrowsLeft - 2 at most, so column arrowsLeft - 1 stays blank.
    EXPECT_LT(rightmostText, arrowsLeft - 1) << "the arrows cover the end of the text";
    EXPECT_LE(editor->width(), 300);
}

// The angle row and its editor show the same degrees and minutes.
TEST_F(InPlaceEditors, TheAngleEditorShowsWhatItsRowShows)
{
    // 0.0001 radians is about a third of a minute, which covers an angle of zero whole degrees.
    for (const double radians : {0.5, 1.0, 2.0, 0.0001}) {
        auto *angle = Root()->AddAngleEx("a", radians, apDegreesMinutes, arUnlimited, aoRightCCW, {9});
        angle->ShowEditor(&host, QRect(10, 5, 200, 18));
        TAngleEdit *editor = angle->Editor();
        ASSERT_NE(editor, nullptr);
        // Rebuilds the row's text from the two edits. The minutes are padded to two digits, so "5"
        // becomes "05" before the comparison.
        const QString shown = editor->text().trimmed() + QStringLiteral("°") +
                              editor->MinutesEdit()->text().trimmed().rightJustified(2, u'0') + u'\'';
        EXPECT_EQ(shown, angle->GetText()) << radians;
        Root()->Clear();
    }
}

} // namespace
