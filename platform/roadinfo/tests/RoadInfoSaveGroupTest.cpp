/*
 * Checks what other connections see of saves made between BeginSaveGroup and CommitSaveGroup. The
 * fixture creates a PostgreSQL database and saves a title, and its tests then save fences through
 * the system while counting rows over separate connections. They cover a save the database refuses
 * and a connection that is lost inside a group. A last test runs the same calls on SQLite, where a
 * save counts at once.
 */
#include "RoadInfoTestSupport.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Opens its own connection for each call, so it counts only what is already committed. The query
// must return at least one row, as the first cell is read unchecked.
qlonglong CountOn(const QString &connectionString, const QString &sql)
{
    TADOConnection connection;
    connection.SetConnectionString(connectionString);
    return connection.Execute(sql, {}, true).Rows.front().front().toLongLong();
}

// Gives "no error" when nothing is raised, so a missing error shows up as a failed text match;
// exceptions of other types pass through to the test framework.
std::string MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ERoadInfoError &error) {
        return error.Message().toStdString();
    }
    return "no error";
}

class RoadInfoSaveGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        database = TargetDatabase::Create(TargetDatabase::PostgreSql);
        if (!database)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        system = ConnectedSystem(database->connectionString);
        title = system->CreateTitle();
        title->SetName(QStringLiteral("Дорога"));
        title->Save();
        group = InterfaceCast<IRoadInfoSaveGroup>(system);
    }

    // Returns the fence unsaved, so a test decides when and whether to save it. Fence(3) runs from
    // km 3 to 3.5.
    std::shared_ptr<IRoadFenceSegment> Fence(double start)
    {
        auto fence = InterfaceCast<IRoadFenceSegment>(title->CreateObject(8));
        fence->SetStartKm(start);
        fence->SetEndKm(start + 0.5);
        fence->SetLength(500);
        return fence;
    }

    qlonglong Objects() const { return CountOn(database->connectionString, QStringLiteral("SELECT COUNT(*) FROM rd_object")); }

    // Members are destroyed in reverse order: group, title and system are released before the
    // database and the registry.
    TemporaryRegistry registry;
    std::unique_ptr<TargetDatabase> database;
    std::shared_ptr<IRoadInfoSystem> system;
    std::shared_ptr<IRoadTitle> title;
    std::shared_ptr<IRoadInfoSaveGroup> group;
};

} // namespace

TEST_F(RoadInfoSaveGroupTest, SavesCommitTogetherAndAFailedOneUndoesOnlyItself)
{
    // The database refuses objects beyond km 100 from the start.
    TADOConnection admin;
    admin.SetConnectionString(database->connectionString);
    admin.Execute(QStringLiteral("ALTER TABLE rd_object ADD CONSTRAINT km_on_the_road CHECK (km < 100)"), {}, false);
    admin.Close();

    group->BeginSaveGroup();
    auto first = Fence(1);
    first->Save();
    auto refused = Fence(150);
    EXPECT_THAT(MessageOf([&] { refused->Save(); }), HasSubstr("km_on_the_road"));
    EXPECT_EQ(refused->GetKey(), 0);
    auto last = Fence(3);
    // PostgreSQL refuses further statements in a transaction after an error until something is
    // rolled back, so this save works only if the refused one was undone separately.
    last->Save();
    // A read through the system sees the group's saves; other connections do not, yet.
    EXPECT_EQ(title->FindObjectAt(8, 3.2, 0)->GetKey(), last->GetKey());
    EXPECT_EQ(Objects(), 0);
    group->CommitSaveGroup();

    EXPECT_EQ(Objects(), 2);
    EXPECT_EQ(CountOn(database->connectionString,
                      QStringLiteral("SELECT COUNT(*) FROM rd_object_prop WHERE object_key IN (%1, %2)")
                          .arg(first->GetKey())
                          .arg(last->GetKey())),
              2);
}

TEST_F(RoadInfoSaveGroupTest, AConnectionLostInAGroupTakesTheGroupAndEveryLaterSaveOfItRaises)
{
    group->BeginSaveGroup();
    Fence(1)->Save();
    TADOConnection admin;
    admin.SetConnectionString(TargetDatabase::PostgreSqlAdminConnectionString());
    // Spares the admin's own session and ends the others on this database, the system's among
    // them.
    admin.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                  {database->databaseName}, true);
    admin.Close();

    EXPECT_THAT(MessageOf([&] { Fence(2)->Save(); }), HasSubstr("terminating connection"));
    EXPECT_THAT(MessageOf([&] { Fence(3)->Save(); }), HasSubstr("Потеряно соединение"));
    // The commit raises too, yet it still ends the group: the save of Fence(4) below goes through
    // and is counted at once.
    EXPECT_THAT(MessageOf([&] { group->CommitSaveGroup(); }), HasSubstr("Потеряно соединение"));
    EXPECT_EQ(Objects(), 0);

    // After the group the system connects again.
    Fence(4)->Save();
    EXPECT_EQ(Objects(), 1);
}

TEST(RoadInfoSaveGroup, OnSqliteEverySaveCommitsAtOnce)
{
    TemporaryRegistry registry;
    auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    auto system = ConnectedSystem(database->connectionString);
    auto title = system->CreateTitle();
    title->Save();
    InterfaceCast<IRoadInfoSaveGroup>(system)->BeginSaveGroup();
    auto fence = InterfaceCast<IRoadFenceSegment>(title->CreateObject(8));
    fence->SetStartKm(1);
    fence->Save();
    // Counted before CommitSaveGroup, so the 1 is the fence already committed; the title is not a
    // row of rd_object.
    EXPECT_EQ(CountOn(database->connectionString, QStringLiteral("SELECT COUNT(*) FROM rd_object")), 1);
    InterfaceCast<IRoadInfoSaveGroup>(system)->CommitSaveGroup();
}
