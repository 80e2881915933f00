/*
 * Tests how an item list extends and configures a dataset, and how an item picks a link by
 * condition. Tests of added fields call CreateDatasetFields on a closed main dataset and open it
 * afterwards, so lookups and calculations are in place when the first record is read. Field
 * settings and link conditions are tested on an open dataset. The expected values follow from the
 * three main records, whose NULLs and unmatched road key provide the edge cases.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "platform/data/dataset/DataSet.h"

namespace {

// Gives each test an empty item list owned by a stub browser. The stub has no dataset until a test
// assigns one, which ChooseLink needs.
class DatasetFieldsTest : public BrowserDataFixture
{
protected:
    // Returns the added definition for further changes. A size of 0 states no size of its own; the
    // calculated string field NAME_ below ends up with 20 that way.
    TCalcField &AddCalc(const QString &name, TFieldType type, const QString &expression, int size = 0)
    {
        TCalcField &field = items.CalcFields().Add();
        field.FieldName = name;
        field.DataType = std::uint8_t(type);
        field.Expression = expression;
        field.FieldSize = size;
        return field;
    }

    // Declared before the list, which keeps its address, so the browser is built first and
    // destroyed last.
    BrowserStub browser;
    TBrowserItems items{&browser};
};

TEST_F(DatasetFieldsTest, LookupItemAddsOneFieldPerResultNamedAfterResultAndKey)
{
    // Two of the four entries are usable: NO_SUCH is not in the source and the third is empty.
    // Both must be skipped without costing the entries after them.
    AddRoadLookup(items).LookupListField = QStringLiteral("ROAD_NAME;NO_SUCH;;ROAD_CODE");
    auto dataSet = NewMainDataSet();
    items.CreateDatasetFields(dataSet.get(), &holder);
    // The second call must not clash with the first: its fields get the same names with an
    // underscore at the end.
    items.CreateDatasetFields(dataSet.get(), &holder);
    dataSet->Open();

    for (const char *name : {"Lookup_ROAD_NAME_ROAD", "Lookup_ROAD_CODE_ROAD", "Lookup_ROAD_NAME_ROAD_",
                             "Lookup_ROAD_CODE_ROAD_"})
        ASSERT_NE(dataSet->FindField(QString::fromLatin1(name)), nullptr) << name;
    // Eight table fields plus two lookup fields from each of the two calls make 12. Each call also
    // adds one lookup dataset, shared by its two fields.
    EXPECT_EQ(dataSet->FieldCount(), 12);
    EXPECT_EQ(OwnedDataSets(*dataSet), 2);
    TField &name = dataSet->FieldByName(QStringLiteral("Lookup_ROAD_NAME_ROAD"));
    EXPECT_EQ(name.AsString(), QStringLiteral("Садовое"));
    EXPECT_EQ(name.DisplayLabel(), QStringLiteral("Дорога (ROAD_NAME)"));
    EXPECT_EQ(name.Origin(), QStringLiteral("ROAD"));
    dataSet->Last();
    // The last record has ROAD 30, which no road has, so the lookup gives NULL rather than keeping
    // the previous text.
    EXPECT_TRUE(name.IsNull());
}

TEST_F(DatasetFieldsTest, LookupWithoutKeySourceOrHolderLeavesNoLookupDatasetBehind)
{
    // Each of the three items fails at a different point: a key field missing from the dataset, a
    // definition id that does not exist, and a source without the listed field.
    AddRoadLookup(items).FieldName = QStringLiteral("NO_SUCH");
    AddRoadLookup(items).LookupDatasetID = 999;
    AddRoadLookup(items).LookupListField = QStringLiteral("NO_SUCH");
    AddCalc(QStringLiteral("TWICE"), ftFloat, QStringLiteral("LENGTH*2"));
    auto dataSet = NewMainDataSet();
    items.CreateDatasetFields(dataSet.get(), &holder);
    // Only the calculated field joins the eight table fields. The failed lookups must not leave a
    // source dataset as a child either.
    EXPECT_EQ(dataSet->FieldCount(), 9);
    EXPECT_EQ(OwnedDataSets(*dataSet), 0);

    TBrowserItems withoutHolder;
    AddRoadLookup(withoutHolder);
    auto other = NewMainDataSet();
    withoutHolder.CreateDatasetFields(other.get(), nullptr);
    EXPECT_EQ(other->FieldCount(), 8);
    EXPECT_EQ(OwnedDataSets(*other), 0);
}

TEST_F(DatasetFieldsTest, CalculatedFieldsComputeEachRecordAndAFailingOneStaysNull)
{
    AddCalc(QStringLiteral("TWICE"), ftFloat, QStringLiteral("LENGTH*2"));
    AddCalc(QStringLiteral("BAD"), ftFloat, QStringLiteral("NO_SUCH+1"));
    // An empty expression creates no field at all, unlike BAD, whose field exists but stays NULL.
    AddCalc(QStringLiteral("SKIPPED"), ftFloat, QString());
    // The name is taken by a table field, so the new field becomes NAME_, while NAME inside the
    // expression still reads the stored value.
    AddCalc(QStringLiteral("NAME"), ftString, QStringLiteral("'Имя ' + NAME"));
    AddCalc(QStringLiteral("SIZED"), ftString, QStringLiteral("'x'"), 7);
    AddCalc(QStringLiteral("TOTAL"), ftFloat, QStringLiteral("#SUM(LENGTH)"));
    AddCalc(QStringLiteral("SEES_CALC"), ftString, QStringLiteral("TWICE"));
    auto dataSet = NewMainDataSet();
    items.CreateDatasetFields(dataSet.get(), &holder);
    dataSet->Open();

    EXPECT_EQ(dataSet->FindField(QStringLiteral("SKIPPED")), nullptr);
    TField &named = dataSet->FieldByName(QStringLiteral("NAME_"));
    EXPECT_EQ(named.Size(), 20);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("SIZED")).Size(), 7);
    EXPECT_TRUE(named.ReadOnly());
    // LENGTH is 1.5 in the first record, so the result is 3.0.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("TWICE")).AsFloat(), 3.0);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("BAD")).IsNull());
    EXPECT_EQ(named.AsString(), QStringLiteral("Имя Первая"));
    // A total would walk the records from inside the calculation of one of them.
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("TOTAL")).IsNull());
    // The refused total must also leave the cursor where it was.
    EXPECT_EQ(dataSet->RecNo(), 1);
    // A calculated field does not see the value of another: TWICE is 3.0 here, yet this text is
    // empty.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("SEES_CALC")).AsString(), QString());
    dataSet->Next();
    EXPECT_EQ(dataSet->RecNo(), 2);
    // NAME is NULL in the second record and joins as an empty text, so the prefix remains instead
    // of the whole result turning NULL.
    EXPECT_EQ(named.AsString(), QStringLiteral("Имя "));
    EXPECT_EQ(dataSet->RecNo(), 2);
}

// The dataset may outlive the list whose handler it calls, so a dying list has to detach the
// handler, but only when it is still its own.
TEST_F(DatasetFieldsTest, TheDatasetDropsTheCalculationHandlerWhenItsListDies)
{
    auto list = std::make_unique<TBrowserItems>();
    TCalcField &calc = list->CalcFields().Add();
    calc.FieldName = QStringLiteral("TWICE");
    calc.DataType = ftFloat;
    calc.Expression = QStringLiteral("LENGTH*2");
    auto dataSet = NewMainDataSet();
    list->CreateDatasetFields(dataSet.get(), nullptr);
    dataSet->Open();
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("TWICE")).AsFloat(), 3.0);
    list.reset();
    EXPECT_FALSE(dataSet->OnCalcFields);
    dataSet->RecalculateRecords();
    dataSet->Last();
    // LENGTH is 3.0 in the last record, so a handler still at work would have given 6.0.
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("TWICE")).IsNull());

    auto replaced = std::make_unique<TBrowserItems>();
    auto other = NewMainDataSet();
    replaced->CreateDatasetFields(other.get(), nullptr);
    // The second list takes over the handler of this dataset. Destroying the first list afterwards
    // must leave the newer handler in place.
    items.CreateDatasetFields(other.get(), nullptr);
    replaced.reset();
    EXPECT_TRUE(other->OnCalcFields);
}

TEST_F(DatasetFieldsTest, FieldSettingsComeFromTheFirstItemOfAField)
{
    TBrowserItem &length = items.Add();
    length.FieldName = QStringLiteral("LENGTH");
    length.FieldView = fvFloat;
    length.DisplayName = QStringLiteral("Длина");
    length.MinFloatValue = 0.5;
    length.MaxFloatValue = 9.5;
    length.Precision = 4;
    length.DisplayFormat = QStringLiteral("0.00");
    length.Required = true;
    TBrowserItem &again = items.Add();
    // Field names match without regard to case, so this is a second item for LENGTH. Its caption
    // and its hidden state must both be ignored.
    again.FieldName = QStringLiteral("length");
    again.DisplayName = QStringLiteral("Второй");
    again.Visible = false;
    TBrowserItem &id = items.Add();
    id.FieldName = QStringLiteral("ID");
    id.FieldView = fvInteger;
    id.MinIntValue = 1;
    id.MaxIntValue = 5;
    id.Alignment = 2;
    TBrowserItem &note = items.Add();
    note.FieldName = QStringLiteral("NOTE");
    // The rich text view changes the blob type of a plain memo field to ftFmtMemo.
    note.FieldView = fvRichText;
    TBrowserItem &name = items.Add();
    name.FieldName = QStringLiteral("NAME");
    name.EditFormat = QStringLiteral("000;0;_");
    name.DefaultValue = QStringLiteral("'?'");
    auto dataSet = NewMainDataSet();
    dataSet->Open();
    items.ApplyFieldSettings(dataSet.get());

    const TField &lengthField = dataSet->FieldByName(QStringLiteral("LENGTH"));
    EXPECT_EQ(lengthField.DisplayLabel(), QStringLiteral("Длина"));
    EXPECT_TRUE(lengthField.Visible());
    EXPECT_TRUE(lengthField.Required());
    EXPECT_EQ(lengthField.MinValue(), 0.5);
    EXPECT_EQ(lengthField.MaxValue(), 9.5);
    EXPECT_EQ(lengthField.Precision(), 4);
    EXPECT_EQ(lengthField.DisplayFormat(), QStringLiteral("0.00"));
    const TField &idField = dataSet->FieldByName(QStringLiteral("ID"));
    EXPECT_EQ(idField.MinValue(), 1);
    EXPECT_EQ(idField.MaxValue(), 5);
    EXPECT_EQ(idField.Alignment(), taCenter);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("NOTE")).BlobType(), ftFmtMemo);
    const TField &nameField = dataSet->FieldByName(QStringLiteral("NAME"));
    EXPECT_EQ(nameField.EditMask(), QStringLiteral("000;0;_"));
    EXPECT_EQ(nameField.DefaultExpression(), QStringLiteral("'?'"));
    EXPECT_FALSE(nameField.ReadOnly());

    // The browser's state reaches the fields only when the settings are applied, hence the second
    // call.
    browser.readOnly = true;
    items.ApplyFieldSettings(dataSet.get());
    EXPECT_TRUE(nameField.ReadOnly());
}

TEST_F(DatasetFieldsTest, ChooseLinkTakesTheFirstTrueConditionAndNeverMovesTheCursor)
{
    auto dataSet = NewMainDataSet();
    dataSet->Open();
    // Moves to the record with ID 2, on which the conditions below are evaluated.
    dataSet->Next();
    browser.dataSet = dataSet.get();
    TBrowserItem &link = items.Add();
    link.FieldView = fvLink;
    EXPECT_EQ(link.ChooseLink(), -1);

    struct Case
    {
        QStringList conditions;
        int chosen;
    };
    // In the first case ID = 5 is false and NO_SUCH fails, which counts as not true, so index 2 is
    // chosen. An empty condition is passed over as well. A total and a plain text never count as
    // true, and ID = 1 holds only for a record that is not current.
    const Case cases[] = {
        {{QStringLiteral("ID = 5"), QStringLiteral("NO_SUCH + 1"), QStringLiteral("ID = 2")}, 2},
        {{QString(), QStringLiteral("ID = 2")}, 1},
        {{QStringLiteral("#SUM(ID) > 0"), QStringLiteral("'да'")}, -1},
        {{QStringLiteral("ID = 1")}, -1},
    };
    for (const Case &c : cases) {
        link.MultiLinks.clear();
        for (const QString &condition : c.conditions) {
            TDatasetLinkVariant variant;
            variant.Condition = condition;
            link.MultiLinks.push_back(variant);
        }
        EXPECT_EQ(link.ChooseLink(), c.chosen) << c.conditions.join(QLatin1Char('|')).toStdString();
        // The choice is also stored in the item, including -1, so an earlier choice does not
        // linger.
        EXPECT_EQ(link.CurrentLink, c.chosen);
        EXPECT_EQ(dataSet->RecNo(), 2);
    }

    TBrowserItems ownerless;
    TBrowserItem &alone = ownerless.Add();
    alone.MultiLinks.resize(1);
    // The condition is true by itself, so -1 comes from the list having no browser to supply a
    // dataset.
    alone.MultiLinks[0].Condition = QStringLiteral("1 = 1");
    EXPECT_EQ(alone.ChooseLink(), -1);
}

} // namespace
