/*
 * Exercises an ADO query definition against a small SQLite table of three roads. The fixture puts
 * one database into a document, and the tests add query definitions to that database's item
 * folder, change their text, parameters or settings, and read the result back. Some tests go on to
 * CreateDataset and compare the rows that come out; others save to a file or a memory property
 * stream and load again. Parameters are derived when the text is set, so the SQL has to come
 * before the parameter values.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOQuery.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/dataset/DataSet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LinkedADOQueryTest : public ::testing::Test
{
protected:
    // Runs before each test, so a test starts with a fresh document and a database pointed at its
    // own SqliteFile.
    void SetUp() override
    {
        EnsureTestLayer();
        // A function-local static is initialised once per process, so the registration runs for
        // the first test and is skipped by later ones.
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        database = new TLinkedADODatabase(document);
        database->SetConnectionString(file.ConnectionString());
    }

    // Adds a definition to the database's folder and gives it its text. The static_cast holds
    // because AddItem is asked for exactly this class. The pointer is borrowed: the tests never
    // delete it.
    TLinkedADOQuery *NewQuery(const QString &sql)
    {
        auto *query = static_cast<TLinkedADOQuery *>(database->Items().AddItem(TLinkedADOQuery::Class()));
        query->SetSQL(sql);
        return query;
    }

    // Lists parameter names in the order the parameter list holds them, so a comparison checks
    // order as well as content.
    static QStringList Names(const TLinkedADOQuery &query)
    {
        QStringList names;
        for (int i = 0; i < query.Params().Count(); ++i)
            names.append((*query.Params().Params())[i].Name());
        return names;
    }

    // Walks the whole data set and leaves it at the end. A caller that wants to edit or read a row
    // afterwards has to position it again, as the edit test does with First.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    // Members are destroyed in reverse order, so the document goes before the file its database
    // connects to.
    SqliteFile file;
    TDatabaseInterface document;
    TLinkedADODatabase *database = nullptr;
};

TEST_F(LinkedADOQueryTest, TheADODatabaseMakesADOQueriesForFreeText)
{
    // The class descriptor is compared by address: free text on an ADO database has to lead to
    // this very query class.
    EXPECT_EQ(database->ClassType().QueryClass, &TLinkedADOQuery::Class());
    QList<const TLinkedItemClass *> classes;
    GetLinkedItemClasses(classes, TLinkedADODatabase::Class());
    EXPECT_TRUE(classes.contains(&TLinkedADOQuery::Class()));
}

TEST_F(LinkedADOQueryTest, TheTextGivesInputParametersAndANewTextReplacesThem)
{
    // A appears twice in the text but yields one parameter, so the list is A, B in order of first
    // appearance.
    TLinkedADOQuery *query = NewQuery(QStringLiteral("select * from roads where id = :A and name <> :B or id = :A"));
    EXPECT_EQ(Names(*query), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    for (int i = 0; i < query->Params().Count(); ++i)
        EXPECT_EQ((*query->Params().Params())[i].ParamType(), ptInput);
    // Text without markers empties the list: the parameters of the old text are not carried over.
    query->SetSQL(QStringLiteral("select * from roads"));
    EXPECT_EQ(query->Params().Count(), 0);
    EXPECT_EQ(query->SQL(), QStringLiteral("select * from roads"));
}

TEST_F(LinkedADOQueryTest, StoredValuesSurviveSaveAndReloadAndAreBoundOnOpen)
{
    TLinkedADOQuery *query = NewQuery(QStringLiteral("select name from roads where id = :ID"));
    query->SetName(QStringLiteral("Одна дорога"));
    // ParamByName can find ID because NewQuery has already set the text that creates it.
    query->Params().Params()->ParamByName(QStringLiteral("ID")).SetValue(2);
    query->SetCacheSize(20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.gdi"));
    document.SaveAs(path);

    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    // The reloaded document builds its own objects, so the query is looked up by position: first
    // database, first item.
    auto *back = dynamic_cast<TLinkedADOQuery *>(reloaded->GetDatabase(0)->Items().GetItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->CacheSize(), 20);
    ASSERT_EQ(back->Params().Count(), 1);
    EXPECT_EQ((*back->Params().Params())[0].Value().toInt(), 2);
    // The caller owns the data set. A null result means the set-up failed, and the definition's
    // ErrorText says why.
    std::unique_ptr<TDataSet> live(back->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr) << back->ErrorText().toStdString();
    // The stored value 2 selects the row with id 2, which shows the value was bound without being
    // entered again after loading.
    EXPECT_EQ(Column(*live, QStringLiteral("name")), QStringList{QStringLiteral("М-2")});
}

TEST_F(LinkedADOQueryTest, AValueThatLooksLikeSqlIsBoundNotSpliced)
{
    TLinkedADOQuery *query = NewQuery(QStringLiteral("select name from roads where name = :N"));
    // Pasted into the text, this value would give name = 'x' or '1'='1' and match all rows. Bound
    // as a value, it is compared as one string that no road has, so the result is empty.
    query->Params().Params()->ParamByName(QStringLiteral("N")).SetValue(QStringLiteral("x' or '1'='1"));
    std::unique_ptr<TDataSet> live(query->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr) << query->ErrorText().toStdString();
    EXPECT_TRUE(Column(*live, QStringLiteral("name")).isEmpty());
}

TEST_F(LinkedADOQueryTest, APlainSelectOfOneTableEditsAndPostsAndTheFilterStaysOnTheClient)
{
    TLinkedADOQuery *query = NewQuery(QStringLiteral("select id, name from roads order by id"));
    // Filter and Filtered belong to the definition and are set before CreateDataset, so the new
    // data set already has them in force: of ids 1, 2 and 3 it shows 2 and 3.
    query->Filter = QStringLiteral("id > 1");
    query->Filtered = true;
    {
        std::unique_ptr<TDataSet> live(query->CreateDataset(nullptr, false));
        ASSERT_NE(live, nullptr) << query->ErrorText().toStdString();
        EXPECT_EQ(Column(*live, QStringLiteral("name")), (QStringList{QStringLiteral("М-2"), QStringLiteral("М-3")}));
        // Column left the cursor at the end. First returns to the first row that passes the
        // filter, id 2, so the edit changes М-2 and not М-1.
        live->First();
        live->Edit();
        live->FieldByName(QStringLiteral("name")).SetAsString(QStringLiteral("М-20"));
        live->Post();
    }
    // With the filter off, a second data set reads the table afresh. Finding М-20 between its
    // unchanged neighbours shows that Post reached the database and touched one row.
    query->Filtered = false;
    std::unique_ptr<TDataSet> again(query->CreateDataset(nullptr, false));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Column(*again, QStringLiteral("name")),
              (QStringList{QStringLiteral("М-1"), QStringLiteral("М-20"), QStringLiteral("М-3")}));
}

TEST_F(LinkedADOQueryTest, CacheSizeAndLockTypeKeepTheirRanges)
{
    TLinkedADOQuery *query = NewQuery(QString());
    // Sizes below 1 are raised to 1, so 0 and -5 both become 1; larger values such as 300 are kept
    // as given.
    for (const auto &[given, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {300, 300}}) {
        query->SetCacheSize(given);
        EXPECT_EQ(query->CacheSize(), kept) << given;
    }
    // The setter takes a plain integer: 3 and 4 map to lock types, while 5 and -1 lie outside the
    // accepted range and fall back to ltUnspecified.
    for (const auto &[given, kept] : {std::pair{3, ltOptimistic}, {4, ltBatchOptimistic}, {5, ltUnspecified},
                                      {-1, ltUnspecified}}) {
        query->SetLockType(given);
        EXPECT_EQ(query->LockType(), kept) << given;
    }
}

TEST_F(LinkedADOQueryTest, KeysOfANewDefinitionAndDefaultsOfAMissingKey)
{
    TLinkedADOQuery *query = NewQuery(QString());
    auto out = CreateMemoryPropertyStream(QString());
    query->SaveToPropertyStream(*out);
    // The default passed to ReadInteger differs from the expected value, so a missing CacheSize
    // key would read as 0 and fail the check.
    EXPECT_EQ(out->ReadInteger(QStringLiteral("CacheSize"), 0), 1);
    EXPECT_EQ(out->ReadInteger(QStringLiteral("LockType"), -1), -1);

    auto in = CreateMemoryPropertyStream(QString());
    // The stream holds an out-of-range lock type and no CacheSize key. Loading therefore has to
    // replace the 50 set beforehand with the default 1, and turn 9 into ltUnspecified.
    in->WriteInteger(QStringLiteral("LockType"), 9, 0);
    query->SetCacheSize(50);
    query->LoadFromPropertyStream(*in);
    EXPECT_EQ(query->CacheSize(), 1);
    EXPECT_EQ(query->LockType(), ltUnspecified);
}

} // namespace
