/*
 * Checks how lists are loaded from the older binary record, which LegacyRecordWriter builds value
 * by value. A record has to be put together in reading order: list version, item count, items,
 * then the calculated fields. The tests cover the differences between versions, the completion of
 * empty sources from the document's ids, and what stays in the list when reading fails. They also
 * show that a property stream found in place of the record is read under its own rules.
 */
#include "BrowserItemsStoreFixture.h"
#include "LegacyRecordWriter.h"

#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// Neither the interface nor the database id is empty, so a source completed from the document can
// be told from one left as stored.
const TGUID DocumentInterface = GUIDLiteral("{DDDDDDDD-1111-2222-3333-444444444444}");
const std::int32_t DocumentDatabase = 7;

// A list record: version, count, the item records, then the calculated fields.
LegacyRecordWriter ListRecord(std::int32_t count)
{
    // The count is written as given and not checked against the items appended later, which lets a
    // test announce more items than it writes.
    LegacyRecordWriter w;
    w.Int(1).Int(count);
    return w;
}

// Closes a record with calculated fields of version 1 and count 0. The reader expects this part
// even when there are no such fields.
LegacyRecordWriter &NoCalcFields(LegacyRecordWriter &w)
{
    return w.Int(1).Int(0);
}

// Errors pass through to the caller, and the list belongs to the caller, so a test can look at
// what was read before the failure.
void Load(const QByteArray &bytes, TBrowserItems &items)
{
    TMemoryStream stream(bytes);
    items.LoadFromStream(stream, DocumentInterface, DocumentDatabase);
}

// A full item whose sources are all set, so nothing is completed.
void FillSourced(TBrowserItem &item)
{
    FillEveryProperty(item);
    // Needs FillEveryProperty to have made at least two links.
    item.MultiLinks[1].LinkInterfaceID = GUIDLiteral("{99999999-0000-0000-0000-000000000009}");
    item.MultiLinks[1].LinkDatabaseID = 9;
    item.DefaultLink.LinkDatabaseID = 8;
}

// Gives an empty string when nothing was thrown, so a comparison with the expected text also
// catches a missing error.
QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

TEST(BrowserItemsLegacyForm, ItemVersionsAddButtonTextThenButtonData)
{
    TBrowserItem source;
    FillSourced(source);
    for (std::int32_t version : {1, 2, 3}) {
        LegacyRecordWriter w = ListRecord(1);
        w.Item(source, version);
        NoCalcFields(w);
        TBrowserItems items;
        Load(w.Bytes(), items);
        ASSERT_EQ(items.GetCount(), 1) << version;
        TBrowserItem expected;
        expected.Assign(source);
        // Whatever the source holds, an item read from this form is expected to have TimeView 1.
        expected.TimeView = 1;
        // Version 1 has neither button property, version 2 adds ButtonText and version 3 adds
        // ButtonData. For version 2 only ButtonData is therefore expected as 0, for version 1 both
        // are reset.
        if (version < 3)
            expected.ButtonData = 0;
        if (version < 2)
            expected.ButtonText.clear();
        EXPECT_EQ(StoredProperties(items.GetItem(0)), StoredProperties(expected)) << version;
    }
}

