/*
 * Checks the Firebird client classes against a real server process: a refused login, and Cyrillic
 * text passing through a WIN1251 database. The suite builds one server and one database that the
 * tests share through static members, while each test gets its own TIBDatabase, which SetUp points
 * at that database. A null server means "not installed" and leads to a skip; a server with a
 * failure text fails the test in SetUp. Test bodies can therefore use server and path without
 * checking them.
 */
#include "platform/data/tests/FirebirdTestDatabase.h"
#include "platform/data/tests/FirebirdTestServer.h"

#include "platform/data/firebird/IBError.h"
#include "platform/data/firebird/IBQuery.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The embedded engine trusts any password; a server checks it. These tests run when the
// server package is installed.
class IBServerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!FirebirdTestServer::Installed())
            return;
        server = new FirebirdTestServer(QString::fromLatin1(firebirdTestPassword));
        if (server->Failure().isEmpty())
            path = CreateFirebirdRoadDatabase(server->Folder(), QStringLiteral("WIN1251"));
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the null pointer is not dereferenced below, and the
        // test body does not run.
        if (!server)
            GTEST_SKIP() << "firebird3.0-server is not installed";
        ASSERT_TRUE(server->Failure().isEmpty()) << server->Failure().toStdString();
        database.SetDatabaseName(server->DatabaseName(path));
    }

    static FirebirdTestServer *server;
    static QString path;
    TIBDatabase database;
};

FirebirdTestServer *IBServerTest::server = nullptr;
QString IBServerTest::path;

TEST_F(IBServerTest, WrongPasswordRaisesWithFirebirdsText)
{
    database.SetParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=wrong")});
    try {
        database.Open();
        FAIL() << "a wrong password was accepted";
    } catch (const EIBError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("user name and password are not defined")))
            << error.what();
        EXPECT_TRUE(error.Message().contains(server->DatabaseName(path))) << error.what();
    }
    EXPECT_FALSE(database.Connected());
}

TEST_F(IBServerTest, ReadsWindows1251TextsOverTheWire)
{
    database.SetParams({QStringLiteral("user_name=SYSDBA"),
                        QStringLiteral("password=") + firebirdTestPassword});
    // Locals are destroyed in reverse order, query first and then the transaction, both before the
    // fixture's database.
    TIBTransaction transaction;
    database.SetDefaultTransaction(&transaction);
    TIBQuery query;
    query.SetDatabase(&database);
    query.SetSQL(QStringLiteral("select NAME from ROADS where NAME = :name"));
    // "№", "—" and "Ё" exist in Windows-1251 but not in Latin-1, so a wrong character set would
    // show, either in the parameter sent or in the field read.
    query.ParamByName(QStringLiteral("name")).SetValue(QStringLiteral("Дорога №1 — Ёлкино"));
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Field(0).AsString(), QStringLiteral("Дорога №1 — Ёлкино"));
}

} // namespace
