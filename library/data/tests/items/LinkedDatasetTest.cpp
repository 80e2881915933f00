/*
 * Follows datasets from the definition that creates them through filtering, failure, reconnection
 * and the loss of the definition or its document, then covers field names, nested lookups and the
 * browser items section. The fixture gives each test an SQLite file, a document and one database,
 * and NewQuery adds definitions to that database. A created dataset belongs to the caller or to
 * the given owner, while the definition just lists it as long as it lives. Browser items come from
 * a registered factory, so tests that need them register one and TearDown takes it away again.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/com/streams/MemoryStream.h"
#include "library/trees/properties/PropertyErrors.h"
#include "platform/data/dataset/DataSet.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Browser items whose dataset fields look a definition up, as a lookup field does.
class LookupBrowserItems : public IDatasetBrowserItems
{
public:
    // Static because the factory makes the instances and the test never holds one. They outlive a
    // test, so TearDown has to reset them.
    static inline TLinkedDataset *lookup = nullptr;
    static inline std::vector<bool> opened;
    static inline bool content = false;

    bool HasContent() const override { return content; }
    int Count() const override { return 0; }
    // Writes a value whatever HasContent says, so a section that is absent after saving means the
    // definition chose not to write it.
    void SaveToPropertyStream(TPropertyStream &ps) override { ps.WriteInteger(QStringLiteral("Marker"), 1, 0); }
    void LoadFromPropertyStream(TPropertyStream &, const TGUID &, int) override {}
    void LoadFromStream(TStream &, const TGUID &, int) override {}
    void MakeDefault(TDataSet *) override {}
    void CreateDatasetFields(TDataSet &dataSet, TLinkedDatabase &, TDatabaseInterfaceHolder *) override
    {
        // The result is added after the nested call has returned, so deeper levels come earlier in
        // the vector. The outer dataset is passed as the owner of the one opened for the lookup.
        if (lookup)
            opened.push_back(lookup->CreateDataset(&dataSet, false) != nullptr);
    }
    void ApplyFieldSettings(TDataSet &) override {}
    void Assign(const IDatasetBrowserItems &) override {}
};

class LinkedDatasetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        // The document holds the database; the fixture's pointer just refers to it and isn't
        // deleted.
        database = new TTestDatabase(document);
        database->SetConnectionString(file.ConnectionString());
    }
    void TearDown() override
    {
        // An empty factory ends the registration, so the next test starts without browser items.
        RegisterDatasetBrowserItemsFactory({});
        LookupBrowserItems::lookup = nullptr;
        LookupBrowserItems::opened.clear();
        LookupBrowserItems::content = false;
    }

    TTestQuery *NewQuery(const QString &sql)
    {
        auto *query = static_cast<TTestQuery *>(database->Items().AddItem(TTestQuery::Class()));
        query->SetSQL(sql);
        return query;
    }

    // Declared before the document, so it is destroyed after it: the database has let go of the
    // file by the time the file goes.
    SqliteFile file;
    TDatabaseInterface document;
    TTestDatabase *database = nullptr;
};

TEST_F(LinkedDatasetTest, CreateDatasetGivesAnOpenDatasetThatLeavesTheListWhenFreed)
{
    TTestQuery *query = NewQuery(QStringLiteral("select id, name from roads"));
    query->Filter = QStringLiteral("name = 'М-2'");
    query->Filtered = true;
    // No dataset has been created yet, so index 0 is already out of range.
    EXPECT_THROW(query->GetDataset(0), EListError);
    std::unique_ptr<TDataSet> first(query->CreateDataset(nullptr, true));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Active());
    // One row passes the filter, which shows that Filter and Filtered of the definition reach the
    // dataset.
    EXPECT_EQ(first->RecordCount(), 1);
    EXPECT_EQ(query->State(), ldtOk);
    EXPECT_EQ(query->GetStateText(), QStringLiteral("Подключен"));

    QObject owner;
    TDataSet *second = query->CreateDataset(&owner, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(query->GetDatasetCount(), 2);
    EXPECT_EQ(database->GetOpenDatasetCount(), 2);
    // Freeing the dataset takes it off the definition's list, and the second one moves down to
    // index 0.
    first.reset();
    EXPECT_EQ(query->GetDatasetCount(), 1);
    EXPECT_EQ(query->GetDataset(0), second);
    delete second;
    EXPECT_EQ(query->GetDatasetCount(), 0);
}

// Two failures return nil but differ in state. Bad SQL gives ldtDatasetError with the definition's
// own text, and a failed connection gives ldtDatabaseError with the text of the database. A
// missing dataset class is raised as an exception instead.
TEST_F(LinkedDatasetTest, FailuresGiveNilWithStateAndText)
{
    TTestQuery *broken = NewQuery(QStringLiteral("select * from no_such_table"));
    EXPECT_EQ(broken->CreateDataset(nullptr, false), nullptr);
    EXPECT_EQ(broken->State(), ldtDatasetError);
    EXPECT_FALSE(broken->ErrorText().isEmpty());
    EXPECT_EQ(broken->GetStateText(), QStringLiteral("Ошибка подключения: ") + broken->ErrorText());
    EXPECT_EQ(broken->GetDatasetCount(), 0);
    // Starts with an entry to show that a failed call still clears the list.
    QStringList names{QStringLiteral("old")};
    EXPECT_FALSE(broken->GetFieldNames(names));
    EXPECT_TRUE(names.isEmpty());

    // From here the connection itself fails, so valid SQL ends in the database error state.
    database->SetConnectionString(ClosedPortConnectionString());
    TTestQuery *query = NewQuery(QStringLiteral("select * from roads"));
    EXPECT_EQ(query->CreateDataset(nullptr, false), nullptr);
    EXPECT_EQ(query->State(), ldtDatabaseError);
    EXPECT_EQ(query->GetStateText(), QStringLiteral("Ошибка подключения БД: ") + database->LastError());

    // A bare TLinkedDataset names no dataset class, so there is nothing to create and the call
    // throws.
    TLinkedDataset plain(*database, &database->Items());
    try {
        plain.CreateDataset(nullptr, false);
        FAIL();
    } catch (const EDataLayerError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Свойство DatasetClass не задано"));
    }
}

TEST_F(LinkedDatasetTest, ReconnectReopensLiveDatasets)
{
    TTestQuery *query = NewQuery(QStringLiteral("select * from roads"));
    std::unique_ptr<TDataSet> live(query->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr);
    // Closes the dataset without freeing it, so Reconnect can open the same object again and the
    // caller's pointer stays valid.
    database->Disconnect();
    EXPECT_FALSE(live->Active());
    EXPECT_EQ(database->GetState(), ldsDisconnected);
    database->Reconnect();
    EXPECT_TRUE(live->Active());
    EXPECT_THROW(query->LinkMaster(*live, nullptr, QString(), QString()), EDataLayerError);
}

TEST_F(LinkedDatasetTest, LiveDatasetOutlivingItsDefinitionGoesOnAsAPlainDataset)
{
    TTestQuery *query = NewQuery(QStringLiteral("select id, name from roads"));
    std::unique_ptr<TDataSet> live(query->CreateDataset(nullptr, false));
    // Two datasets of one query: the first keeps the handler it was given, the second gets one
    // from the test. This separates what the definition must remove from what it must leave alone.
    std::unique_ptr<TDataSet> ownHandler(query->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr);
    ASSERT_NE(ownHandler, nullptr);
    ASSERT_TRUE(live->AfterPost);
    int ownPosts = 0;
    ownHandler->AfterPost = [&ownPosts](TDataSet &) { ++ownPosts; };

    // Frees the query but not the database, so the connection stays up and both datasets can still
    // post.
    database->Items().Clear();
    // The definition's handler is gone with it; one its caller put in place stays.
    EXPECT_FALSE(live->AfterPost);
    ASSERT_TRUE(ownHandler->AfterPost);
    for (TDataSet *dataSet : {live.get(), ownHandler.get()}) {
        dataSet->Append();
        dataSet->FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("А-108"));
        dataSet->Post();
        EXPECT_TRUE(dataSet->Active());
    }
    EXPECT_EQ(ownPosts, 1);
    // Reopening reads the table again, so the row posted through the other dataset counts too:
    // three rows from the start and two new ones make five.
    live->Close();
    live->Open();
    EXPECT_EQ(live->RecordCount(), 5);
}

TEST_F(LinkedDatasetTest, LiveDatasetOutlivingItsDocumentIsClosedButStaysWithItsOwner)
{
    // A document of its own on the heap, so it can be destroyed in mid-test while the dataset's
    // owner lives on.
    auto closing = std::make_unique<TDatabaseInterface>();
    auto *other = new TTestDatabase(*closing);
    other->SetConnectionString(file.ConnectionString());
    auto *query = static_cast<TTestQuery *>(other->Items().AddItem(TTestQuery::Class()));
    query->SetSQL(QStringLiteral("select id, name from roads"));
    QObject owner;
    // A QPointer turns null when its object is deleted, so the check after the reset proves that
    // the dataset survived the document.
    QPointer<TDataSet> live = query->CreateDataset(&owner, false);
    ASSERT_TRUE(live);

    closing.reset();
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->Active());
    EXPECT_FALSE(live->AfterPost);
    // Without the document's connection it cannot open again; it fails as a dataset does.
    EXPECT_THROW(live->Open(), EDatabaseError);
    EXPECT_THROW(live->Post(), EDatabaseError);
}

TEST_F(LinkedDatasetTest, FieldNamesComeSorted)
{
    // The query selects name before id, so the expected order can't come from the SQL. The zero
    // count below shows that reading the names leaves no dataset on the list.
    TTestQuery *query = NewQuery(QStringLiteral("select name, id from roads"));
    QStringList names;
    EXPECT_TRUE(query->GetFieldNames(names));
    EXPECT_EQ(names, QStringList({QStringLiteral("id"), QStringLiteral("name")}));
    EXPECT_EQ(query->GetDatasetCount(), 0);
}

// The query's fields look up the query itself, so each CreateDataset calls the next through
// CreateDatasetFields. The test's call is level one. Level four returns nil, which level three
// records as false; then level two records true for level three, and level one true for level two.
// The outer dataset isn't in the vector, as the test creates it directly.
TEST_F(LinkedDatasetTest, SelfLookupStopsAtTheFourthLevel)
{
    RegisterDatasetBrowserItemsFactory([] { return std::make_unique<LookupBrowserItems>(); });
    TTestQuery *query = NewQuery(QStringLiteral("select * from roads"));
    LookupBrowserItems::lookup = query;
    std::unique_ptr<TDataSet> outer(query->CreateDataset(nullptr, false));
    ASSERT_NE(outer, nullptr);
    // Innermost first: the fourth level got nil, the second and third opened.
    EXPECT_EQ(LookupBrowserItems::opened, (std::vector<bool>{false, true, true}));
    LookupBrowserItems::lookup = nullptr;
    // The depth is back at zero: a new call nests as deep again.
    std::unique_ptr<TDataSet> again(query->CreateDataset(nullptr, false));
    EXPECT_NE(again, nullptr);
}

TEST_F(LinkedDatasetTest, BrowserItemsSectionIsWrittenOnlyWithContent)
{
    RegisterDatasetBrowserItemsFactory([] { return std::make_unique<LookupBrowserItems>(); });
    TTestQuery *query = NewQuery(QString());
    for (const bool content : {false, true}) {
        SCOPED_TRACE(content);
        LookupBrowserItems::content = content;
        // A new stream for each pass, so what one pass wrote can't be found by the other.
        auto ps = CreateMemoryPropertyStream(QString());
        query->SaveToPropertyStream(*ps);
        EXPECT_EQ(ps->OpenSection(QStringLiteral("BrowserItems")), content);
    }
}

// No factory is registered here, so the definition can't interpret the section. It has to carry it
// from load to save as it is, nested section and value types included; otherwise saving a document
// would lose settings.
TEST_F(LinkedDatasetTest, UnregisteredBrowserItemsSectionIsWrittenBackUnchanged)
{
    TMemoryStream bytes;
    {
        // The inner scope ends the writing stream before the bytes are read.
        auto ps = CreatePropertyStreamFromStream(bytes, QString(), false);
        ps->WriteString(QStringLiteral("Name"), QStringLiteral("Мосты"), QString());
        ps->BeginSection(QStringLiteral("BrowserItems"));
        ps->WriteInteger(QStringLiteral("Count"), 2, 0);
        ps->BeginSection(QStringLiteral("Item_0"));
        ps->WriteString(QStringLiteral("FieldName"), QStringLiteral("name"), QString());
        ps->WriteBoolean(QStringLiteral("Visible"), true, false);
        ps->CloseSection();
        ps->CloseSection();
        ps->Complete();
    }
    // Writing left the position at the end, so it has to go back for the loading stream to find
    // anything.
    bytes.SetPosition(0);
    TTestQuery *query = NewQuery(QString());
    {
        auto ps = CreatePropertyStreamFromStream(bytes, QString(), false);
        query->LoadFromPropertyStream(*ps);
    }
    auto out = CreateMemoryPropertyStream(QString());
    query->SaveToPropertyStream(*out);
    ASSERT_TRUE(out->OpenSection(QStringLiteral("BrowserItems")));
    EXPECT_EQ(out->ReadInteger(QStringLiteral("Count"), 0), 2);
    ASSERT_TRUE(out->OpenSection(QStringLiteral("Item_0")));
    EXPECT_EQ(out->ReadString(QStringLiteral("FieldName"), QString()), QStringLiteral("name"));
    EXPECT_TRUE(out->ReadBoolean(QStringLiteral("Visible"), false));
}

} // namespace
