/*
 * Follows an ADO dataset definition from its settings to the live dataset made from them.
 * NewDataset adds a definition to a database, and CreateDataset then either returns a dataset or
 * gives null and leaves the reason in State and ErrorText. The tests look at what is saved, what
 * survives a reload, and how command type, lock and row limit shape the live dataset. The last
 * test puts the same definition class under an RDS database, where the binding goes through that
 * database's own connection.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/ado/ADODataSet.h"
#include "platform/data/ado/RDSConnection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LinkedADODatasetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        database = new TLinkedADODatabase(document);
        database->SetConnectionString(file.ConnectionString());
    }

    // Takes the base class, so the same helper serves ADO and RDS owners. The type goes through a
    // setter because out-of-range numbers are replaced there, while the command is a plain field.
    TLinkedADODataset *NewDataset(TLinkedDatabase &owner, const QString &command, int type)
    {
        auto *dataset = static_cast<TLinkedADODataset *>(owner.Items().AddItem(TLinkedADODataset::Class()));
        dataset->CommandText = command;
        dataset->SetCommandType(type);
        return dataset;
    }

    SqliteFile file;
    TDatabaseInterface document;
    TLinkedADODatabase *database = nullptr;
};

TEST_F(LinkedADODatasetTest, ANewDefinitionWritesCacheSizeOneAndNoDefaults)
{
    TLinkedADODataset *dataset = NewDataset(*database, QString(), 0);
    auto out = CreateMemoryPropertyStream(QString());
    dataset->SaveToPropertyStream(*out);
    // The fallback differs from the expected value, so a result of 1 shows that CacheSize really
    // was written. The next two checks work the other way round: getting the fallback -1 shows
    // that the entry is absent.
    EXPECT_EQ(out->ReadInteger(QStringLiteral("CacheSize"), 0), 1);
    EXPECT_EQ(out->ReadInteger(QStringLiteral("CommandTimeout"), -1), -1);
    EXPECT_EQ(out->ReadInteger(QStringLiteral("CommandType"), -1), -1);
    EXPECT_FALSE(out->OpenSection(QStringLiteral("Parameters")));
}

TEST_F(LinkedADODatasetTest, TheCommandSurvivesSaveAndReloadAndOpens)
{
    NewDataset(*database, QStringLiteral("select name from roads where id > 1"), 1)->CommandTimeout = 30;
    NewDataset(*database, QStringLiteral("roads"), 2);
    NewDataset(*database, QStringLiteral("roads.csv"), 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.gdi"));
    document.SaveAs(path);

    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    TLinkedDatabase &back = *reloaded->GetDatabase(0);
    // The row count for each definition, with -1 for the one that cannot open. The query with id >
    // 1 gives two of the three roads, the table gives all three, and roads.csv with type 4 fails.
    const int expected[] = {2, 3, -1};
    for (int i = 0; i < 3; ++i) {
        auto *dataset = dynamic_cast<TLinkedADODataset *>(back.Items().GetItem(i));
        ASSERT_NE(dataset, nullptr);
        std::unique_ptr<TDataSet> live(dataset->CreateDataset(nullptr, false));
        // A failed command leaves null and the dataset error state, and the loop goes on with the
        // same document, so one bad definition does not disturb the others.
        if (expected[i] < 0) {
            EXPECT_EQ(live, nullptr);
            EXPECT_EQ(dataset->State(), ldtDatasetError);
            continue;
        }
        ASSERT_NE(live, nullptr) << dataset->ErrorText().toStdString();
        EXPECT_EQ(live->RecordCount(), expected[i]);
    }
    EXPECT_EQ(static_cast<TLinkedADODataset *>(back.Items().GetItem(0))->CommandTimeout, 30);
}

TEST_F(LinkedADODatasetTest, ACommandTypeOutOfRangeReadsAsUnknownAndMasterLinksAreRefused)
{
    // 6 is out of range and is stored as 0. The command still opens with that type, so the
    // replaced value is usable.
    TLinkedADODataset *dataset = NewDataset(*database, QStringLiteral("select * from roads"), 6);
    EXPECT_EQ(dataset->CommandType(), 0);
    std::unique_ptr<TDataSet> live(dataset->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr) << dataset->ErrorText().toStdString();
    EXPECT_THROW(dataset->LinkMaster(*live, nullptr, QStringLiteral("id"), QStringLiteral("id")), EDataLayerError);
}

TEST_F(LinkedADODatasetTest, AReadOnlyLockForbidsEditsAndMaxRecordsLimitsTheRows)
{
    TLinkedADODataset *dataset = NewDataset(*database, QStringLiteral("select * from roads"), 1);
    // The table has three rows, so a limit of two has a visible effect.
    dataset->MaxRecords = 2;
    std::unique_ptr<TDataSet> limited(dataset->CreateDataset(nullptr, false));
    ASSERT_NE(limited, nullptr) << dataset->ErrorText().toStdString();
    // Going to the last row first means the count is taken after the rows have been walked
    // through.
    limited->Last();
    EXPECT_EQ(limited->RecordCount(), 2);
    EXPECT_TRUE(limited->CanModify());
    // The lock type is applied while a dataset is being created, so a second one is made to see
    // its effect.
    dataset->SetLockType(ltReadOnly);
    std::unique_ptr<TDataSet> readOnly(dataset->CreateDataset(nullptr, false));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->CanModify());
}

TEST_F(LinkedADODatasetTest, TheRDSDatabaseHoldsADODatasetsBoundThroughItsConnection)
{
    QList<const TLinkedItemClass *> classes;
    GetLinkedItemClasses(classes, TLinkedRDSDatabase::Class());
    EXPECT_TRUE(classes.contains(&TLinkedADODataset::Class()));
    auto *rds = new TLinkedRDSDatabase(document);
    rds->SetComputerName(QStringLiteral("remote"));
    TLinkedADODataset *dataset = NewDataset(*rds, QStringLiteral("select * from roads"), 1);
    // The state blames the database here, not the dataset: the connection fails before the command
    // is tried.
    EXPECT_EQ(dataset->CreateDataset(nullptr, false), nullptr);
    EXPECT_EQ(dataset->State(), ldtDatabaseError);
    // SetupDataset fills a dataset without opening it, so the binding can be inspected even though
    // no connection is possible. It must use the database's own RDS connection object and leave
    // the ADO connection empty. Opening is then what throws.
    TADODataSet live;
    dataset->SetupDataset(live);
    EXPECT_EQ(live.RDSConnection(), &rds->GetConnection());
    EXPECT_EQ(live.Connection(), nullptr);
    EXPECT_THROW(live.Open(), EDatabaseError);
}

} // namespace
