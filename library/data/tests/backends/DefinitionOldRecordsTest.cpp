/*
 * Writes old-format records of dataset, table, query and stored procedure definitions and reads
 * them back through the ADO and BDE classes. The records are nested: a definition's own fields
 * follow its parent's record, which in turn wraps the dataset record, and each of these layers
 * opens with a version. The fixture's Read adds a definition to a database, runs ReadOldFormat and
 * checks that no byte is left over. The browser items inside the dataset record are replaced by a
 * marker, through a factory that has to be registered before a definition is read. The last test
 * covers records with a higher version or a missing tail.
 */
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/ado/LinkedADOQuery.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/data/tests/documents/OldFormatWriter.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

using namespace OldFormatWriter;

// Browser items whose own old record is one int32 marker, so that a definition's record is
// read in step on both sides of it.
class MarkerBrowserItems : public IDatasetBrowserItems
{
public:
    static constexpr std::int32_t marker = 0x4D4B;

    bool HasContent() const override { return false; }
    int Count() const override { return 0; }
    void SaveToPropertyStream(TPropertyStream &) override {}
    void LoadFromPropertyStream(TPropertyStream &, const TGUID &, int) override {}
    void LoadFromStream(TStream &stream, const TGUID &, int) override
    {
        // If the fields before the browser items were read with a wrong width or order, another
        // number would turn up here. Throwing makes the mistake show at this point instead of as
        // odd values in later fields.
        if (ReadInteger(stream) != marker)
            throw EReadError(QStringLiteral("marker"));
    }
    void MakeDefault(TDataSet *) override {}
    void CreateDatasetFields(TDataSet &, TLinkedDatabase &, TDatabaseInterfaceHolder *) override {}
    void ApplyFieldSettings(TDataSet &) override {}
    void Assign(const IDatasetBrowserItems &) override {}
};

// The writing side of MarkerBrowserItems::LoadFromStream. Both use the same constant and the same
// integer width, so they have to change together.
QByteArray MarkerBytes()
{
    TMemoryStream out;
    WriteInteger(out, MarkerBrowserItems::marker);
    return out.Bytes();
}

// Each class's version, its parent's record, then its own fields; for the two intermediate
// classes the parent's record is the dataset record.
QByteArray Record(const std::function<void(TMemoryStream &)> &fields)
{
    // Returning finished bytes instead of writing to a shared stream lets one record be built
    // inside another: an outer callback appends the result of an inner call.
    TMemoryStream out;
    fields(out);
    return out.Bytes();
}

void Append(TMemoryStream &out, const QByteArray &bytes)
{
    out.WriteBuffer(bytes.constData(), bytes.size());
}

// The parent record shared by the four ADO definitions. Cache size and lock type are parameters
// because the tests vary them. The fixed true and 50 come back as ClientCursor and MaxRecords.
QByteArray AdoCustomRecord(const DatasetFields &dataset, std::int32_t cacheSize, std::int32_t lockType)
{
    return Record([&](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, DatasetRecord(dataset));
        WriteInteger(out, cacheSize);
        WriteBoolean(out, true);
        WriteInteger(out, lockType);
        WriteInteger(out, 50);
    });
}

// The parent record shared by the BDE table, query and procedure. Its two flags come back as
// AutoRefresh and CachedUpdates.
QByteArray BdeDatasetRecord(const DatasetFields &dataset)
{
    return Record([&](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, DatasetRecord(dataset));
        WriteBoolean(out, true);
        WriteBoolean(out, true);
    });
}

// The SQL text is left empty for definitions that have none, and hasSQL is then passed as false.
// The two must agree: the queries pass true together with their text.
DatasetFields Fields(const QString &name, bool hasSQL, int filterSupport, const QString &sql = QString())
{
    // Designated initializers have to follow the order in which DatasetFields declares its
    // members, so a reordering there must be repeated here.
    return {.Name = name,
            .HasSQL = hasSQL,
            .SQL = sql,
            .FilterSupport = filterSupport,
            .Filter = QStringLiteral("km > 1"),
            .BrowserItems = MarkerBytes()};
}

class DefinitionOldRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        // The factory is set through a free function and outlives the fixture. TearDown therefore
        // registers an empty one, or later tests in the same process would get marker items too.
        RegisterDatasetBrowserItemsFactory([] { return std::make_unique<MarkerBrowserItems>(); });
        ado = new TLinkedADODatabase(document);
        ado->SetConnectionString(file.ConnectionString());
        bde = new TLinkedBDEDatabase(document);
    }
    void TearDown() override { RegisterDatasetBrowserItemsFactory({}); }

    template <typename Definition> Definition *Read(TLinkedDatabase &database, const QByteArray &bytes)
    {
        // The cast is unchecked. It relies on AddItem creating an object of the very class whose
        // descriptor it is given.
        auto *definition = static_cast<Definition *>(database.Items().AddItem(Definition::Class()));
        TMemoryStream stream(bytes);
        definition->ReadOldFormat(stream);
        // A definition that skipped a trailing field would still show correct values for the
        // earlier ones. Comparing the position with the size catches that.
        EXPECT_EQ(stream.Position(), stream.Size()) << "the whole record is read";
        return definition;
    }

    // Declared before the document, so it is destroyed after it, and the file is still there while
    // the databases that connect to it go away.
    SqliteFile file;
    TDatabaseInterface document;
    TLinkedADODatabase *ado = nullptr;
    TLinkedBDEDatabase *bde = nullptr;
};

TEST_F(DefinitionOldRecordsTest, AdoDefinitionsReadTheirFieldsAndMendOutOfRangeValues)
{
    auto *dataset = Read<TLinkedADODataset>(*ado, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        // Cache size 0 and lock type 9 are both out of range. They are mended while reading, to 1
        // and ltUnspecified, and the record is not refused.
        Append(out, AdoCustomRecord(Fields(QStringLiteral("Набор"), false, 1), 0, 9));
        WriteAnsiString(out, QStringLiteral("roads"));
        WriteInteger(out, 30);
        // The command type, also out of range: 77 comes back as 0.
        WriteInteger(out, 77);
        Append(out, ParamsRecord(false, {}));
    }));
    EXPECT_EQ(dataset->Name(), QStringLiteral("Набор"));
    EXPECT_EQ(dataset->Filter, QStringLiteral("km > 1"));
    EXPECT_EQ(dataset->CacheSize(), 1);
    EXPECT_EQ(dataset->LockType(), ltUnspecified);
    EXPECT_TRUE(dataset->ClientCursor);
    EXPECT_EQ(dataset->MaxRecords, 50);
    EXPECT_EQ(dataset->CommandText, QStringLiteral("roads"));
    EXPECT_EQ(dataset->CommandTimeout, 30);
    EXPECT_EQ(dataset->CommandType(), 0);

    auto *table = Read<TLinkedADOTable>(*ado, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        // The counterpart with valid values: 20 is kept as it is, and 3 is read as ltOptimistic.
        Append(out, AdoCustomRecord(Fields(QStringLiteral("Дороги"), false, 1), 20, 3));
        WriteBoolean(out, true);
        WriteBoolean(out, false);
        WriteAnsiString(out, QStringLiteral("roads"));
    }));
    EXPECT_EQ(table->CacheSize(), 20);
    EXPECT_EQ(table->LockType(), ltOptimistic);
    EXPECT_TRUE(table->ReadOnly);
    EXPECT_FALSE(table->TableDirect);
    EXPECT_EQ(table->TableName, QStringLiteral("roads"));

    auto *query = Read<TLinkedADOQuery>(*ado, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, AdoCustomRecord(Fields(QStringLiteral("Запрос"), true, 1,
                                           QStringLiteral("select * from roads where id = :ID")),
                                    1, 0));
        // The parameter's kind is stored as 0 and yet comes back as ptInput, so the ADO query
        // fills in a kind that the record leaves open. The value 2 is kept.
        Append(out, ParamsRecord(false, {{QStringLiteral("ID"), ftInteger, 0, 2}}));
    }));
    EXPECT_EQ(query->SQL(), QStringLiteral("select * from roads where id = :ID"));
    ASSERT_EQ(query->Params().Count(), 1);
    EXPECT_EQ((*query->Params().Params())[0].Value().toInt(), 2);
    EXPECT_EQ((*query->Params().Params())[0].ParamType(), ptInput);

    auto *procedure = Read<TLinkedADOStoredProc>(*ado, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, AdoCustomRecord(Fields(QStringLiteral("Процедура"), false, 1), 1, 0));
        // The ADO procedure drops the number after the semicolon, so ROADS_FROM;1 becomes
        // ROADS_FROM. The BDE procedure in the next test keeps the same text whole.
        WriteAnsiString(out, QStringLiteral("ROADS_FROM;1"));
        Append(out, ParamsRecord(false, {{QStringLiteral("FIRST_ID"), ftInteger, 0, 3}}));
    }));
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("ROADS_FROM"));
    ASSERT_EQ(procedure->Params().Count(), 1);
    EXPECT_EQ((*procedure->Params().Params())[0].Value().toInt(), 3);
}

