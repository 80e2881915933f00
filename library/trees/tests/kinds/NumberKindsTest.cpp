/*
 * Checks the number-like rows: integers, reals, dates, points and angles. The NumberEditors tests
 * select a row in the fixture's tree and look at the editor it opens, while the NumberKinds tests
 * work on bare roots without a view. Rows are filled by an Add call, changed through setters or
 * fields, then read back as text or numbers or merged with a row from a second root. Tests that
 * compare decimal or date texts put TestSettings in force with a FormatSettingsScope first.
 */
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/tests/editors/EditorTreeFixture.h"
#include "platform/base/FormatSettings.h"

#include <numbers>

namespace {

// A page root with the captions and precision a page builder leaves after its Clear.
struct ClearedRoot
{
    // Clear runs before a row is added, because the rows' texts depend on the precision it leaves
    // in the root.
    ClearedRoot() { root.Clear(); }
    TRootProperties root;
};

// Fixed separators and patterns keep the expected texts independent of the locale of the machine
// that runs the tests.
FormatSettings TestSettings()
{
    FormatSettings settings;
    settings.DecimalSeparator = '.';
    settings.TimeSeparator = ':';
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.LongTimeFormat = "HH:mm:ss";
    settings.ShortTimeFormat = "HH:mm";
    return settings;
}

using NumberEditors = EditorTreeFixture;

TEST_F(NumberEditors, ANewIntegerShowsZeroAndItsEditorChecksTheWholeRange)
{
    TPropertyInteger *number = Root()->AddKind<TPropertyInteger>("n", {1}, -1);
    EXPECT_EQ(number->GetText(), "0");
    Select(number);
    TIntegerEditInProperty *editor = number->Editor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->RangeCheck());
    // The lower bound is -2147483647, one above the smallest 32-bit integer, so the range is
    // symmetric about zero.
    EXPECT_EQ(editor->MinValue(), -2147483647);
    EXPECT_EQ(editor->MaxValue(), 2147483647);
    EXPECT_FALSE(editor->ButtonShow());
    number->ComboItems = {"1", "10"};
    // The list is assigned to the row while its editor is already open, so the editor is brought
    // up to date before its button is checked again.
    tree->UpdateEditor();
    EXPECT_TRUE(editor->ButtonShow());
    EXPECT_TRUE(editor->ComboMode());
}

TEST_F(NumberEditors, AChainageRowEditsAsAChainageAndACopyShowsAPlainNumber)
{
    FormatSettingsScope scope(TestSettings());
    TPropertyDouble *real = Root()->AddDouble("r", 12345.6, {1});
    // PlusDigits counts the digits of the whole part that stand after the plus: with 2, 12345.6
    // splits into 123 and 45.60.
    real->PlusDigits = 2;
    real->Decimal = 2;
    EXPECT_EQ(real->GetText(), "123+45.60");
    Select(real);
    EXPECT_NE(dynamic_cast<TPicketEdit *>(real->Editor()), nullptr);
    TPropertyDouble *copy = Root()->AddDouble("c", 0, {2});
    // Assign carries the value over but not the plus notation, so the copy shows 12345.60.
    copy->Assign(real);
    EXPECT_EQ(copy->GetText(), "12345.60");
}

TEST(NumberKinds, UndefinedNumbersShowNoTextAndKeepTheirValues)
{
    ClearedRoot page;
    TPropertyInteger *integer = page.root.AddInteger("i", 7, {1});
    // For an integer the undefined state shows only once AllowNone is on. The flag set here is
    // remembered, so SetAllowNone alone empties the text below, and the number 7 can still be
    // read.
    integer->SetNone(true);
    EXPECT_EQ(integer->GetText(), "7");
    integer->SetAllowNone(true);
    EXPECT_EQ(integer->GetText(), "");
    EXPECT_EQ(integer->GetAsInteger(), 7);

    TPropertyDouble *real = page.root.AddDouble("r", 2.5, {2});
    // A real row differs from the integer above: SetNone empties its text even though AllowNone
    // stays false, and it then reads as 0 instead of 2.5.
    real->SetNone(true);
    EXPECT_FALSE(real->AllowNone());
    EXPECT_EQ(real->GetText(), "");
    EXPECT_EQ(real->GetAsFloat(), 0);
}

