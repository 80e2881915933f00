/*
 * Drives the data layer through its automation twins as a script would, against real tables. The
 * fixture builds one document with a database, a folder and a dataset definition over a table of
 * 200 rows, and the tests reach these objects through TwinAs or by walking down from the holder's
 * twin. After a call, Failed() tells whether it was refused, which is why many checks come in
 * pairs of result and Failed(). The walk from holder to field runs once for each database target.
 * The other tests cover value ranges, twins that outlive their objects, ownership of datasets and
 * databases that cannot be reached.
 */
#include "library/data/automation/BackEndDatabaseTwins.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedParams.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/ado/LinkedADOQuery.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/remote/LinkedClientDataset.h"
#include "library/data/remote/LinkedSocketDatabase.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/remote/RemoteTestLayer.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dataset/DataSet.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Stands in for the application's list of open documents. It only passes on the pointers it was
// given and deletes none of them.
class ListingHolder : public TDatabaseInterfaceHolder
{
public:
    void ListInterfaces(QList<TDatabaseInterface *> &list) override { list.append(documents); }
    QList<TDatabaseInterface *> documents;
};

// Where the walk's database lives: an SQLite file, or the PostgreSQL server of the test run.
struct Target
{
    // Becomes the last part of the test's name through the generator at the instantiation, so it
    // may hold only letters, digits and underscores, and has to differ between targets.
    const char *Name;
    // Given the SQLite file of the fixture; empty when the target is not available.
    std::function<QString(const QString &sqlite)> ConnectionString;
};

// A table "marks" of 200 rows (id, name), so that record bookmarks reach bytes above 0x7F.
void CreateMarks(const QString &connectionString)
{
    TADOConnection connection;
    // Set before Open, so that an unattended run is not held up by a login prompt.
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(connectionString);
    connection.Open();
    // A server may still hold the table from an earlier run; dropping it first lets this function
    // be called again on the same database.
    connection.Execute(QStringLiteral("drop table if exists marks"), {}, false);
    connection.Execute(QStringLiteral("create table marks (id integer primary key, name varchar(40))"), {}, false);
    // Row 7 is the only one with a name of its own, the one the Locate cases search for; row 8,
    // for example, is "Дорога 8". The ids are given explicitly, so the id equals the position in a
    // list ordered by id.
    for (int i = 1; i <= 200; ++i)
        connection.Execute(QStringLiteral("insert into marks (id, name) values (?, ?)"),
                           {i, i == 7 ? QStringLiteral("Мостовая") : QStringLiteral("Дорога %1").arg(i)}, false);
    connection.Close();
}

// The unnamed parameter is there to fit the signature of Target::ConnectionString; the SQLite file
// plays no part here.
QString PostgresConnectionString(const QString &)
{
    const QString host = qEnvironmentVariable("ROADDATA_TEST_PG_HOST");
    const QString port = qEnvironmentVariable("ROADDATA_TEST_PG_PORT");
    // Both variables are needed. An empty result makes the walk skip this target instead of
    // failing on machines without a server.
    if (host.isEmpty() || port.isEmpty())
        return {};
    // The two-argument form of arg fills both places in one pass, so a host text that happened to
    // contain "%2" would not be replaced again.
    return QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=%1:%2;Location=postgres;User ID=postgres")
        .arg(host, port);
}

