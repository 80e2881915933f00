/*
 * Checks how item lists are stored in and loaded from property streams. The parameterized tests
 * write a list with each stream class from StoredForms and read it back or inspect its sections
 * and keys. The other tests write streams by hand with the first of these classes, to produce old
 * keys, gaps and counts that do not match the sections present. The last one leaves streams aside
 * and checks copying between lists, using the same property comparison.
 */
#include "BrowserItemsStoreFixture.h"

#include "library/core/streams/PropertyHelpers.h"

#include <gtest/gtest.h>

namespace {

const TGUID NoGuid;

// The stream class decides the encoding, so the same list can be written in each form by changing
// only this argument.
QByteArray ListBytes(const TPropertyStreamClass &form, const TBrowserItems &items)
{
    return WrittenBytes(form, [&](TPropertyStream &s) { items.SaveToPropertyStream(s); });
}

// Passes a null interface and database 0 as the document's ids. Whatever the list held before is
// replaced.
void ReadList(const QByteArray &bytes, TBrowserItems &items)
{
    ReadStream stream(bytes);
    items.LoadFromPropertyStream(*stream, NoGuid, 0);
}

// Sees only the section that is open at the moment, not those nested in it. The names are sorted,
// so comparisons do not depend on the order of writing, which has a test of its own.
QStringList ElementNames(TPropertyStream &s)
{
    QStringList names;
    for (int i = 0; i < s.GetCount(); ++i) {
        std::uint8_t kind = 0;
        QString name;
        s.GetElementInfo(i, kind, name);
        names << name;
    }
    names.sort();
    return names;
}

// The item keys in writing order.
const char *const ItemKeys[] = {
    "FieldName", "FieldView", "DisplayName", "ColumnName", "DefaultValue", "Required",
    "ReadOnly", "Visible", "ButtonText", "ButtonData", "ControlWidth", "ControlHeight",
    "ColumnWidth", "DefaultLink", "MultiLinks", "FontName", "FontSize", "FontColor",
    "FontStyle", "FontCharset", "Alignment", "EditMask", "DisplayFormat", "EditFormat",
    "RangeCheck", "MaxIntValue", "MinIntValue", "MaxFloatValue", "MinFloatValue", "Precision",
    "DateTimeStyle", "TimeView", "ValueChecked", "ValueUnchecked", "ComboInterfaceID",
    "ComboDatabaseID", "ComboDatasetID", "ComboField", "ComboItems", "RadioInterfaceID",
    "RadioDatabaseID", "RadioDatasetID", "RadioItemsField", "RadioValuesField", "RadioItems",
    "RadioValues", "LookupInterfaceID", "LookupDatabaseID", "LookupDatasetID",
    "LookupKeyField", "LookupListField", "LookupParams", "DropDownAlign", "DropDownWidth",
    "ImageCenter", "ImageStretch", "AutoDisplay", "MemoScrollBars", "MemoWordWrap",
    "RtfPlainText", "RtfHideScrollers", "BinaryBytePerRow", "BinaryOptions", "SubStyle",
    "SubMode",
};

// Carries nothing but the stream class as its parameter. The instantiation further down must name
// this same class, or its tests get no parameters.
class BrowserItemsPropertyForm : public testing::TestWithParam<const TPropertyStreamClass *>
{
};

} // namespace

TEST_P(BrowserItemsPropertyForm, FullDefaultAndCalculatedItemsRoundTrip)
{
    TBrowserItems items;
    FillEveryProperty(items.Add());
    // An untouched item after a full one shows that values of the first do not leak into the
    // second.
    items.Add();
    TCalcField &calc = items.CalcFields().Add();
    calc.FieldName = "SUM";
    calc.DataType = 6;
    calc.Expression = "A+B";
    calc.FieldSize = 12;
    items.CalcFields().Add().FieldName = "PLAIN";

    TBrowserItems read;
    // Content present before reading must be replaced, so the counts below are 2 and not 3.
    read.Add();
    read.CalcFields().Add();
    ReadList(ListBytes(*GetParam(), items), read);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(StoredProperties(read.GetItem(0)), StoredProperties(items.GetItem(0)));
    // Bits 0, 1 and 3. A fixed number is checked as well, because comparing two items alone would
    // not notice a value missing from both.
    EXPECT_EQ(read.GetItem(0).FontStyle, 0b1011);
    TBrowserItem fresh;
    EXPECT_EQ(StoredProperties(read.GetItem(1)), StoredProperties(fresh));
    ASSERT_EQ(read.CalcFields().GetCount(), 2);
    const TCalcField &back = read.CalcFields().GetItem(0);
    EXPECT_EQ(back.FieldName, "SUM");
    EXPECT_EQ(back.DataType, 6);
    EXPECT_EQ(back.Expression, "A+B");
    EXPECT_EQ(back.FieldSize, 12);
    // Only a name was given to this field, so its type comes back as the default 1.
    EXPECT_EQ(read.CalcFields().GetItem(1).DataType, 1);
}