TEST(BrowserItemsLegacyForm, EmptySourcesTakeTheDocumentsIdsOnlyInThisForm)
{
    TBrowserItem source;
    source.MultiLinks = {TDatasetLinkVariant{}, TDatasetLinkVariant{}};
    // A negative database id counts as unset, so -4 must become 7, while the positive 12 set for
    // the lookup below is kept.
    source.MultiLinks[1].LinkDatabaseID = -4;
    source.LookupDatabaseID = 12;
    LegacyRecordWriter w = ListRecord(2);
    // The last argument is the version of the link records. The same item is written with link
    // versions 1 and 3, so completion is checked for both.
    w.Item(source, 3, 1);
    w.Item(source, 3, 3);
    NoCalcFields(w);
    TBrowserItems items;
    Load(w.Bytes(), items);
    ASSERT_EQ(items.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const TBrowserItem &item = items.GetItem(i);
        EXPECT_EQ(item.DefaultLink.LinkInterfaceID, DocumentInterface);
        EXPECT_EQ(item.DefaultLink.LinkDatabaseID, DocumentDatabase);
        ASSERT_EQ(item.MultiLinks.size(), 2u);
        EXPECT_EQ(item.MultiLinks[1].LinkInterfaceID, DocumentInterface);
        EXPECT_EQ(item.MultiLinks[1].LinkDatabaseID, DocumentDatabase);
        EXPECT_EQ(item.ComboInterfaceID, DocumentInterface);
        EXPECT_EQ(item.ComboDatabaseID, DocumentDatabase);
        EXPECT_EQ(item.RadioInterfaceID, DocumentInterface);
        EXPECT_EQ(item.RadioDatabaseID, DocumentDatabase);
        EXPECT_EQ(item.LookupInterfaceID, DocumentInterface);
        EXPECT_EQ(item.LookupDatabaseID, 12);
    }

    // The property form keeps the stored ids.
    TBrowserItems zero;
    zero.Add().ComboDatabaseID = 0;
    const QByteArray bytes = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
        zero.SaveToPropertyStream(s);
    });
    TBrowserItems read;
    ReadStream stream(bytes);
    // Gets the same document ids as the load above, so the null and zero values that follow show
    // that they are not applied here.
    read.LoadFromPropertyStream(*stream, DocumentInterface, DocumentDatabase);
    EXPECT_TRUE(read.GetItem(0).ComboInterfaceID.IsNull());
    EXPECT_EQ(read.GetItem(0).ComboDatabaseID, 0);
    EXPECT_EQ(read.GetItem(0).DefaultLink.LinkDatabaseID, 0);
}

TEST(BrowserItemsLegacyForm, AnOlderDropDownListTakesItsPickListSource)
{
    TBrowserItem source;
    FillSourced(source);
    // With this view the radio properties are filled from the combo ones. The one list of
    // ComboItems serves as both texts and values, and ComboField as both field names.
    source.FieldView = fvRadioList;
    source.ComboItems = {"a", "b"};
    LegacyRecordWriter w = ListRecord(1);
    w.Item(source);
    NoCalcFields(w);
    TBrowserItems items;
    Load(w.Bytes(), items);
    const TBrowserItem &item = items.GetItem(0);
    EXPECT_EQ(item.RadioItems, QStringList({"a", "b"}));
    EXPECT_EQ(item.RadioValues, QStringList({"a", "b"}));
    EXPECT_EQ(item.RadioInterfaceID, source.ComboInterfaceID);
    EXPECT_EQ(item.RadioDatabaseID, source.ComboDatabaseID);
    EXPECT_EQ(item.RadioDatasetID, source.ComboDatasetID);
    EXPECT_EQ(item.RadioItemsField, source.ComboField);
    EXPECT_EQ(item.RadioValuesField, source.ComboField);
}

TEST(BrowserItemsLegacyForm, CalculatedFieldsOfBothVersions)
{
    LegacyRecordWriter w = ListRecord(0);
    // The list has its own version and each field has another. A field of version 1 ends after the
    // expression and gets size 0; version 2 appends the size, here 40.
    w.Int(1).Int(2);
    w.Int(1).Text("ДЛИНА").Byte(6).Text("A*2");
    w.Int(2).Text("NAME").Byte(1).Text("B").Int(40);
    TBrowserItems items;
    // This field must be gone after loading: the count expected below is 2, not 3.
    items.CalcFields().Add();
    Load(w.Bytes(), items);
    ASSERT_EQ(items.CalcFields().GetCount(), 2);
    EXPECT_EQ(items.CalcFields().GetItem(0).FieldName, "ДЛИНА");
    EXPECT_EQ(items.CalcFields().GetItem(0).DataType, 6);
    EXPECT_EQ(items.CalcFields().GetItem(0).FieldSize, 0);
    EXPECT_EQ(items.CalcFields().GetItem(1).FieldSize, 40);
}