// SetUp runs anew for each test, so edits, deletions and added items do not carry over. Tests may
// delete database or marks themselves, after which these raw pointers must not be used.
class LayerAutomationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureRemoteTestLayer();
        InitializeComponentAutomation();
        // The table has to exist before a test opens a dataset on it; the definition below only
        // stores the SQL text.
        CreateMarks(file.ConnectionString());
        document.SetName(QStringLiteral("Дороги"));
        holder.documents = {&document};
        database = new TTestDatabase(document);
        database->SetName(QStringLiteral("Основная"));
        database->SetConnectionString(file.ConnectionString());
        // A named item that is not a dataset, for the walk to check that DatasetByName refuses it.
        database->Items().AddFolder()->SetName(QStringLiteral("Справочники"));
        // The cast relies on the class handed to AddItem being a dataset class; nothing checks it
        // at run time.
        marks = static_cast<TLinkedDataset *>(database->Items().AddItem(TTestQuery::Class()));
        marks->SetName(QStringLiteral("Отметки"));
        // The fixed order makes the first record the one with id 1 and lets tests move to a known
        // row by counting.
        marks->SetSQL(QStringLiteral("select * from marks order by id"));
    }

    std::shared_ptr<TCDatabaseInterfaces> Holder() { return TwinAs<TCDatabaseInterfaces>(&holder); }

    // Declared first and therefore destroyed last, after the document and the holder that work
    // with it.
    SqliteFile file;
    ListingHolder holder;
    TDatabaseInterface document;
    TTestDatabase *database = nullptr;
    TLinkedDataset *marks = nullptr;
};

class LayerAutomationWalkTest : public LayerAutomationTest, public ::testing::WithParamInterface<Target>
{
};

// Follows the path of a script from the holder through document, database and definition to a live
// dataset and its fields. Later steps use the objects got earlier, so the pointers are checked
// with ASSERT before they are dereferenced.
TEST_P(LayerAutomationWalkTest, HolderToFieldReadsWritesLocatesAndKeepsBookmarks)
{
    const QString connectionString = GetParam().ConnectionString(file.ConnectionString());
    if (connectionString.isEmpty())
        GTEST_SKIP() << "ROADDATA_TEST_PG_HOST and ROADDATA_TEST_PG_PORT name no PostgreSQL server";
    // SetUp has already filled the SQLite file; only another target needs the table made.
    if (connectionString != file.ConnectionString())
        CreateMarks(connectionString);
    // The server's table goes again however the walk ends.
    const std::shared_ptr<void> dropMarks(nullptr, [&](void *) {
        // A shared_ptr calls its deleter even for a null pointer, so this body runs on every exit
        // from the test, a failed ASSERT included. Being declared before the twins, it runs after
        // they have released their datasets. The SQLite table needs no dropping.
        if (connectionString == file.ConnectionString())
            return;
        TADOConnection connection;
        connection.SetLoginPrompt(false);
        connection.SetConnectionString(connectionString);
        connection.Open();
        connection.Execute(QStringLiteral("drop table if exists marks"), {}, false);
    });
    // Has to come before the first CreateDataset, so that the dataset reads from the chosen target
    // and not from the fixture's file.
    database->SetConnectionString(connectionString);
    auto holderTwin = Holder();

    auto documentTwin = holderTwin->InterfaceByName(QStringLiteral("Дороги"));
    ASSERT_TRUE(documentTwin);
    EXPECT_EQ(documentTwin->GetId(), GUIDToString(document.Id()));
    EXPECT_FALSE(holderTwin->InterfaceById(QStringLiteral("{not-a-guid}")));
    EXPECT_TRUE(holderTwin->Failed());
    // Compares the pointers: looking up by name and by id must hand out one shared twin. The
    // successful call also clears the failure left by the malformed id.
    EXPECT_EQ(holderTwin->InterfaceById(documentTwin->GetId()), documentTwin);
    EXPECT_FALSE(holderTwin->Failed());
    EXPECT_FALSE(
        holderTwin->DatasetByName(QStringLiteral("Дороги"), QStringLiteral("Основная"), QStringLiteral("Справочники")));
    EXPECT_TRUE(holderTwin->Failed());

    auto databaseTwin = documentTwin->DatabaseByName(QStringLiteral("Основная"));
    ASSERT_TRUE(databaseTwin);
    auto definition = databaseTwin->DatasetByName(QStringLiteral("Отметки"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetDatabase(), databaseTwin);
    auto live = definition->CreateDataset();
    ASSERT_TRUE(live) << definition->ErrorMessage().toStdString();
    EXPECT_EQ(definition->GetDatasetCount(), 1);

    auto name = live->FindField(QStringLiteral("name"));
    ASSERT_TRUE(name);
    // Holds because the query is ordered by id, which puts row 1 first.
    EXPECT_EQ(name->GetAsString(), QStringLiteral("Дорога 1"));
    live->Edit();
    name->SetAsString(QStringLiteral("Кольцевая"));
    live->Post();
    EXPECT_FALSE(live->Failed()) << live->ErrorMessage().toStdString();
    // A second dataset queries the table again, which shows that Post reached the database and did
    // not merely change the buffer of the first one.
    auto reread = definition->CreateDataset();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->FindField(QStringLiteral("name"))->GetAsString(), QStringLiteral("Кольцевая"));

    struct LocateCase
    {
        QString Fields;
        QVariant Values;
        bool CaseInsensitive;
        bool Partial;
        bool Found;
    };
    // All names here refer to row 7. The lower-case spellings are Cyrillic, so a comparison that
    // folds only ASCII letters would miss them. With several fields the values must match in the
    // same record: 7 with "Мостовая" is found, 8 with it is not. The last case passes a list of
    // one value for a single field.
    const LocateCase cases[] = {
        {"name", QStringLiteral("Мостовая"), false, false, true},
        {"name", QStringLiteral("мостовая"), false, false, false},
        {"name", QStringLiteral("мостовая"), true, false, true},
        {"name", QStringLiteral("Мост"), false, true, true},
        {"name", QStringLiteral("мост"), true, true, true},
        {"id;name", QVariantList{7, QStringLiteral("Мостовая")}, false, false, true},
        {"id;name", QVariantList{8, QStringLiteral("Мостовая")}, false, false, false},
        {"name", QVariantList{QStringLiteral("Мостовая")}, false, false, true},
    };
    for (const LocateCase &c : cases) {
        EXPECT_EQ(live->Locate(c.Fields, c.Values, c.CaseInsensitive, c.Partial), c.Found)
            << c.Fields.toStdString() << " " << c.Values.toString().toStdString();
        // Finding nothing is an ordinary answer, not an error, so this holds for the unsuccessful
        // cases too.
        EXPECT_FALSE(live->Failed()) << live->ErrorMessage().toStdString();
    }

    live->First();
    // From row 1, 149 steps lead to id 150, which is 0x96 and so above 0x7F.
    live->MoveBy(149);
    const int id = live->FindField(QStringLiteral("id"))->GetAsInteger();
    const QString bookmark = live->GetBookmark();
    const QByteArray bytes = QByteArray::fromHex(bookmark.toLatin1());
    // Plain char may be signed, and then no value would exceed 0x7F; the cast makes the comparison
    // work on 0 to 255.
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char byte) { return std::uint8_t(byte) > 0x7F; }))
        << bookmark.toStdString();
    // Moves away first, since otherwise a GotoBookmark that did nothing would pass.
    live->First();
    live->GotoBookmark(bookmark);
    EXPECT_EQ(live->FindField(QStringLiteral("id"))->GetAsInteger(), id);
}