TEST_P(BrowserItemsPropertyForm, ADefaultItemStoresOnlyItsDefaultLinkWithZeroIds)
{
    TBrowserItems items;
    items.Add();
    ReadStream stream(ListBytes(*GetParam(), items));
    EXPECT_EQ(ElementNames(*stream), QStringList({"CalcFields", "Count", "Item_0"}));
    ASSERT_TRUE(stream->OpenSection("Item_0"));
    // Properties at their default are left out, but the link's ids are not: a link section without
    // LinkDatabaseID reads back as -1, as the test with a gap below shows, so a zero has to be
    // stored.
    EXPECT_EQ(ElementNames(*stream), QStringList({"DefaultLink"}));
    ASSERT_TRUE(stream->OpenSection("DefaultLink"));
    EXPECT_EQ(ElementNames(*stream), QStringList({"LinkDatabaseID", "LinkDatasetID"}));
    // The fallback differs from the expected 0, so a missing key cannot pass.
    EXPECT_EQ(stream->ReadInteger("LinkDatabaseID", -1), 0);
    EXPECT_EQ(stream->ReadInteger("LinkDatasetID", -1), 0);
}

TEST_P(BrowserItemsPropertyForm, AFullItemWritesEveryKeyInItsOrder)
{
    TBrowserItems items;
    FillEveryProperty(items.Add());
    const QByteArray bytes = ListBytes(*GetParam(), items);
    ReadStream stream(bytes);
    ASSERT_TRUE(stream->OpenSection("Item_0"));
    QStringList expected;
    for (const char *key : ItemKeys)
        expected << key;
    // ElementNames returns sorted names, so the expected ones have to be sorted too.
    expected.sort();
    EXPECT_EQ(ElementNames(*stream), expected);
    if (GetParam()->ClassName == "TPropertyStreamBinary")
        return; // its names are kept in a table of their own
    // Searching starts at the item's section and moves forward from key to key, so each key must
    // lie behind the one before it. RadioItems is also the start of RadioItemsField, but by then
    // the search has reached RadioValuesField and cannot stop at the earlier name.
    qsizetype at = bytes.indexOf("Item_0");
    for (const char *key : ItemKeys) {
        const qsizetype found = bytes.indexOf(key, at);
        // An absent key gives -1, which fails this check as well.
        EXPECT_GT(found, at) << key;
        at = found;
    }
}

TEST_P(BrowserItemsPropertyForm, CalculatedFieldsOfAListWithoutItemsAreKept)
{
    TBrowserItems items;
    // An empty list has no content, but one calculated field is enough to give it some, even with
    // no items.
    EXPECT_FALSE(items.HasContent());
    items.CalcFields().Add().FieldName = "ONLY";
    EXPECT_TRUE(items.HasContent());
    TBrowserItems read;
    ReadList(ListBytes(*GetParam(), items), read);
    EXPECT_EQ(read.GetCount(), 0);
    ASSERT_EQ(read.CalcFields().GetCount(), 1);
    EXPECT_EQ(read.CalcFields().GetItem(0).FieldName, "ONLY");
}

// The class name becomes part of the test name, so it must be unique and consist of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Forms, BrowserItemsPropertyForm, testing::ValuesIn(StoredForms()),
                         [](const auto &info) { return info.param->ClassName.toStdString(); });

