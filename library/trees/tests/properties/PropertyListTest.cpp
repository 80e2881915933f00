/*
 * Tests the property list without showing a widget: drawing ids, comparing keys, remembering state
 * per key, adding, replacing, ordering and finding rows, and converting measures for display. Most
 * tests build a root list on the stack, fill it through AddTestText or the Add calls, and read it
 * back by index, key or predicate. A row is identified by its key of up to four ids together with
 * its class, and that pair decides whether an Add reuses a row or replaces it. The id counter and
 * the count of destroyed rows outlive a single test, so both are checked relative to a value read
 * beforehand.
 */
#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/trees/properties/PropertyDisplay.h"
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/properties/PropertyIdPacks.h"
#include "library/trees/tests/properties/TestProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyIds, TheCounterStartsAfterOneBillionAndNeverRepeats)
{
    const std::int32_t id = NewPropertyId();
    // If this is the first draw in the process, PropertyIdsDrawn() is 1 and the id equals
    // FirstPropertyId; after earlier draws both sides grow together.
    EXPECT_EQ(id, FirstPropertyId + PropertyIdsDrawn() - 1);
    EXPECT_GE(id, 1'000'000'001);
    // Filling the table draws 153 ids in a row for entries 0 to 152. They follow id directly, so
    // the next single draw gives id + 154, and index 153, past the end, reads as 0.
    InitPropertyIdTable();
    EXPECT_EQ(PropertyIdTable(0), id + 1);
    EXPECT_EQ(PropertyIdTable(152), id + 153);
    EXPECT_EQ(NewPropertyId(), id + 154);
    EXPECT_EQ(PropertyIdTable(153), 0);
}

TEST(PropertyIds, KeysCompareLexicographically)
{
    EXPECT_EQ(ComparePropertyIds({1, 2, 0, 0}, {1, 3, 0, 0}), -1);
    // The first pair that differs decides, and ids compare as signed numbers: -1 comes before 0
    // whatever the nines after it.
    EXPECT_EQ(ComparePropertyIds({-1, 9, 9, 9}, {0, 0, 0, 0}), -1);
    EXPECT_EQ(ComparePropertyIds({2, 0, 0, 0}, {1, 9, 9, 9}), 1);
    EXPECT_EQ(ComparePropertyIds({1, 2, 3, 4}, {1, 2, 3, 4}), 0);
}

TEST(PropertyIdPacks, MemoriesKeepTheLastValuePerKey)
{
    TPropertyNodeCollapser collapser;
    // The last argument is the default, returned while nothing is stored for the key.
    EXPECT_TRUE(collapser.GetCollapsed(7, 1, 0, 0, true));
    collapser.SetCollapsed(7, 1, 0, 0, false);
    collapser.SetCollapsed(7, 1, 0, 0, true);
    collapser.SetCollapsed(7, 2, 0, 0, false);
    // Each default here is the opposite of the stored value, so a lookup that missed its entry
    // would fail.
    EXPECT_TRUE(collapser.GetCollapsed(7, 1, 0, 0, false));
    EXPECT_FALSE(collapser.GetCollapsed(7, 2, 0, 0, true));
    EXPECT_EQ(collapser.Count(), 2);
    TPropertyNodeRowNumber rows;
    rows.SetRows(1, 0, 0, 0, 3);
    rows.SetRows(1, 0, 0, 0, 5);
    EXPECT_EQ(rows.GetRows(1, 0, 0, 0, 1), 5);
    EXPECT_EQ(rows.GetRows(2, 0, 0, 0, 1), 1);
    TPropertyIdsPack set;
    set.AddIds({1, 2, 3, 4});
    set.AddIds({1, 2, 3, 4});
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.ContainsIds({1, 2, 3, 4}));
}