TEST_F(DefinitionOldRecordsTest, BdeDefinitionsReadTheirFields)
{
    auto *table = Read<TLinkedBDETable>(*bde, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, BdeDatasetRecord(Fields(QStringLiteral("Дороги"), false, 2)));
        WriteAnsiString(out, QStringLiteral("OWNER.ROADS"));
        WriteBoolean(out, true);
        WriteBoolean(out, true);
    }));
    EXPECT_TRUE(table->AutoRefresh);
    EXPECT_TRUE(table->CachedUpdates);
    EXPECT_EQ(table->TableName, QStringLiteral("OWNER.ROADS"));
    EXPECT_TRUE(table->Exclusive);
    EXPECT_TRUE(table->ReadOnly);

    auto *query = Read<TLinkedBDEQuery>(*bde, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, BdeDatasetRecord(Fields(QStringLiteral("Запрос"), true, 2,
                                            QStringLiteral("select * from T where A = :A and B = :B"))));
        WriteBoolean(out, true);
        // The record holds a parameter for B alone, while the SQL names A and B. The result has
        // both, in the order of the SQL: A at index 0 without a stored value, and B at index 1
        // with the value from the record.
        Append(out, ParamsRecord(true, {{QStringLiteral("B"), ftString, ptInput, QStringLiteral("бэ")}}));
    }));
    EXPECT_TRUE(query->RequestLive);
    ASSERT_EQ(query->Params().Count(), 2);
    EXPECT_EQ((*query->Params().Params())[0].Name(), QStringLiteral("A"));
    EXPECT_EQ((*query->Params().Params())[1].Value().toString(), QStringLiteral("бэ"));

    // The old record keeps the name as stored and derives nothing.
    auto *procedure = Read<TLinkedBDEStoredProc>(*bde, Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, BdeDatasetRecord(Fields(QStringLiteral("Процедура"), false, 2)));
        WriteAnsiString(out, QStringLiteral("ROADS_FROM;1"));
        // There is no SQL to compare with here, so the parameters keep the order of the record,
        // and the second one is still ptOutput.
        Append(out, ParamsRecord(true, {{QStringLiteral("FIRST_ID"), ftInteger, ptInput, 1},
                                        {QStringLiteral("ID"), ftInteger, ptOutput, 0}}));
    }));
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("ROADS_FROM;1"));
    ASSERT_EQ(procedure->Params().Count(), 2);
    EXPECT_EQ((*procedure->Params().Params())[1].ParamType(), ptOutput);
}

TEST_F(DefinitionOldRecordsTest, NewerAndTruncatedRecordsAreRefused)
{
    const QByteArray whole = Record([](TMemoryStream &out) {
        WriteVersion(out, 1);
        Append(out, BdeDatasetRecord(Fields(QStringLiteral("Дороги"), false, 2)));
        WriteAnsiString(out, QStringLiteral("ROADS"));
        WriteBoolean(out, true);
        WriteBoolean(out, true);
    });
    QByteArray newer = whole;
    // The record opens with the table's own version, so changing byte 0 makes that version newer,
    // while the nested dataset records keep version 1.
    newer[0] = 2;
    TMemoryStream newerStream(newer);
    // A local table made directly instead of through Items(), since a definition whose read fails
    // is of no further use to the database.
    TLinkedBDETable refused(*bde, nullptr);
    EXPECT_THROW(refused.ReadOldFormat(newerStream), EVersionMismatch);
    // Cuts at 0, 3, 6 and so on fall inside the versions, the nested records and the table's own
    // fields alike. The full size is excluded, so there is always something missing.
    for (int size = 0; size < whole.size(); size += 3) {
        TMemoryStream cut(whole.left(size));
        TLinkedBDETable table(*bde, nullptr);
        EXPECT_ANY_THROW(table.ReadOldFormat(cut)) << size;
    }
}

} // namespace