TEST(NumberKinds, RealTextsFollowTheListPrecisionAndRoundHalvesToEven)
{
    FormatSettingsScope scope(TestSettings());
    ClearedRoot page;
    page.root.Precision = 3;
    TPropertyDouble *real = page.root.AddDouble("r", 2.5, {1});
    EXPECT_EQ(real->GetText(), "2.500");
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; rounding halves up would
    // give 3 for the first.
    EXPECT_EQ(real->GetAsInteger(), 2);
    real->SetValue(3.5);
    EXPECT_EQ(real->GetAsInteger(), 4);
    real->SetValue(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(real->GetText(), "-INF");
}

TEST(NumberKinds, MergedIntegersBecomeUndefinedWithTheWiderRangeAndSmallerStep)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyInteger *a = first.AddIntegerEx("i", 1, MakePropertyIntegerRange(0, 10, 1), {1});
    TPropertyInteger *b = second.AddIntegerEx("i", 2, MakePropertyIntegerRange(5, 20, 2), {1});
    a->Interactive = true;
    a->EditorWidth = 60;
    b->EditorWidth = 0;
    // The merged row must suit both sources. The values 1 and 2 differ, so it becomes undefined;
    // the ranges 0..10 and 5..20 join to 0..20, and the finer step 1 is kept.
    ASSERT_TRUE(a->Merge(b));
    EXPECT_TRUE(a->None());
    EXPECT_TRUE(a->AllowNone());
    EXPECT_EQ(a->MinValue, 0);
    EXPECT_EQ(a->MaxValue, 20);
    EXPECT_EQ(a->Step, 1);
    EXPECT_FALSE(a->Interactive);
    EXPECT_EQ(a->EditorWidth, 0);
}

TEST(NumberKinds, DateAndTimeRowsMergeAndFormatByTheSettings)
{
    FormatSettingsScope scope(TestSettings());
    TRootProperties first;
    TRootProperties second;
    const TDateTime moment = EncodeDate(2024, 3, 9) + EncodeTime(8, 5, 3, 250);
    TPropertyDateTime *date = first.AddDate("d", moment, {1});
    TPropertyDateTime *both = second.AddDateTime("d", moment, {1});
    EXPECT_EQ(date->GetText(), "09.03.2024");
    EXPECT_EQ(both->GetText(), "09.03.2024 08:05:03");
    ASSERT_TRUE(date->Merge(both));
    // A date merged with a date and time takes the fuller kind, and the equal moments keep it
    // defined.
    EXPECT_EQ(date->Kind(), dtDateTime);
    EXPECT_FALSE(date->None());

    both->SetKind(dtTime);
    both->TimeView = dtHourMinSecMil;
    EXPECT_EQ(both->GetText(), "08:05:03.250");
    FormatSettings twelve = TestSettings();
    twelve.TwentyFourHourClock = false;
    twelve.TimeLeadingZero = false;
    {
        FormatSettingsScope clock(twelve);
        // Turning the leading zero off shortens the hour alone; the minutes and seconds keep two
        // digits.
        EXPECT_EQ(both->GetText(), "8:05:03.250 AM");
        twelve.TimeMarkerFirst = true;
        // The marker position is changed after the first scope was opened, so a second scope puts
        // the new settings in force. Both end at the closing brace, and the 24-hour text is
        // expected again after it.
        FormatSettingsScope markerFirst(twelve);
        EXPECT_EQ(both->GetText(), "AM 8:05:03.250");
    }
    both->TimeView = dtHourMin;
    EXPECT_EQ(both->GetText(), "08:05");
    both->AllowNone = true;
    both->SetNone(true);
    EXPECT_EQ(both->GetText(), "");
}