TEST(BrowserItemsLegacyForm, NewerVersionsFailNamingTheirObjectAndKeepWhatWasRead)
{
    TBrowserItem source;
    FillSourced(source);
    const QString prefix = "Необходимо обновить версию программы, т.к. произошла ошибка версии "
                           "при считывании ";
    // Pairs a record holding one version that is too new with the object its message must name and
    // the number of items that remain.
    struct Case
    {
        const char *object;
        LegacyRecordWriter record;
        int itemsLeft;
    };
    LegacyRecordWriter list;
    list.Int(2).Int(0);
    LegacyRecordWriter item = ListRecord(2);
    // The second item has version 4. It is already in the list when its version is refused, so 2
    // items remain.
    item.Item(source).Item(source, 4);
    // Item version 3 is accepted, but link version 4 inside it is not; the item that owns the
    // links stays in the list.
    LegacyRecordWriter link = ListRecord(1);
    link.Item(source, 3, 4);
    LegacyRecordWriter calcList = ListRecord(0);
    calcList.Int(2).Int(0);
    // List version 1 with one field, whose own version 3 is refused.
    LegacyRecordWriter calc = ListRecord(0);
    calc.Int(1).Int(1).Int(3);
    const Case cases[] = {
        {"элементы просмотра", list, 0},
        {"элемент просмотра", item, 2},
        {"вариант связи", link, 1},
        {"вычисляемые поля", calcList, 0},
        {"TCalcField", calc, 0},
    };
    for (const Case &c : cases) {
        TBrowserItems items;
        const QString message = Message([&] { Load(c.record.Bytes(), items); });
        EXPECT_EQ(message, prefix + "[" + QString::fromUtf8(c.object) + "]") << c.object;
        EXPECT_EQ(items.GetCount(), c.itemsLeft) << c.object;
    }
    TBrowserItems items;
    EXPECT_THROW(Load(item.Bytes(), items), EVersionMismatch);
    // The item before the refused one was read in full; the comparison covers the first 13 entries
    // of its stored properties.
    EXPECT_EQ(StoredProperties(items.GetItem(0)).mid(0, 13),
              StoredProperties(source).mid(0, 13));
}

TEST(BrowserItemsLegacyForm, ATruncatedRecordEndsInTheReadErrorKeepingEarlierItems)
{
    TBrowserItem source;
    FillSourced(source);
    // Announces three items although only two are written, which the last part of the test depends
    // on.
    LegacyRecordWriter w = ListRecord(3);
    w.Item(source).Item(source);
    NoCalcFields(w);
    const QByteArray whole = w.Bytes();
    // The cuts fall near the start, in the middle and close to the end. The plain numbers are
    // converted because all values in the braces must have one type.
    for (qsizetype cut : {qsizetype(3), qsizetype(10), whole.size() / 2, whole.size() - 5}) {
        TBrowserItems items;
        EXPECT_THROW(Load(whole.left(cut), items), EStreamError) << cut;
        EXPECT_LE(items.GetCount(), 3) << cut;
    }
    // A count beyond the records reads the records that are there, then fails.
    TBrowserItems items;
    // After two items the reader takes the closing calculated fields part for a third item. That
    // item is added before the data runs out, hence the count of 3.
    EXPECT_THROW(Load(whole, items), EStreamError);
    EXPECT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items.GetItem(1).FieldName, source.FieldName);
}

TEST(BrowserItemsLegacyForm, APropertyStreamInPlaceOfTheRecordIsReadAsOne)
{
    TBrowserItems written;
    written.Add().FieldName = "FROM_PROPERTIES";
    written.CalcFields().Add().FieldName = "CALC";
    const QByteArray properties = WrittenBytes(*StoredForms().front(), [&](TPropertyStream &s) {
        written.SaveToPropertyStream(s);
    });
    for (const QByteArray &prefix : {QByteArray(), QByteArray("prefix")}) {
        TMemoryStream stream(prefix + properties);
        // Reading has to begin at the current position: with the prefix, the property stream does
        // not start at byte 0.
        stream.SetPosition(prefix.size());
        TBrowserItems items;
        items.LoadFromStream(stream, DocumentInterface, DocumentDatabase);
        ASSERT_EQ(items.GetCount(), 1);
        EXPECT_EQ(items.GetItem(0).FieldName, "FROM_PROPERTIES");
        // Entering through LoadFromStream makes no difference: the property form still leaves an
        // empty source empty, although document ids were passed.
        EXPECT_TRUE(items.GetItem(0).ComboInterfaceID.IsNull());
        ASSERT_EQ(items.CalcFields().GetCount(), 1);
    }
}
