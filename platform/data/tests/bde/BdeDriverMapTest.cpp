/*
 * Checks how a driver name and its NAME=value strings become connection settings, and how a named
 * alias is read back from the registry. Both registry hives are pointed at fresh temporary folders
 * before each test, so the aliases a test writes stay out of the real settings and out of other
 * tests. The mapping tests pass their input straight to MapBdeDriver, while the alias test first
 * stores keys through WriteAlias and then reads them with ReadBdeAlias and BdeAliasNames.
 */
#include "platform/data/fields/Field.h"
#include "platform/data/bde/BdeDriverMap.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BdeDriverMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRegistryRoot(RegistryHive::CurrentUser, user.path());
        SetRegistryRoot(RegistryHive::LocalMachine, machine.path());
    }

    static void WriteAlias(RegistryHive hive, const QString &alias, const QString &driver, const QString &server)
    {
        TRegistry registry(hive);
        // The second argument lets the key be created when it is absent. A failed ASSERT leaves
        // just this helper, so the calling test would carry on without the alias.
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Corvanith\\Aliases\\") + alias, true));
        registry.WriteString(QStringLiteral("Driver"), driver);
        registry.WriteString(QStringLiteral("SERVER NAME"), server);
    }

    QTemporaryDir user;
    QTemporaryDir machine;
};

TEST_F(BdeDriverMapTest, DriversMapToTheirEngines)
{
    const QStringList pg = {"SERVER NAME=db.local:6543", "DATABASE NAME=roads", "USER NAME=u", "PASSWORD=p"};
    const BdeConnectionSettings postgres = MapBdeDriver("POSTGRESQL", pg);
    EXPECT_EQ(postgres.Engine, BdeEngine::Qt);
    EXPECT_EQ(postgres.Qt.DriverName, QStringLiteral("QPSQL"));
    EXPECT_EQ(postgres.Qt.HostName, QStringLiteral("db.local"));
    EXPECT_EQ(postgres.Qt.Port, 6543);
    EXPECT_EQ(postgres.Qt.DatabaseName, QStringLiteral("roads"));
    EXPECT_EQ(postgres.Qt.UserName, QStringLiteral("u"));
    // Target joins the parts as host:port/database, so it has to agree with the separate fields
    // checked above.
    EXPECT_EQ(postgres.Qt.Target, QStringLiteral("db.local:6543/roads"));

    const BdeConnectionSettings firebird = MapBdeDriver("intrbase", {"SERVER NAME=host:/data/r.fdb"});
    EXPECT_EQ(firebird.Engine, BdeEngine::Firebird);
    EXPECT_EQ(firebird.FirebirdDatabase, QStringLiteral("host:/data/r.fdb"));

    EXPECT_EQ(MapBdeDriver("SQLITE", {"PATH=/tmp/a.db"}).Qt.DatabaseName, QStringLiteral("/tmp/a.db"));
    // The DSN is wrapped in braces and its own closing brace is doubled: Roads;x} becomes
    // {Roads;x}}}. The semicolon therefore stays inside the value instead of starting another
    // setting.
    EXPECT_EQ(MapBdeDriver("ODBC", {"ODBC DSN=Roads;x}"}).Qt.DatabaseName, QStringLiteral("DSN={Roads;x}}}"));
}

TEST_F(BdeDriverMapTest, UnsupportedDriversAndBadSettingsFailWithTheirName)
{
    struct Case
    {
        QString Driver;
        QStringList Params;
        QString Message;
    };
    const std::vector<Case> cases = {
        {"STANDARD", {}, "Драйвер 'STANDARD' не поддерживается"},
        {"", {}, "Драйвер '' не поддерживается"},
        {"ODBC", {}, "Не задан параметр ODBC DSN драйвера ODBC"},
        {"POSTGRESQL", {"SERVER NAME=h:99999"}, "Неверный номер порта в параметре SERVER NAME"},
    };
    for (const Case &c : cases) {
        try {
            MapBdeDriver(c.Driver, c.Params);
            // Reached when nothing was thrown; without it a driver that was wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.Driver.toStdString();
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

TEST_F(BdeDriverMapTest, AliasesComeFromTheUserHiveFirst)
{
    WriteAlias(RegistryHive::LocalMachine, "Roads", "SQLITE", "machine");
    WriteAlias(RegistryHive::LocalMachine, "Bridges", "INTRBASE", "b.fdb");
    WriteAlias(RegistryHive::CurrentUser, "Roads", "POSTGRESQL", "user");
    const BdeAlias roads = ReadBdeAlias("Roads");
    EXPECT_EQ(roads.Driver, QStringLiteral("POSTGRESQL"));
    // The Driver value is split off into its own member and does not appear among the parameters.
    EXPECT_EQ(roads.Params, QStringList{"SERVER NAME=user"});
    EXPECT_EQ(ReadBdeAlias("Bridges").Driver, QStringLiteral("INTRBASE"));
    // Names from both hives are merged: Roads exists in both yet is listed once.
    EXPECT_EQ(BdeAliasNames(), (QStringList{"Bridges", "Roads"}));
    // A name holding a path separator is refused, even where the path would lead to an existing
    // key such as Bridges.
    for (const QString &bad : {QString("Missing"), QString("Roads\\..\\Bridges"), QString("a/b"), QString()})
        EXPECT_THROW(ReadBdeAlias(bad), EDatabaseError) << bad.toStdString();
}

} // namespace