TEST(NumberKinds, PointTextsAndTheDefinedPoint)
{
    FormatSettingsScope scope(TestSettings());
    ClearedRoot page;
    TPropertyPoint *point = page.root.AddPoint("p", {1, 5}, 1.0, {1});
    EXPECT_EQ(point->GetText(), "1.00; 5.00");
    point->AllowNone = true;
    point->SetXNone(true);
    EXPECT_EQ(point->GetText(), "?; 5.00");
    TDoublePoint defined;
    // The first argument supplies the coordinates that are undefined: X comes from it as 3, while
    // Y keeps the row's own 5.
    point->GetDefinedPoint({3, 2}, defined);
    EXPECT_EQ(defined.X, 3);
    EXPECT_EQ(defined.Y, 5);
    point->SetYNone(true);
    // With both coordinates undefined the text is empty, not a pair of question marks.
    EXPECT_EQ(point->GetText(), "");
    point->SetXNone(false);
    point->PlusDigits = 2;
    point->Decimal = 1;
    // Setting a point does not define a coordinate marked undefined: Y is given 5 here and still
    // shows as a question mark.
    point->SetPoint({12345, 5});
    EXPECT_EQ(point->GetText(), "123+45.0; ?");
    EXPECT_EQ(point->GetAsInteger(), 12345);
}

TEST(NumberKinds, MergedPointsLoseOnlyTheDifferingCoordinate)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyPoint *a = first.AddPoint("p", {1, 5}, 1.0, {1});
    TPropertyPoint *b = second.AddPoint("p", {2, 5}, 0.5, {1});
    ASSERT_TRUE(a->Merge(b));
    EXPECT_TRUE(a->AllowNone);
    EXPECT_TRUE(a->XNone());
    EXPECT_FALSE(a->YNone());
    EXPECT_EQ(a->Step, 0.5);
}

TEST(NumberKinds, AnglesShowDegreesByPrecision)
{
    TRootProperties root;
    const double right = std::numbers::pi / 2;
    // Values are in radians and texts in degrees, so pi / 2 shows as 90.
    TPropertyAngle *angle = root.AddAngleEx("a", right, apDegrees, arUnlimited, aoRightCCW, {1});
    EXPECT_EQ(angle->GetText(), QStringLiteral("90°"));
    EXPECT_EQ(angle->GetAsInteger(), 90);
    angle->SetValue(-right);
    EXPECT_EQ(angle->GetText(), QStringLiteral("-90°"));
    EXPECT_EQ(angle->GetAsInteger(), -90);
    angle->Precision = apDegreesMinutes;
    // 10 degrees and 15.2 minutes show as 10°15', since this precision has whole minutes.
    angle->SetValue((10 + 15.2 / 60) * std::numbers::pi / 180);
    EXPECT_EQ(angle->GetText(), QStringLiteral("10°15'"));
    angle->Precision = apDegreesMinutesSeconds;
    // Minutes and seconds are padded to two digits, and the seconds keep two decimals: 5 and 7.25
    // become 05 and 07.25.
    angle->SetValue((30 + 5.0 / 60 + 7.25 / 3600) * std::numbers::pi / 180);
    EXPECT_EQ(angle->GetText(), QStringLiteral("30°05'07.25\""));
    angle->AllowNone = true;
    angle->SetNone(true);
    EXPECT_EQ(angle->GetText(), "");
}

TEST(NumberKinds, MergedAnglesFallBackToTheDefaultsThatDiffer)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyAngle *a = first.AddAngleEx("a", 1, apDegrees, ar0_90, aoRightCCW, {1});
    TPropertyAngle *b = second.AddAngleEx("a", 1, apDegreesMinutes, ar0_90, aoTopCW, {1});
    a->Interactive = true;
    b->EditorWidth = 180;
    ASSERT_TRUE(a->Merge(b));
    EXPECT_FALSE(a->Interactive);
    EXPECT_EQ(a->EditorWidth, 180);
    EXPECT_EQ(a->Origin, aoTopCW);
    EXPECT_EQ(a->Range, ar0_90);
    // The result is neither row's precision: degrees and degrees with minutes differ, so the
    // merged row falls back to the finest form.
    EXPECT_EQ(a->Precision, apDegreesMinutesSeconds);
    EXPECT_FALSE(a->None());
    // The values were equal in the first merge, which left the row defined; a differing value in a
    // second merge makes it undefined.
    b->SetValue(2);
    ASSERT_TRUE(a->Merge(b));
    EXPECT_TRUE(a->None());
    EXPECT_TRUE(a->AllowNone);
}

} // namespace