TEST(BrowserItemsPropertyFormReading, OldListKeysFillThePickListSourceAndComboKeysWin)
{
    const TGUID listGuid = GUIDLiteral("{11111111-0000-0000-0000-000000000001}");
    const TGUID comboGuid = GUIDLiteral("{22222222-0000-0000-0000-000000000002}");
    const QStringList listItems{"x", "y"};
    const QStringList comboItems{"c"};
    const QByteArray bytes = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
        s.WriteInteger("Count", 2, 0);
        // Both items get the old List keys, and only the second gets Combo keys as well. The first
        // must therefore take the List values and the second the Combo values.
        for (int i = 0; i < 2; ++i) {
            s.BeginSection(QStringLiteral("Item_%1").arg(i));
            s.WriteGUID("ListInterfaceID", listGuid);
            s.WriteInteger("ListDatabaseID", 3, 0);
            s.WriteInteger("ListDatasetID", 4, 0);
            s.WriteString("ListField", "LF", "");
            WritePropertyStrings(s, "ListItems", &listItems);
            if (i == 1) {
                s.WriteGUID("ComboInterfaceID", comboGuid);
                s.WriteInteger("ComboDatabaseID", 5, 0);
                s.WriteInteger("ComboDatasetID", 6, 0);
                s.WriteString("ComboField", "CF", "");
                WritePropertyStrings(s, "ComboItems", &comboItems);
            }
            s.CloseSection();
        }
    });
    TBrowserItems items;
    ReadList(bytes, items);
    ASSERT_EQ(items.GetCount(), 2);
    const TBrowserItem &old = items.GetItem(0);
    EXPECT_EQ(old.ComboInterfaceID, listGuid);
    EXPECT_EQ(old.ComboDatabaseID, 3);
    EXPECT_EQ(old.ComboDatasetID, 4);
    EXPECT_EQ(old.ComboField, "LF");
    EXPECT_EQ(old.ComboItems, listItems);
    const TBrowserItem &both = items.GetItem(1);
    EXPECT_EQ(both.ComboInterfaceID, comboGuid);
    EXPECT_EQ(both.ComboDatabaseID, 5);
    EXPECT_EQ(both.ComboDatasetID, 6);
    EXPECT_EQ(both.ComboField, "CF");
    EXPECT_EQ(both.ComboItems, comboItems);
}

TEST(BrowserItemsPropertyFormReading, StoredCountsReadOnlyTheSectionsThatAreThere)
{
    struct Case
    {
        std::int32_t count;
        std::vector<int> sections;
        QStringList expected;
    };
    // Gaps are closed up: count 3 with sections 0 and 2 gives I0 and I2. A huge count reads just
    // the three sections present, a negative one reads none, and count 2 allows indexes 0 and 1
    // only, so section 2 is ignored.
    const Case cases[] = {
        {3, {0, 2}, {"I0", "I2"}},
        {2000000000, {0, 1, 2}, {"I0", "I1", "I2"}},
        {-1, {0}, {}},
        {2, {0, 2}, {"I0"}},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
            s.WriteInteger("Count", c.count, 0);
            for (int index : c.sections) {
                s.BeginSection(QStringLiteral("Item_%1").arg(index));
                s.WriteString("FieldName", QStringLiteral("I%1").arg(index), "");
                s.CloseSection();
            }
            // Not the writer's spelling of an index.
            s.BeginSection("Item_01");
            s.CloseSection();
            s.BeginSection("CalcFields");
            s.WriteInteger("Count", c.count, 0);
            s.BeginSection("CalcField_1");
            s.CloseSection();
            s.CloseSection();
        });
        TBrowserItems items;
        ReadList(bytes, items);
        QStringList names;
        for (int i = 0; i < items.GetCount(); ++i)
            names << items.GetItem(i).FieldName;
        // Taking Item_01 for index 1 would put an empty name between I0 and I2 in the first case.
        EXPECT_EQ(names, c.expected) << c.count;
        // The only stored field has index 1, so it needs a count of at least 2: every case but -1
        // reads it.
        EXPECT_EQ(items.CalcFields().GetCount(), c.count > 1 ? 1 : 0) << c.count;
    }
}