TEST(PropertyList, AddRejectsBadClassesAndKeysLeavingTheListAsItWas)
{
    TRootProperties list;
    AddTestText(&list, "first", 1);
    const struct
    {
        TPropertyClass propertyClass;
        std::vector<std::int32_t> ids;
        const char *message;
    } cases[] = {
        {nullptr, {1}, "Класс свойства не задан"},
        {PropertyClassOf<TestTextProperty>(), {}, "Идентификаторы свойств не заданы"},
        {PropertyClassOf<TestTextProperty>(), {1, 2, 3, 4, 5}, "Задано слишком много идентификаторов свойств"},
        {PropertyClassOf<TestTextProperty>(), {0, 0}, "Идентификаторы свойств не могут быть нулевыми"},
    };
    for (const auto &c : cases) {
        try {
            list.Add(c.propertyClass, "bad", c.ids, -1);
            ADD_FAILURE() << c.message;
        } catch (const EPropertyError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
        // A refused Add leaves neither an extra row nor a missing one, so the count stays at the
        // row added before the loop.
        EXPECT_EQ(list.GetCount(), 1) << c.message;
    }
}

TEST(PropertyList, AKeyOfFewerIdsIsFilledWithZeros)
{
    TRootProperties list;
    TProperty *row = list.AddLabel("zero first", {0, 5}, -1);
    EXPECT_EQ(row->Ids, (TPropertyIds{0, 5, 0, 0}));
    EXPECT_EQ(list.IndexOfIds({0, 5, 0, 0}, nullptr), 0);
    // The key is there, but it belongs to a label, so the class filter excludes it; a null class
    // accepts the row whatever its class.
    EXPECT_EQ(list.IndexOfIds({0, 5, 0, 0}, PropertyClassOf<TestTextProperty>()), -1);
}

TEST(PropertyList, TheSameKeyAndClassGiveTheSameRow)
{
    TRootProperties list;
    TestTextProperty *row = AddTestText(&list, "old caption", 3);
    row->Tag = 42;
    row->SetColor(Colors::clRed);
    // Key 3 already belongs to a row of this class, so that row is returned with the new caption,
    // while its tag and colour stay.
    TProperty *again = list.AddKind<TestTextProperty>("new caption", {3}, -1);
    EXPECT_EQ(again, row);
    EXPECT_EQ(row->Tag, 42);
    EXPECT_EQ(row->Color(), Colors::clRed);
    EXPECT_EQ(row->Name(), "new caption");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(PropertyList, AnotherClassReplacesTheRowInItsPlace)
{
    TRootProperties list;
    AddTestText(&list, "a", 1);
    AddTestText(&list, "b", 2);
    AddTestText(&list, "c", 3);
    const int destroyed = TestTextProperty::Destroyed;
    // The key matches but the class does not, so the old row is destroyed and the label takes over
    // index 1; the -1 does not send it to the end.
    TProperty *label = list.AddLabel("b as a label", {2}, -1);
    EXPECT_EQ(TestTextProperty::Destroyed, destroyed + 1);
    EXPECT_EQ(list.GetItem(1), label);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(PropertyList, IndexPlacesNewRows)
{
    TRootProperties list;
    AddTestText(&list, "a", 1);
    AddTestText(&list, "b", 2);
    AddTestText(&list, "first", 3, 0);
    // Index 17 lies past the end and appends. The order grows from a, b to first, a, b, then
    // first, a, b, last, and index 1 finally puts second behind first.
    AddTestText(&list, "last", 4, 17);
    AddTestText(&list, "second", 5, 1);
    QStringList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names << list.GetItem(i)->Name();
    EXPECT_EQ(names, QStringList({"first", "second", "a", "b", "last"}));
    EXPECT_THROW(list.GetItem(5), EListError);
}

TEST(PropertyList, RecursiveSearchVisitsChildrenBeforeTheNextRow)
{
    TRootProperties list;
    TProperty *group = list.AddGroupLabel("group", {1}, -1);
    AddTestText(group->GetChildren(), "target child", 2);
    AddTestText(&list, "target next", 3);
    auto startsWithTarget = [](TProperty *row, void *) { return row->Name().startsWith("target"); };
    EXPECT_EQ(list.FindProperty(startsWithTarget, nullptr, true)->Name(), "target child");
    EXPECT_EQ(list.FindProperty(startsWithTarget, nullptr, false)->Name(), "target next");
    // A null predicate finds nothing instead of being called.
    EXPECT_EQ(list.FindProperty(nullptr, nullptr, true), nullptr);
    EXPECT_EQ(group->GetChildren()->GetRoot(), &list);
    // TColor holds blue in the high byte, so 0xC0FFFF is red FF, green FF and blue C0, a pale
    // yellow.
    EXPECT_EQ(group->Color(), TColor(0xC0FFFF));
    EXPECT_EQ(group->FontStyle(), fsBoldBit);
}

// A display context that doubles every length.
class DoublingCoordinates : public IPropertiesCoordinates
{
public:
    void PointToDisplay(const TDoublePoint &m, TDoublePoint &d) override { d = {m.X * 2, m.Y * 2}; }
    void PointFromDisplay(const TDoublePoint &d, TDoublePoint &m) override { m = {d.X / 2, d.Y / 2}; }
    double AreaToDisplay(double value) override { return value; }
    double LengthToDisplay(double value) override { return value * 2; }
    double LengthFromDisplay(double value) override { return value / 2; }
    void GetCaptions(QString &x, QString &y, QString &u1, QString &u2, QString &u3) override
    {
        x = "E";
        y = "N";
        u1 = u2 = u3 = "км";
    }
    int GetPrecision() override { return 3; }
};

TEST(PropertyDisplay, AreasAndCaptionsComeFromTheRootsContext)
{
    TRootProperties plain;
    EXPECT_EQ(AreaToDisplay(&plain, -4), -4);
    DoublingCoordinates doubling;
    TRootProperties root;
    root.Coordinates = &doubling;
    TProperty *row = root.AddLabel("row", {1}, -1);
    // The result is -4 * 2 * 2, the length factor squared with the sign kept. The factor cannot
    // come from DoublingCoordinates::AreaToDisplay, which returns its argument unchanged.
    EXPECT_EQ(AreaToDisplay(row->GetChildren(), -4), -16);
    EXPECT_EQ(LengthToDisplay(row->GetChildren(), 1.5), 3);
    // Setting Coordinates does not refresh the captions; the root takes them from the context when
    // it is cleared.
    EXPECT_EQ(root.GetXName(), "");
    root.Clear();
    EXPECT_EQ(root.GetXName(), "E");
    EXPECT_EQ(root.GetPrecision(), 3);
}

TEST(PropertyDisplay, AFreshRootHasNoCaptionsUntilItIsCleared)
{
    TTreeProperties root(nullptr);
    EXPECT_EQ(root.GetXName(), "");
    EXPECT_EQ(root.GetPrecision(), 0);
    root.Clear();
    EXPECT_EQ(root.GetXName(), "X");
    EXPECT_EQ(root.GetYName(), "Y");
    EXPECT_EQ(root.GetLengthUnit(), "м");
    EXPECT_EQ(root.GetPrecision(), 2);
    // A list without a root answers with the defaults at once, unlike a root that has not been
    // cleared yet.
    TProperties detached;
    EXPECT_EQ(detached.GetXName(), "X");
    EXPECT_EQ(detached.GetPrecision(), 2);
}

} // namespace
