/*
 * Checks how a list of browser items behaves in memory: captions, default views, filling from a
 * dataset, pick lists, dialogs and moves. AddFields fills a FieldsOnly dataset, the list under
 * test reads it directly or through a FakeBrowser, and Summary turns the result into text lines
 * that are compared as a whole. FakeBrowser also records what the list asked of it. The hooks in
 * BrowserItemsDialogs() outlive a single test, so a test that sets one puts it back to nullptr
 * before it ends.
 */
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsDialogs.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/browsers/items/NameCase.h"
#include "platform/base/RangeError.h"
#include "platform/data/dataset/DataSet.h"

#include <gtest/gtest.h>

namespace {

// A dataset that is never opened: only its fields matter here.
class FieldsOnly : public TDataSet
{
protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override { return nullptr; }
};

// Rows are written by position, so a test that needs a kind must spell out visible first, as in
// {"CALC", ftInteger, true, fkCalculated}. A row of just a name and a type gives a visible data
// field.
struct FieldRow
{
    const char *name;
    TFieldType type;
    bool visible = true;
    TFieldKind kind = fkData;
};

// Fields join the dataset in row order, and the expected lists in the tests rely on that order.
void AddFields(TDataSet &dataSet, std::initializer_list<FieldRow> fields)
{
    for (const FieldRow &row : fields) {
        auto *field = new TField(QString::fromUtf8(row.name), row.type, 0);
        field->SetVisible(row.visible);
        field->SetFieldKind(row.kind);
        field->SetDataSet(&dataSet);
    }
}

// Gives one line per item: view number, field name, display name, then v or h for visible or
// hidden. A string field NAME gives "1:NAME:Name:v"; a separator has view 0 and no field name, so
// it gives "0::Раздел:v".
QStringList Summary(const TBrowserItems &items)
{
    QStringList lines;
    for (int i = 0; i < items.GetCount(); ++i) {
        const TBrowserItem &item = items.GetItem(i);
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(item.FieldView)
                     .arg(item.FieldName, item.DisplayName)
                     .arg(item.Visible ? "v" : "h");
    }
    return lines;
}

// A browser that shows a dataset and serves fixed source rows.
class FakeBrowser : public IBrowserItemsOwner
{
public:
    TDataSet *dataSet = nullptr;
    std::vector<QStringList> sourceRows;
    // Holds the field names of the last read, since each read overwrites them.
    QStringList askedFields;
    int rebuilt = 0;

    TDataSet *SourceDataSet() override { return dataSet; }
    // The ids are ignored and the rows come back as set, whatever fields were asked for, so a test
    // can serve rows with repeats or too few columns.
    void ReadSourceValues(const TGUID &, std::int32_t, std::int32_t, const QStringList &fields,
                          std::vector<QStringList> &rows) override
    {
        askedFields = fields;
        rows = sourceRows;
    }
    void ItemsChanged() override {}
    void Rebuild() override { ++rebuilt; }
};

} // namespace

