/*
 * Checks the Add operations of TRootProperties, which create a row of a given kind and fill it
 * from their arguments. The first test goes through the kinds and reads the filled members back.
 * The others cover two rules shared by rows: a caller may name a descendant class for the new row,
 * and a key already in use leads back to its existing row. The trailing braced number in each call
 * is that key, so calls on one root use different keys unless reuse is the point.
 */
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyErrors.h"

#include <gtest/gtest.h>

namespace {

// A caller's own text kind.
class UpperText : public TPropertyText
{
public:
    using TPropertyText::TPropertyText;
    // Only the shown text changes; Value still returns what was stored, so the test can tell from
    // the text which class was created.
    QString GetText() const override { return Value().toUpper(); }
};

TEST(PropertyFill, EachOperationSetsItsKindFromItsArguments)
{
    TRootProperties root;
    root.Clear();
    EXPECT_TRUE(root.AddBoolean("b", true, {1})->GetChecked());
    TPropertyInteger *integer = root.AddIntegerEx("i", 5, MakePropertyIntegerRange(1, 9, 2), {2});
    EXPECT_EQ(integer->Value(), 5);
    EXPECT_EQ(integer->MinValue, 1);
    EXPECT_EQ(integer->MaxValue, 9);
    EXPECT_EQ(integer->Step, 2);
    TPropertyDouble *real = root.AddDoubleEx("d", 1.5, MakePropertyDoubleRange(0, 2, 0.5), {3});
    EXPECT_EQ(real->Value(), 1.5);
    EXPECT_EQ(real->Step, 0.5);
    EXPECT_EQ(root.AddDate("dt", 45000, {4})->Kind(), dtDate);
    EXPECT_EQ(root.AddDateTime("dt2", 45000.5, {5})->Kind(), dtDateTime);
    TPropertyAngle *angle = root.AddAngleEx("a", 0.25, apDegreesMinutes, ar0_360, aoTopCW, {6});
    EXPECT_EQ(angle->Precision, apDegreesMinutes);
    EXPECT_EQ(angle->Range, ar0_360);
    EXPECT_EQ(angle->Origin, aoTopCW);
    TPropertyPoint *point = root.AddPoint("p", {3, 4}, 0.5, {7});
    EXPECT_EQ(point->X, 3);
    EXPECT_EQ(point->Y, 4);
    EXPECT_EQ(point->Step, 0.5);
    TPropertyFolder *folder = root.AddFolder("f", "/data", "/", "Папка", {8});
    EXPECT_EQ(folder->GetText(), "/data");
    EXPECT_EQ(folder->Root, "/");
    EXPECT_EQ(root.AddComputer("c", "SERVER", "Компьютер", {9})->Instruction, "Компьютер");
    TPropertyIntCombo *choice = root.AddIntComboList("ic", 1, {"a", "b"}, {10});
    // The value is an index counted from zero, so 1 picks "b".
    EXPECT_EQ(choice->GetText(), "b");
    // A choice filled from texts alone has no pictures, and its items answer -1.
    EXPECT_EQ(choice->ItemImage(1), -1);
    // A null picture source is accepted and leaves the row with a null picture.
    EXPECT_TRUE(root.AddPictureOf("pic", nullptr, 3, {11})->Picture().isNull());
    EXPECT_EQ(root.AddTextComboList("tc", "x", {"x", "y"}, {12})->Items, QStringList({"x", "y"}));
}

TEST(PropertyFill, ADescendantClassIsUsedAndAForeignOneRefused)
{
    TRootProperties root;
    TPropertyText *text = root.AddText("t", "abc", {1}, PropertyClassOf<UpperText>());
    EXPECT_NE(dynamic_cast<UpperText *>(text), nullptr);
    EXPECT_EQ(text->GetText(), "ABC");
    // The class given must descend from the kind being added. A boolean row is no text row, so the
    // call throws instead of returning a pointer of the wrong type.
    EXPECT_THROW(root.AddText("t", "abc", {2}, PropertyClassOf<TPropertyBoolean>()), EPropertyError);
}

TEST(PropertyFill, AddingAgainUnderTheKeyReusesTheRowWithTheNewValue)
{
    TRootProperties root;
    TPropertyInteger *first = root.AddInteger("n", 1, {1});
    first->Tag = 7;
    // The second call returns the same object, so pointers held by callers stay valid and members
    // outside the arguments, such as Tag, survive. The value is replaced and the count stays 1.
    TPropertyInteger *second = root.AddInteger("n", 2, {1});
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Tag, 7);
    EXPECT_EQ(second->Value(), 2);
    EXPECT_EQ(root.GetCount(), 1);
}

} // namespace