TEST(BrowserItemsPropertyFormReading, MultiLinksWithAGapKeepAZeroLinkInIt)
{
    const QByteArray bytes = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
        s.WriteInteger("Count", 1, 0);
        s.BeginSection("Item_0");
        s.BeginSection("MultiLinks");
        s.WriteInteger("Count", 3, 0);
        // Index 1 is left out on purpose. Unlike items, links keep their stored positions here, so
        // L2 must end up at index 2.
        for (int index : {0, 2}) {
            s.BeginSection(QStringLiteral("MultiLink_%1").arg(index));
            s.WriteString("LinkField", QStringLiteral("L%1").arg(index), "");
            s.CloseSection();
        }
        s.CloseSection();
        s.CloseSection();
    });
    TBrowserItems items;
    ReadList(bytes, items);
    ASSERT_EQ(items.GetCount(), 1);
    const TDatasetLinkVariants &links = items.GetItem(0).MultiLinks;
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].LinkField, "L0");
    // A link section without this key reads as -1, whereas the link filling the gap is a default
    // one with zero ids.
    EXPECT_EQ(links[0].LinkDatabaseID, -1);
    EXPECT_EQ(links[1], TDatasetLinkVariant());
    EXPECT_EQ(links[2].LinkField, "L2");
    // Without the section the default link keeps what it had.
    EXPECT_EQ(items.GetItem(0).DefaultLink, TDatasetLinkVariant());
}

TEST(BrowserItemsPropertyFormReading, AFarStoredLinkIndexAllocatesNothingForItsGap)
{
    const QByteArray bytes = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
        s.WriteInteger("Count", 1, 0);
        s.BeginSection("Item_0");
        s.BeginSection("MultiLinks");
        s.WriteInteger("Count", 2147483647, 0);
        // Both indexes lie below the stored count, the largest 32-bit signed value. Keeping the
        // gap would take about two billion links.
        for (int index : {1, 2000000000}) {
            s.BeginSection(QStringLiteral("MultiLink_%1").arg(index));
            s.WriteString("LinkField", QStringLiteral("L%1").arg(index), "");
            s.CloseSection();
        }
        s.CloseSection();
        s.CloseSection();
    });
    TBrowserItems items;
    ReadList(bytes, items);
    ASSERT_EQ(items.GetCount(), 1);
    const TDatasetLinkVariants &links = items.GetItem(0).MultiLinks;
    // The gap is closed up instead: L1 moves to index 0 and the far link to index 1, in the order
    // of their stored indexes.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].LinkField, "L1");
    EXPECT_EQ(links[1].LinkField, "L2000000000");
}

TEST(BrowserItemsPropertyFormReading, CopiesKeepEveryStoredPropertyAndForgetTheChosenLink)
{
    TBrowserItems source;
    TBrowserItem &full = source.Add();
    FillEveryProperty(full);
    // The chosen link is state of this item alone: the copy below must have -2 and not 1.
    full.CurrentLink = 1;
    // The reference full is read again after this Add, so the test relies on items keeping their
    // address while the list grows.
    source.Add().FieldName = "SECOND";
    source.CalcFields().Add().Expression = "1";

    TBrowserItems copy;
    // Assign must replace this item and not append to it.
    FillEveryProperty(copy.Add());
    copy.Assign(source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(StoredProperties(copy.GetItem(0)), StoredProperties(full));
    EXPECT_EQ(copy.GetItem(0).CurrentLink, -2);
    // A copied item belongs to the list it was copied into, not to the source.
    EXPECT_EQ(copy.GetItem(0).Owner(), &copy);
    EXPECT_EQ(copy.GetItem(1).FieldName, "SECOND");
    EXPECT_TRUE(copy.GetItem(1).MultiLinks.empty());
    ASSERT_EQ(copy.CalcFields().GetCount(), 1);
    EXPECT_EQ(copy.CalcFields().GetItem(0).Expression, "1");

    // A copy onto an item with links drops them when the source has none.
    TBrowserItem plain;
    copy.GetItem(0).Assign(plain);
    EXPECT_EQ(StoredProperties(copy.GetItem(0)), StoredProperties(plain));
    // The list is its own source here. Two items become four, so the number to copy has to be
    // settled before appending begins.
    copy.AddCopies(copy);
    EXPECT_EQ(copy.GetCount(), 4);
}
