/*
 * Checks how TDatabase opens through an alias read from the registry or through a driver named
 * directly, and what it reports when opening fails. The fixture points the registry roots at
 * temporary folders, so aliases are written and read there, and a third folder holds the database
 * files. One path ends in a Firebird database object, the other in a Qt connection, and each is
 * checked through its own accessor.
 */
#include "platform/data/fields/Field.h"
#include "platform/data/firebird/IBDatabase.h"
#include "platform/data/firebird/IBTransaction.h"
#include "platform/data/bde/BdeDatabase.h"
#include "platform/data/tests/FirebirdTestDatabase.h"
#include "platform/registry/Registry.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BdeDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The roots must be redirected before a test writes or reads an alias, or the entries
        // would go elsewhere.
        SetRegistryRoot(RegistryHive::CurrentUser, user.path());
        SetRegistryRoot(RegistryHive::LocalMachine, machine.path());
    }

    // A failed ASSERT leaves only this helper, not the calling test, which would then fail at Open
    // for want of the alias.
    static void WriteAlias(const QString &alias, const QString &driver, const QString &server)
    {
        TRegistry registry(RegistryHive::LocalMachine);
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Corvanith\\Aliases\\") + alias, true));
        registry.WriteString(QStringLiteral("Driver"), driver);
        registry.WriteString(QStringLiteral("SERVER NAME"), server);
    }

    QTemporaryDir user;
    QTemporaryDir machine;
    QTemporaryDir data;
};

TEST_F(BdeDatabaseTest, AnIntrbaseAliasOpensTheFirebirdFileWithTheLoginGiven)
{
    WriteAlias("ROADS", "INTRBASE", CreateFirebirdRoadDatabase(data.path(), QStringLiteral("WIN1251")));
    TDatabase database;
    database.AliasName = QStringLiteral("ROADS");
    database.SetLoginPrompt(true);
    // The handler replaces the whole login list with NAME=value entries, the form that Params uses
    // too.
    database.OnBdeLogin = [](TDatabase &, QStringList &login) {
        login = {QStringLiteral("USER NAME=") + QString::fromLatin1(firebirdTestUser),
                 QStringLiteral("PASSWORD=") + QString::fromLatin1(firebirdTestPassword)};
    };
    database.Open();
    ASSERT_TRUE(database.Connected());
    ASSERT_NE(database.FirebirdDatabase(), nullptr);
    EXPECT_FALSE(database.FirebirdDatabase()->GetTableNames().isEmpty());
    // Params was empty before. After opening it keeps the user name but not the password, so code
    // that copies or stores Params does not carry the password along.
    EXPECT_EQ(database.Params, QStringList{QStringLiteral("USER NAME=") + QString::fromLatin1(firebirdTestUser)});
    database.Close();
    EXPECT_FALSE(database.Connected());
}

TEST_F(BdeDatabaseTest, ASqliteDriverOpensThroughQt)
{
    TDatabase database;
    database.DriverName = QStringLiteral("SQLITE");
    // The file does not exist yet, and opening succeeds all the same, whereas TADOConnection
    // refuses a missing SQLite file.
    database.Params = {QStringLiteral("DATABASE NAME=") + data.filePath(QStringLiteral("r.db"))};
    database.Open();
    ASSERT_TRUE(database.Connected());
    QSqlQuery query(database.QtDatabase());
    EXPECT_TRUE(query.exec(QStringLiteral("create table t (a integer)")));
    database.Close();
    // Closing also gives up the Qt connection, so code must ask for QtDatabase again after the
    // next Open.
    EXPECT_FALSE(database.QtDatabase().isValid());
}

TEST_F(BdeDatabaseTest, FailuresNameTheDatabaseAndNeverThePassword)
{
    TDatabase database;
    database.DatabaseName = QStringLiteral("Проба");
    database.DriverName = QStringLiteral("POSTGRESQL");
    // Port 1 on the loopback: nothing listens there, the refusal is immediate.
    database.Params = {QStringLiteral("SERVER NAME=127.0.0.1:1"), QStringLiteral("DATABASE NAME=x"),
                       QStringLiteral("USER NAME=u"), QStringLiteral("PASSWORD=Sekr3tWord")};
    try {
        database.Open();
        // Reached only if Open succeeds against all expectation.
        FAIL();
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("'Проба'"))) << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains(QStringLiteral("Sekr3tWord")));
    }
    EXPECT_FALSE(database.Connected());
}

} // namespace