TEST(BrowserItemsRules, NormalizeNameCaseKeepsMixedNamesAndRecasesTheRest)
{
    // A name all in capitals keeps its first letter and has the rest lowered, and a single
    // lowercase word gets a capital. Lowercase "road_id" with its underscore stays as it is, and
    // so do names of mixed case and the empty name. The Cyrillic rows need case mapping that goes
    // beyond ASCII.
    const std::pair<QString, QString> cases[] = {
        {"ROAD_ID", "Road_id"}, {"name", "Name"},   {"road_id", "road_id"},
        {"RoadId", "RoadId"},   {"", ""},           {"ДОРОГА", "Дорога"},
        {"дорога", "Дорога"},   {"Дорога_1", "Дорога_1"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(NormalizeNameCase(name), expected) << name.toStdString();
}

TEST(BrowserItemsRules, CaptionsInTheFourLabelStyles)
{
    TBrowserItems items;
    // The references from Add are used after more items have been added, so the list must not move
    // its items in memory when it grows.
    TBrowserItem &plain = items.Add();
    plain.FieldName = "ROAD_ID";
    TBrowserItem &named = items.Add();
    named.FieldName = "ROAD_ID";
    named.DisplayName = "Дорога";
    TBrowserItem &column = items.Add();
    column.FieldName = "ROAD_ID";
    column.DisplayName = "Дорога";
    column.ColumnName = "Колонка";
    TBrowserItem &separator = items.AddSeparator("Раздел");
    struct Case
    {
        // Refers to the item in the list, so the list has to outlive the table.
        const TBrowserItem &item;
        TDisplayLabelStyle style;
        const char *caption;
    };
    // The logical name is the column name if set, else the display name, else the recased field
    // name: column gives "Колонка" although it has a display name too. The physical name is the
    // raw field name. The two combined styles put the second name in parentheses. A separator has
    // no field name and shows its text in all four styles.
    const Case cases[] = {
        {plain, lsLogical, "Road_id"},
        {plain, lsPhysical, "ROAD_ID"},
        {plain, lsLogicalPhysical, "Road_id (ROAD_ID)"},
        {plain, lsPhysicalLogical, "ROAD_ID (Road_id)"},
        {named, lsLogical, "Дорога"},
        {named, lsLogicalPhysical, "Дорога (ROAD_ID)"},
        {column, lsLogical, "Колонка"},
        {column, lsPhysicalLogical, "ROAD_ID (Колонка)"},
        {separator, lsLogical, "Раздел"},
        {separator, lsPhysical, "Раздел"},
        {separator, lsLogicalPhysical, "Раздел"},
        {separator, lsPhysicalLogical, "Раздел"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.item.GetCaption(c.style), QString::fromUtf8(c.caption)) << c.caption;
}

TEST(BrowserItemsRules, DefaultFieldViewByDataTypeAndKind)
{
    // The whole-number types share one view, whatever their width. The two BCD types part ways:
    // ftBCD is shown as a float, while ftFMTBcd ends up as binary beside ftBytes and ftCursor.
    const std::pair<TFieldType, TBrowserFieldView> cases[] = {
        {ftString, fvString},   {ftFixedChar, fvString},  {ftWideString, fvString},
        {ftSmallint, fvInteger}, {ftInteger, fvInteger},  {ftWord, fvInteger},
        {ftAutoInc, fvInteger}, {ftLargeint, fvInteger},  {ftFloat, fvFloat},
        {ftCurrency, fvFloat},  {ftBCD, fvFloat},         {ftDate, fvDateTime},
        {ftTime, fvDateTime},   {ftDateTime, fvDateTime}, {ftBoolean, fvCheck},
        {ftMemo, fvMemo},       {ftFmtMemo, fvRichText},  {ftGraphic, fvImage},
        {ftBlob, fvBinary},     {ftBytes, fvBinary},      {ftCursor, fvBinary},
        {ftFMTBcd, fvBinary},
    };
    for (const auto &[type, view] : cases) {
        // The field belongs to no dataset, so its view has to follow from the field alone.
        TField field("F", type, 0);
        EXPECT_EQ(DefaultFieldView(field), view) << FieldTypeName(type).toStdString();
    }
    // The lookup kind outweighs the data type: without it this integer field would get fvInteger.
    TField lookup("L", ftInteger, 0);
    lookup.SetFieldKind(fkLookup);
    EXPECT_EQ(DefaultFieldView(lookup), fvLookup);
}

TEST(BrowserItemsRules, SizeKindsAndImagesOfViewKindsUnknownOnesIncluded)
{
    TBrowserItem item;
    // Indexed by view number, so the entries must stay in the order of the view kinds and match
    // the loop bound of 15.
    const int sizeKinds[] = {0, 1, 1, 1, 1, 1, 2, 2, 0, 1, 2, 2, 2, 2, 2};
    for (int view = 0; view < 15; ++view) {
        item.FieldView = TBrowserFieldView(view);
        EXPECT_EQ(item.GetControlSizeKind(), sizeKinds[view]) << view;
        // View 0 has an image of its own, and the others follow in a row: view 1 gives 1528, view
        // 14 gives 1541.
        EXPECT_EQ(item.GetImageIndex(), view == 0 ? 195 : 1527 + view) << view;
    }
    // Links are checked apart from the loop because their size kind depends on SubMode: modes 3 to
    // 5 give 2, the others tried here give 0. Their image carries on the row, 1527 + 15 = 1542.
    item.FieldView = fvLink;
    EXPECT_EQ(item.GetImageIndex(), 1542);
    for (int mode = 0; mode < 9; ++mode) {
        item.SubMode = std::uint8_t(mode);
        EXPECT_EQ(item.GetControlSizeKind(), mode >= 3 && mode <= 5 ? 2 : 0) << mode;
    }
    // Numbers past the known kinds must get the fallback answers, not a computed image such as
    // 1527 + 16 = 1543.
    for (int view : {16, 200, 255}) {
        item.FieldView = TBrowserFieldView(view);
        EXPECT_EQ(item.GetControlSizeKind(), 0);
        EXPECT_EQ(item.GetImageIndex(), -1);
    }
}

TEST(BrowserItemsRules, AddFieldTakesTheFieldsSettings)
{
    TField field("ROAD_NAME", ftString, 20);
    // A label all in capitals is recased on its way into the item, by the same rule as field
    // names.
    field.SetDisplayLabel("НАЗВАНИЕ");
    field.SetRequired(true);
    field.SetReadOnly(true);
    // AddField carries the hidden state over to the item, unlike MakeDefault, which shows hidden
    // fields under a second heading.
    field.SetVisible(false);
    field.SetDefaultExpression("'нет'");
    TBrowserItems items;
    const TBrowserItem &item = items.AddField(field);
    EXPECT_EQ(item.FieldName, "ROAD_NAME");
    EXPECT_EQ(item.DisplayName, "Название");
    EXPECT_TRUE(item.Required);
    EXPECT_TRUE(item.ReadOnly);
    EXPECT_FALSE(item.Visible);
    EXPECT_EQ(item.DefaultValue, "'нет'");
    EXPECT_EQ(item.FieldView, fvString);
}

TEST(BrowserItemsRules, MakeDefaultGroupsVisibleAndHiddenFieldsAndKeepsCalculatedFields)
{
    struct Case
    {
        const char *name;
        // The array behind this list lives as long as the table, because the table is initialized
        // in place. A Case copied out of it would still point into the table's arrays.
        std::initializer_list<FieldRow> fields;
        QStringList expected;
    };
    // Visible fields come first under one separator, hidden ones follow under another, and each
    // group keeps the dataset's order: ID, NAME, NOTE, LEN turns into NAME, LEN, then ID, NOTE. A
    // group without fields gets no separator. The items of hidden fields are themselves marked v.
    const Case cases[] = {
        {"visible and hidden",
         {{"ID", ftInteger, false}, {"NAME", ftString}, {"NOTE", ftMemo, false}, {"LEN", ftFloat}},
         {"0::Основные атрибуты:v", "1:NAME:Name:v", "3:LEN:Len:v",
          "0::Дополнительные атрибуты:v", "2:ID:Id:v", "11:NOTE:Note:v"}},
        {"hidden only",
         {{"ID", ftInteger, false}, {"FLAG", ftBoolean, false}},
         {"0::Дополнительные атрибуты:v", "2:ID:Id:v", "8:FLAG:Flag:v"}},
        {"none", {}, {}},
    };
    for (const Case &c : cases) {
        FieldsOnly dataSet;
        AddFields(dataSet, c.fields);
        TBrowserItems items;
        // The old item must be gone from the result, while the calculated field must survive, even
        // when the dataset has no fields.
        items.Add().FieldName = "OLD";
        items.CalcFields().Add().FieldName = "CALC";
        items.MakeDefault(&dataSet);
        EXPECT_EQ(Summary(items), c.expected) << c.name;
        EXPECT_EQ(items.CalcFields().GetCount(), 1);
    }
}

TEST(BrowserItemsRules, MakeDefaultWithoutAnyDatasetEmptiesTheList)
{
    TBrowserItems items;
    items.Add();
    items.CalcFields().Add();
    items.MakeDefault(nullptr);
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(items.CalcFields().GetCount(), 1);
    // The calculated field alone counts as content, although GetCount is 0.
    EXPECT_TRUE(items.HasContent());

    // Under a browser the browser's dataset is taken.
    FieldsOnly dataSet;
    AddFields(dataSet, {{"NAME", ftString}});
    FakeBrowser browser;
    browser.dataSet = &dataSet;
    // Declared after the dataset and the browser, so it is destroyed before them.
    TBrowserItems owned(&browser);
    owned.MakeDefault(nullptr);
    EXPECT_EQ(Summary(owned), QStringList({"0::Основные атрибуты:v", "1:NAME:Name:v"}));
}

TEST(BrowserItemsRules, SyncWithDatasetAddsDataFieldsAndDropsItemsOfMissingFields)
{
    FieldsOnly dataSet;
    AddFields(dataSet, {{"ID", ftInteger},
                        {"Name", ftString},
                        {"CALC", ftInteger, true, fkCalculated},
                        {"LOOK", ftString, true, fkLookup},
                        {"NEW", ftDate}});
    // The separator stays and GONE is dropped. NAME and id match the fields Name and ID without
    // regard to case and are left untouched: id keeps view 1 and its empty display name, though
    // its field is an integer. Of the fields without an item only NEW is appended, since CALC is
    // calculated and LOOK is a lookup.
    TBrowserItems items;
    items.AddSeparator("Раздел");
    items.Add().FieldName = "GONE";
    items.Add().FieldName = "NAME";
    items.Add().FieldName = "id";
    items.SyncWithDataset(&dataSet);
    EXPECT_EQ(Summary(items), QStringList({"0::Раздел:v", "1:NAME::v", "1:id::v", "4:NEW:New:v"}));
    // A null dataset leaves the list alone here, whereas MakeDefault(nullptr) empties a list that
    // has no browser.
    items.SyncWithDataset(nullptr);
    EXPECT_EQ(items.GetCount(), 4);
}

TEST(BrowserItemsRules, FindersIgnoreLetterCase)
{
    TBrowserItems items;
    TBrowserItem &first = items.Add();
    first.FieldName = "ROAD";
    first.DisplayName = "Дорога";
    // The finders return the address of the list's own item, not of a copy, and null if nothing
    // matches.
    EXPECT_EQ(items.FindByFieldName("road"), &first);
    EXPECT_EQ(items.FindByDisplayName("ДОРОГА"), &first);
    EXPECT_EQ(items.FindByFieldName("other"), nullptr);
}

TEST(BrowserItemsRules, PickListsAreSortedWithoutDuplicates)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.ComboItems = {"b", "a", "b"};
    QStringList values;
    item.GetComboValues(values);
    EXPECT_EQ(values, QStringList({"a", "b"}));

    // A source dataset is read only under a browser.
    item.ComboDatasetID = 4;
    // With a dataset id set, ComboItems no longer counts. There is no browser to read from, so the
    // call must also clear a and b, left in values by the call before.
    item.GetComboValues(values);
    EXPECT_TRUE(values.isEmpty());
    FakeBrowser browser;
    browser.sourceRows = {{"z"}, {"x"}, {"z"}};
    TBrowserItems owned(&browser);
    TBrowserItem &sourced = owned.Add();
    sourced.ComboDatasetID = 4;
    sourced.ComboField = "NAME";
    sourced.GetComboValues(values);
    EXPECT_EQ(values, QStringList({"x", "z"}));
    // Just the column named by ComboField is requested.
    EXPECT_EQ(browser.askedFields, QStringList({"NAME"}));
}

TEST(BrowserItemsRules, DropDownListsPairTextsWithValues)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    // Texts and values pair up by position. The third value has no text, so it serves as its own:
    // "3".
    item.RadioValues = {"1", "2", "3"};
    item.RadioItems = {"one", "two"};
    QStringList texts, values;
    item.GetRadioLists(texts, values);
    EXPECT_EQ(texts, QStringList({"one", "two", "3"}));
    EXPECT_EQ(values, QStringList({"1", "2", "3"}));

    FakeBrowser browser;
    // Each row holds a text, then its value. Sorting goes by text and moves the value along, so
    // Асфальт with 1 comes first. The second Щебень is dropped and the first keeps its value 2,
    // and the row with a single column is skipped.
    browser.sourceRows = {{"Щебень", "2"}, {"Асфальт", "1"}, {"Щебень", "9"}, {"short"}};
    TBrowserItems owned(&browser);
    TBrowserItem &sourced = owned.Add();
    sourced.RadioDatasetID = 3;
    sourced.GetRadioLists(texts, values);
    EXPECT_EQ(texts, QStringList({"Асфальт", "Щебень"}));
    EXPECT_EQ(values, QStringList({"1", "2"}));
}

TEST(BrowserItemsRules, AddFieldsDialogRefusesWithoutFieldsToAdd)
{
    TBrowserItems alone;
    // The inner handler checks the message and throws again, because EXPECT_THROW has to see the
    // exception itself.
    EXPECT_THROW(
        {
            try {
                alone.AddFieldsDialog();
            } catch (const Exception &e) {
                EXPECT_STREQ(e.what(), "Источник данных не подключен к TBrowser");
                throw;
            }
        },
        Exception);

    FakeBrowser browser;
    FieldsOnly dataSet;
    browser.dataSet = &dataSet;
    TBrowserItems items(&browser);
    // Returns an empty string if nothing is thrown, so a call that goes through fails the
    // comparison with the expected text.
    auto message = [&] {
        try {
            items.AddFieldsDialog();
        } catch (const Exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(message(), "В источнике данных нет полей");
    // These fields arrive after the list was made and after the first refusal, so each call has to
    // look at the dataset anew.
    AddFields(dataSet, {{"ID", ftInteger}, {"NAME", ftString}});
    items.Add().FieldName = "ID";
    items.Add().FieldName = "NAME";
    EXPECT_EQ(message(), "Все поля источника данных уже добавлены");
    EXPECT_EQ(items.GetCount(), 2);
}

TEST(BrowserItemsRules, AddFieldsDialogComparesNamesWithCaseAndAddsTheChosenFields)
{
    FakeBrowser browser;
    FieldsOnly dataSet;
    browser.dataSet = &dataSet;
    AddFields(dataSet, {{"ID", ftInteger}, {"NAME", ftString}, {"LEN", ftFloat}});
    TBrowserItems items(&browser);
    // Names are compared with case here, so "id" does not cover the field ID, which is offered and
    // added as a second item. SyncWithDataset would treat the two as the same.
    items.Add().FieldName = "id";
    QStringList offered;
    BrowserItemsDialogs().ChooseFields = [&](const QStringList &lines, std::vector<bool> &selected) {
        offered = lines;
        // The flags match the offered lines by index and arrive set: clearing entry 1 leaves out
        // NAME, while ID and LEN are added untouched.
        selected[1] = false;
        return true;
    };
    items.AddFieldsDialog();
    // The hook captures locals of this test by reference and must not outlive it.
    BrowserItemsDialogs().ChooseFields = nullptr;
    EXPECT_EQ(offered, QStringList({"ID", "NAME", "LEN"}));
    EXPECT_EQ(Summary(items), QStringList({"1:id::v", "2:ID:Id:v", "3:LEN:Len:v"}));
    // Two fields were added, but the browser is rebuilt once for the whole batch.
    EXPECT_EQ(browser.rebuilt, 1);
}

TEST(BrowserItemsRules, DialogMembersAnswerFalseUntilTheDialogsAreInstalled)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    EXPECT_FALSE(item.Edit(nullptr));
    EXPECT_FALSE(item.EditLinks());
    EXPECT_FALSE(items.Edit(QString(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(items.CalcFields().Add().Edit());
    TBrowserItem alone;
    BrowserItemsDialogs().EditItem = [](TBrowserItem &, TDatabaseInterfaceHolder *) { return true; };
    EXPECT_TRUE(item.Edit(nullptr));
    // Even with the hook set, an item that belongs to no list answers false.
    EXPECT_FALSE(alone.Edit(nullptr));
    BrowserItemsDialogs().EditItem = nullptr;
}

TEST(BrowserItemsRules, ItemsMoveAndDeleteThemselves)
{
    TBrowserItems items;
    for (const char *name : {"A", "B", "C"})
        items.Add().FieldName = name;
    // Moving A to index 2 turns A, B, C into B, C, A. Deleting the item at index 0 then removes B
    // and leaves C, A.
    items.GetItem(0).SetIndex(2);
    EXPECT_EQ(items.GetItem(2).FieldName, "A");
    EXPECT_EQ(items.GetItem(2).GetIndex(), 2);
    items.GetItem(0).Delete();
    EXPECT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.GetItem(0).FieldName, "C");
    TBrowserItem alone;
    EXPECT_EQ(alone.GetIndex(), -1);
    // With two items left, index 2 is one past the end.
    EXPECT_THROW(items.GetItem(2), ERangeError);
}