INSTANTIATE_TEST_SUITE_P(Targets, LayerAutomationWalkTest,
                         ::testing::Values(Target{"SQLite", [](const QString &sqlite) { return sqlite; }},
                                           Target{"PostgreSQL", PostgresConnectionString}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(LayerAutomationTest, RangesOfLockAndCommandTypesAreChecked)
{
    auto *table = static_cast<TLinkedADOTable *>(database->Items().AddItem(TLinkedADOTable::Class()));
    auto twin = TwinAs<TCLinkedADOTable>(table);
    // Adding the table may already have marked the document, so the flag is reset to show below
    // that the accepted change sets it.
    document.SetModified(false);
    // 260 is 256 + 4: cut down to a byte it would become 4, a value accepted below. The range must
    // therefore be checked on the whole integer.
    for (int refused : {7, 260, -1}) {
        twin->SetLockType(refused);
        EXPECT_TRUE(twin->Failed()) << refused;
    }
    twin->SetLockType(4);
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(twin->GetLockType(), 4);
    EXPECT_TRUE(document.GetModified());
    // Zero is raised to 1 rather than refused.
    twin->SetCacheSize(0);
    EXPECT_EQ(twin->GetCacheSize(), 1);
    twin->SetTableName(QStringLiteral("marks"));
    EXPECT_EQ(table->TableName, QStringLiteral("marks"));

    auto *adoDataset = static_cast<TLinkedDataset *>(database->Items().AddItem(TLinkedADODataset::Class()));
    auto datasetTwin = TwinAs<TCLinkedADODataset>(adoDataset);
    datasetTwin->SetCommandType(6);
    EXPECT_TRUE(datasetTwin->Failed());
    datasetTwin->SetCommandType(5);
    EXPECT_EQ(datasetTwin->GetCommandType(), 5);
}

// The answers of twins whose objects are gone.
TEST_F(LayerAutomationTest, DetachedTwinsAnswerNeutrally)
{
    auto databaseTwin = TwinAs<TCLinkedDatabase>(static_cast<TLinkedDatabase *>(database));
    auto *table = static_cast<TLinkedADOTable *>(database->Items().AddItem(TLinkedADOTable::Class()));
    auto tableTwin = TwinAs<TCLinkedADOTable>(table);
    auto live = TwinAs<TCLinkedDataset>(marks)->CreateDataset();
    ASSERT_TRUE(live);
    ASSERT_GT(live->GetFieldCount(), 0);
    auto *query = static_cast<TLinkedADOQuery *>(database->Items().AddItem(TLinkedADOQuery::Class()));
    // The single :id in the text is what gives the query its one parameter, at index 0.
    query->SetSQL(QStringLiteral("select * from marks where id = :id"));
    auto params = TwinAs<TCLinkedADOQuery>(query)->GetParameters();
    ASSERT_TRUE(params);
    ASSERT_EQ(params->GetCount(), 1);
    params->SetValueByName(QStringLiteral("id"), 7);
    EXPECT_EQ(params->GetValue(0), QVariant(7));
    params->GetValueByName(QStringLiteral("missing"));
    EXPECT_TRUE(params->Failed());
    // With one parameter, index 1 is the first one out of range.
    params->GetValue(1);
    EXPECT_TRUE(params->Failed());

    // The objects are deleted from the inside out, each while its twin is still held, so that
    // every twin is tested on the loss of its own object.
    delete live->DataSet();
    // Both ends are reported at once, so a script loop that runs until Eof comes to a stop.
    EXPECT_TRUE(live->GetEof());
    EXPECT_TRUE(live->GetBof());
    EXPECT_EQ(live->GetFieldCount(), 0);
    delete query;
    EXPECT_EQ(params->GetCount(), 0);
    EXPECT_TRUE(params->GetValue(0).isNull());
    EXPECT_TRUE(params->GetValueByName(QStringLiteral("id")).isNull());
    // The same lookups that would fail for a wrong name or index on a living query give null
    // without an error once it is gone.
    EXPECT_FALSE(params->Failed());
    delete table;
    EXPECT_TRUE(tableTwin->GetClientCursor());
    EXPECT_EQ(tableTwin->GetCacheSize(), 1);
    // A setter on a detached twin has nothing to write to and passes silently.
    tableTwin->SetTableName(QStringLiteral("x"));
    EXPECT_FALSE(tableTwin->Failed());
    delete database;
    EXPECT_EQ(databaseTwin->GetName(), QString());
    EXPECT_EQ(databaseTwin->GetState(), 0);
    // Index, open count and image index fall back to -1, while the state falls back to 0.
    EXPECT_EQ(databaseTwin->GetIndex(), -1);
    EXPECT_EQ(databaseTwin->GetOpenCount(), -1);
    EXPECT_EQ(databaseTwin->GetImageIndex(), -1);
    EXPECT_FALSE(databaseTwin->Failed());
}

TEST_F(LayerAutomationTest, ComponentTwinsAreSharedDetachedAndOwned)
{
    auto definition = TwinAs<TCLinkedDataset>(marks);
    auto owned = definition->CreateDataset();
    ASSERT_TRUE(owned);
    // QPointer turns null when the object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<TDataSet> ownedSet = owned->DataSet();
    auto field = owned->GetField(0);
    EXPECT_EQ(owned->GetField(0), field);
    // The upper-case spelling shows that the lookup by display name ignores case.
    EXPECT_EQ(owned->FieldByDisplayName(field->GetFieldName().toUpper()), field);
    // The definition's own list hands out the same dataset without taking it over.
    EXPECT_EQ(definition->GetDataset(0), owned);
    // The field twin is still held at this point, and it must not keep the dataset alive.
    owned.reset();
    EXPECT_TRUE(ownedSet.isNull());

    // Created on the definition itself and not through a twin, so the test owns it and deletes it
    // below. Were the borrowed twin to take it over, that would be a second deletion.
    TDataSet *kept = marks->CreateDataset(nullptr, false);
    ASSERT_NE(kept, nullptr);
    auto borrowed = definition->GetDataset(0);
    auto keptField = borrowed->GetField(0);
    borrowed.reset();
    // The count is 1 only if releasing the twin left the kept dataset alive and the earlier, owned
    // one has gone from the list.
    EXPECT_EQ(marks->GetDatasetCount(), 1);
    delete kept;
    EXPECT_EQ(keptField->GetFieldName(), QString());
    EXPECT_TRUE(keptField->GetIsNull());
}

TEST_F(LayerAutomationTest, ScriptPostsToALiveDatasetWhoseDefinitionWasCleared)
{
    auto live = TwinAs<TCLinkedDataset>(marks)->CreateDataset();
    ASSERT_TRUE(live);
    // Removes the definition that live was created from; marks must not be used after this.
    TwinAs<TCLinkedDatabase>(static_cast<TLinkedDatabase *>(database))->GetItems()->Clear();
    // No id is set for the new record, as SQLite numbers an integer primary key by itself.
    live->Append();
    live->FindField(QStringLiteral("name"))->SetAsString(QStringLiteral("Объездная"));
    live->Post();
    EXPECT_FALSE(live->Failed()) << live->ErrorMessage().toStdString();
    EXPECT_TRUE(live->GetActive());
    // With no handler set, posting cannot call back into the cleared definition.
    EXPECT_FALSE(live->DataSet()->AfterPost);
}

TEST_F(LayerAutomationTest, UnreachableDatabaseGivesNoDatasetWithSuccess)
{
    auto *socket = new TLinkedSocketDatabase(document);
    auto *client = static_cast<TLinkedDataset *>(socket->Items().AddItem(TLinkedClientDataset::Class()));
    auto clientTwin = TwinAs<TCLinkedClientDataset>(client);
    // The null result comes without a failure here, so a caller has to test the dataset and not
    // only Failed(). GetAppServer below, in contrast, reports one.
    EXPECT_FALSE(clientTwin->CreateDataset());
    EXPECT_FALSE(clientTwin->Failed());
    EXPECT_EQ(clientTwin->GetState(), 2);
    auto socketTwin = TwinAs<TCLinkedSocketDatabase>(static_cast<TLinkedDatabase *>(socket));
    socketTwin->SetPort(211);
    EXPECT_EQ(socketTwin->GetPort(), 211);
    EXPECT_FALSE(socketTwin->GetAppServer());
    EXPECT_TRUE(socketTwin->Failed());
    EXPECT_FALSE(clientTwin->GetBrowserItems());
    EXPECT_TRUE(clientTwin->Failed());
    // Being listed by the fixture's holder does not give the document's twin an interfaces object
    // to return.
    EXPECT_FALSE(TwinAs<TCDatabaseInterface>(&document)->GetInterfaces());
}

// Both calls return nothing, so Failed() alone separates the accepted null from the refused
// dataset twin.
TEST_F(LayerAutomationTest, SelectItemsTakesTheRootForNilAndRefusesOtherTwins)
{
    auto databaseTwin = TwinAs<TCLinkedDatabase>(static_cast<TLinkedDatabase *>(database));
    EXPECT_FALSE(databaseTwin->SelectItems(nullptr));
    EXPECT_FALSE(databaseTwin->Failed());
    EXPECT_FALSE(databaseTwin->SelectItems(TwinAs<TCLinkedDataset>(marks)));
    EXPECT_TRUE(databaseTwin->Failed());
}

} // namespace
