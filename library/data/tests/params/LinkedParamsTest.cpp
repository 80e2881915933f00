/*
 * Tests parameter lists as property pages, as sections of a property stream and as old binary
 * records, and after that the conversion of OLE dates and field type captions. Most tests build a
 * TParams from ParamRow entries and hand it to a TLinkedParams in one of two flavours,
 * CreateForParams or CreateForParameters. They then edit or load it and look at the resulting
 * parameters. Rows on a page are found by id and parameter index, and an edit reaches the
 * parameter when the changed row is passed to PropertyChanged.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/params/FieldTypeCaptions.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/params/LinkedParamsRows.h"
#include "library/data/params/ParamValues.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// One parameter as the tests write it down. It is filled by position in braces, so the order of
// the fields matters.
struct ParamRow
{
    QString Name;
    TFieldType Type;
    TParamType Direction;
    QVariant Value;
};

// Adds the parameters in the order of the rows, so an index into rows is also the index in the
// list.
std::unique_ptr<TParams> MakeParams(const std::vector<ParamRow> &rows)
{
    auto params = std::make_unique<TParams>();
    for (const ParamRow &row : rows) {
        TParam &param = params->AddParam(row.Name);
        param.SetDataType(row.Type);
        param.SetParamType(row.Direction);
        param.SetValue(row.Value);
    }
    return params;
}

// A row is known by two ids: its kind and the index of its parameter. The rows sit below a group
// for each parameter, so the search has to go deeper than the top level.
TProperty *FindRow(const TProperties &page, TParamRowIndex row, int index)
{
    return page.FindProperty(
        [row, index](TProperty *p, void *) { return p->Ids[0] == DataPropertyId(row) && p->Ids[1] == index; },
        nullptr, true);
}

// A test-only writer of the old record of a parameter list.
QByteArray OldParamsRecord(std::int32_t version, bool bde, const std::vector<ParamRow> &rows)
{
    TMemoryStream out;
    WriteVersion(out, version);
    WriteInteger(out, std::int32_t(rows.size()));
    for (const ParamRow &row : rows) {
        WriteAnsiString(out, row.Name);
        WriteInteger(out, row.Type);
        // Without the BDE flavour a record goes from the type straight to the value, so the flag
        // must match the list that will read it.
        if (bde)
            WriteInteger(out, row.Direction);
        // The value is stored as an integer whatever the row's type, so text that isn't a number
        // would be stored as 0.
        WriteInteger(out, varInteger);
        WriteInteger(out, row.Value.toInt());
    }
    return out.Bytes();
}

class LinkedParamsTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }
};

// The first argument tells a query from a procedure. A query's group names leave the direction out
// but keep the space before it, hence the trailing space in the expected names. Numbering starts
// at 0.
TEST_F(LinkedParamsTest, GroupsAreNumberedWithTheirDirection)
{
    const std::vector<ParamRow> rows = {{"RESULT", ftInteger, ptResult, 1}, {"A", ftString, ptInput, "x"}};
    for (const bool query : {true, false}) {
        SCOPED_TRACE(query);
        auto list = TLinkedParams::CreateForParams(query, MakeParams(rows));
        TProperties page;
        list->FillProperties(page);
        ASSERT_EQ(page.GetCount(), 2);
        EXPECT_EQ(page.GetItem(0)->Name(), query ? QStringLiteral("Параметр 0 ") : QStringLiteral("Параметр 0 результат"));
        EXPECT_EQ(page.GetItem(1)->Name(), query ? QStringLiteral("Параметр 1 ") : QStringLiteral("Параметр 1 входной"));
        EXPECT_EQ(page.GetItem(1)->Children()->GetCount(), 3);
        EXPECT_TRUE(FindRow(page, dpiParamName, 1)->IsReadOnly());
        EXPECT_EQ(FindRow(page, dpiParamName, 1)->GetText(), QStringLiteral("A"));
    }
}

TEST_F(LinkedParamsTest, ValueRowsFollowTheDataType)
{
    struct Case
    {
        TFieldType Type;
        QVariant Value;
        QString Shown;
        bool ReadOnly;
    };
    // A null value is shown as the zero of its type: empty text, 0 or 0.00. A blob shows its
    // content but can't be edited.
    const std::vector<Case> cases = {
        {ftString, QVariant(), "", false},       {ftSmallint, QVariant(), "0", false},
        {ftInteger, QVariant(), "0", false},     {ftInteger, qint64(-7), "-7", false},
        {ftFloat, QVariant(), "0.00", false},       {ftBlob, QVariant("b"), "b", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Type));
        auto list = TLinkedParams::CreateForParams(true, MakeParams({{"P", c.Type, ptInput, c.Value}}));
        TProperties page;
        list->FillProperties(page);
        TProperty *row = FindRow(page, dpiParamValue, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetText(), c.Shown);
        EXPECT_EQ(row->IsReadOnly(), c.ReadOnly);
    }
}

TEST_F(LinkedParamsTest, SmallIntegerRefusesValuesOutsideItsRange)
{
    auto list = TLinkedParams::CreateForParams(true, MakeParams({{"P", ftSmallint, ptInput, qint64(5)}}));
    TProperties page;
    list->FillProperties(page);
    auto *row = static_cast<TPropertyInteger *>(FindRow(page, dpiParamValue, 0));
    EXPECT_EQ(row->MinValue, -32768);
    EXPECT_EQ(row->MaxValue, 32767);
    // 40000 is above 32767, so the parameter keeps its 5, yet PropertyChanged still returns true.
    // The result alone therefore doesn't tell whether a value was stored; -300 below is in range
    // and is.
    row->SetValue(40000);
    EXPECT_TRUE(list->PropertyChanged(*row));
    EXPECT_EQ((*list->Params())[0].Value().toInt(), 5);
    row->SetValue(-300);
    list->PropertyChanged(*row);
    EXPECT_EQ((*list->Params())[0].Value().toInt(), -300);
}

TEST_F(LinkedParamsTest, TypeChangeGivesTheNextPageItsValueRow)
{
    auto list = TLinkedParams::CreateForParams(true, MakeParams({{"P", ftString, ptInput, QVariant()}}));
    TProperties page;
    list->FillProperties(page);
    auto *type = static_cast<TPropertyIntCombo *>(FindRow(page, dpiParamType, 0));
    // The type itself serves as the item index, so the combo must list the types in the order of
    // their enum values.
    type->SetItemIndex(ftBoolean);
    EXPECT_TRUE(list->PropertyChanged(*type));
    // A second page is needed because the first was filled while the parameter was text. The cast
    // below checks that the value row now is a boolean one.
    TProperties next;
    list->FillProperties(next);
    auto *value = dynamic_cast<TPropertyBoolean *>(FindRow(next, dpiParamValue, 0));
    ASSERT_NE(value, nullptr);
    value->SetChecked(true);
    list->PropertyChanged(*value);
    EXPECT_EQ((*list->Params())[0].Value(), QVariant(true));

    // A group node holds no value of its own, so a change reported for it is not handled.
    EXPECT_FALSE(list->PropertyChanged(*page.GetItem(0)));
}

TEST_F(LinkedParamsTest, SectionsFollowTheFlavourAndStoredValuesMergeByName)
{
    struct Case
    {
        bool Bde;
        QString Section;
        QString Item;
    };
    for (const Case &c : {Case{true, "Params", "Param_0"}, Case{false, "Parameters", "Parameter_0"}}) {
        SCOPED_TRACE(c.Section.toStdString());
        const std::vector<ParamRow> stored = {{"A", ftInteger, ptOutput, qint64(42)}};
        // Builds the list in the flavour of the current case, so saving and loading use the same
        // one.
        auto make = [&](std::unique_ptr<TParams> p) {
            return c.Bde ? TLinkedParams::CreateForParams(false, std::move(p))
                         : TLinkedParams::CreateForParameters(false, std::move(p));
        };
        auto ps = CreateMemoryPropertyStream(QString());
        make(MakeParams(stored))->SaveToPropertyStream(*ps);
        // Goes back to the start of the stream, since opening a section depends on the current
        // position.
        ps->Reset();
        ASSERT_TRUE(ps->OpenSection(c.Section));
        ASSERT_TRUE(ps->OpenSection(c.Item));
        // The default of -1 shows up when the key is absent: the second flavour stores no
        // direction.
        EXPECT_EQ(ps->ReadInteger(QStringLiteral("ParamType"), -1), c.Bde ? int(ptOutput) : -1);
        ps->Reset();

        // The target knows B and not A, so loading adds A behind it at index 1 and leaves B's
        // value alone. Where no direction was stored, A becomes an input parameter.
        auto target = make(MakeParams({{"B", ftString, ptInput, "b"}}));
        target->LoadFromPropertyStream(*ps);
        ASSERT_EQ(target->Count(), 2);
        const TParam &a = (*target->Params())[1];
        EXPECT_EQ(a.Name(), QStringLiteral("A"));
        EXPECT_EQ(a.DataType(), ftInteger);
        EXPECT_EQ(a.ParamType(), c.Bde ? ptOutput : ptInput);
        EXPECT_EQ(a.Value().toInt(), 42);
        EXPECT_EQ((*target->Params())[0].Value(), QVariant("b"));
    }
}

TEST_F(LinkedParamsTest, EmptyListWritesNoSectionAndAMissingSectionChangesNothing)
{
    auto ps = CreateMemoryPropertyStream(QString());
    TLinkedParams::CreateForParams(true, MakeParams({}))->SaveToPropertyStream(*ps);
    // A list made without any TParams must save as quietly as an empty one.
    TLinkedParams::CreateForParameters(true, nullptr)->SaveToPropertyStream(*ps);
    ps->Reset();
    EXPECT_FALSE(ps->OpenSection(QStringLiteral("Params")));
    EXPECT_FALSE(ps->OpenSection(QStringLiteral("Parameters")));
    auto list = TLinkedParams::CreateForParams(true, MakeParams({{"A", ftString, ptInput, "a"}}));
    // Neither section exists in the stream, so loading must keep A and its value instead of
    // emptying the list.
    list->LoadFromPropertyStream(*ps);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list->Params())[0].Value(), QVariant("a"));
}

TEST_F(LinkedParamsTest, NullAdoFloatReadBackShowsZero)
{
    auto ps = CreateMemoryPropertyStream(QString());
    TLinkedParams::CreateForParameters(true, MakeParams({{"F", ftFloat, ptInput, QVariant()}}))->SaveToPropertyStream(*ps);
    ps->Reset();
    // The target starts empty, so its type and null value can come from the stream alone. The null
    // must survive the trip and still be shown as a zero with two decimals.
    auto list = TLinkedParams::CreateForParameters(true, std::make_unique<TParams>());
    list->LoadFromPropertyStream(*ps);
    TProperties page;
    list->FillProperties(page);
    EXPECT_EQ(FindRow(page, dpiParamValue, 0)->GetText(), QStringLiteral("0.00"));
}

TEST_F(LinkedParamsTest, StoredTypesOutOfRangeReadAsUnknown)
{
    // The caption table has 49 entries, so 0 to 48 are the known types and 49 is the first number
    // past them. The same number is stored as the direction, which must also fall back to unknown
    // instead of being cast to a value outside its enum.
    for (const int stored : {-1, 49, 1000}) {
        auto ps = CreateMemoryPropertyStream(QString());
        ps->BeginSection(QStringLiteral("Params"));
        ps->WriteInteger(QStringLiteral("Count"), 1, 0);
        ps->BeginSection(QStringLiteral("Param_0"));
        ps->WriteString(QStringLiteral("Name"), QStringLiteral("A"), QString());
        ps->WriteInteger(QStringLiteral("DataType"), stored, 0);
        ps->WriteInteger(QStringLiteral("ParamType"), stored, 0);
        ps->Reset();
        auto list = TLinkedParams::CreateForParams(true, std::make_unique<TParams>());
        list->LoadFromPropertyStream(*ps);
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ((*list->Params())[0].DataType(), ftUnknown);
        EXPECT_EQ((*list->Params())[0].ParamType(), ptUnknown);
    }
}

// The list starts with B as text, and the record holds A and B. B is matched by name, so it stays
// at index 0 and takes the stored type and the value 3. A has no match and goes to the end with 7.
// The order in the record doesn't reorder the list.
TEST_F(LinkedParamsTest, OldRecordsMergeByNameAndNewerVersionsAreRefused)
{
    const std::vector<ParamRow> stored = {{"A", ftInteger, ptInput, 7}, {"B", ftSmallint, ptOutput, 3}};
    for (const bool bde : {true, false}) {
        SCOPED_TRACE(bde);
        TMemoryStream in(OldParamsRecord(1, bde, stored));
        auto list = bde ? TLinkedParams::CreateForParams(false, MakeParams({{"B", ftString, ptInput, QVariant()}}))
                        : TLinkedParams::CreateForParameters(false, MakeParams({{"B", ftString, ptInput, QVariant()}}));
        list->ReadOldFormat(in);
        ASSERT_EQ(list->Count(), 2);
        EXPECT_EQ((*list->Params())[0].Value().toInt(), 3);
        EXPECT_EQ((*list->Params())[0].DataType(), ftSmallint);
        EXPECT_EQ((*list->Params())[1].Name(), QStringLiteral("A"));
        EXPECT_EQ((*list->Params())[1].Value().toInt(), 7);
    }
    // Version 2 is one above the version read before, so the list must refuse it.
    TMemoryStream newer(OldParamsRecord(2, true, stored));
    EXPECT_THROW(TLinkedParams::CreateForParams(false, MakeParams({}))->ReadOldFormat(newer), EVersionMismatch);
    // With no parameters no direction is written, so this record fits both flavours. Reading it
    // into a list without TParams must not throw.
    TMemoryStream empty(OldParamsRecord(1, true, {}));
    TLinkedParams::CreateForParameters(false, nullptr)->ReadOldFormat(empty);
}

TEST_F(LinkedParamsTest, TruncatedOldRecordsRaiseReadErrors)
{
    const QByteArray whole = OldParamsRecord(1, true, {{"A", ftInteger, ptInput, 7}});
    // Tries each length from four bytes up to one short of the whole record. A cut in any field
    // must raise an error, never leave a half-read parameter behind a normal return.
    for (int size = 4; size < whole.size(); ++size) {
        TMemoryStream in(whole.left(size));
        auto list = TLinkedParams::CreateForParams(false, MakeParams({}));
        EXPECT_ANY_THROW(list->ReadOldFormat(in)) << size;
    }
}

TEST(ParamValuesTest, OleDatesConvertBothWays)
{
    struct Case
    {
        double Ole;
        QDateTime When;
    };
    // An OLE date counts days from 30 December 1899, with the time as the fraction. Below zero the
    // whole part counts back but the fraction still runs forward: -1.25 is one day back, the 29th,
    // plus a quarter of a day, so 06:00 on that day.
    const std::vector<Case> cases = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {2.5, QDateTime(QDate(1900, 1, 1), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {45000.75, QDateTime(QDate(2023, 3, 15), QTime(18, 0))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OleDateToDateTime(c.Ole), c.When) << c.Ole;
        EXPECT_DOUBLE_EQ(DateTimeToOleDate(c.When), c.Ole);
    }
    EXPECT_EQ(ParamValueFromVariant(Variant::Date(2.5)), QVariant(cases[1].When));
    EXPECT_EQ(GetFieldTypeCaption(2), QStringLiteral("16-битовое целое"));
    // 48 is the last index in the table and has the unknown caption itself; -3 lies outside the
    // table and must get the same text without an access out of bounds.
    EXPECT_EQ(GetFieldTypeCaption(48), QStringLiteral("Неизвестный"));
    EXPECT_EQ(GetFieldTypeCaption(-3), QStringLiteral("Неизвестный"));
    EXPECT_EQ(FieldTypeCaptions().size(), 49);
}

} // namespace
