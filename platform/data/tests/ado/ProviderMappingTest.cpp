/*
 * Checks how MapToQtConnection turns an OLE DB connection string into the driver name and settings
 * that Qt needs. SQL Server settings are packed into one ODBC text in DatabaseName, PostgreSQL
 * ones go into separate fields, and SQLite needs just a file path. Texts that cannot be mapped
 * must raise EDatabaseError with an exact message.
 */
#include "platform/data/fields/Field.h"
#include "platform/data/ado/ProviderMapping.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QtConnectionSettings Map(const QString &text)
{
    return MapToQtConnection(ConnectionString::Parse(text));
}

} // namespace

TEST(ProviderMapping, SqlServerBecomesAnOdbcTextForFreeTds)
{
    struct Case { QString text; QString odbc; };
    const Case cases[] = {
        {"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Road;Data Source=SERVER",
         "Driver=FreeTDS;Server=SERVER;Database=Road;Trusted_Connection=Yes;ClientCharset=UTF-8"},
        {"Provider=SQLOLEDB;Persist Security Info=True;User ID=sa;Password=\"p;w}d\";Initial Catalog=Дороги;Data Source=host\\SQL2005",
         "Driver=FreeTDS;Server=host\\SQL2005;Database=Дороги;UID=sa;PWD={p;w}}d};ClientCharset=UTF-8"},
        {"Provider=sqloledb.1;Data Source=10.0.0.5, 1433;Initial Catalog=master;Persist Security Info=False",
         "Driver=FreeTDS;Server=10.0.0.5;Port=1433;Database=master;ClientCharset=UTF-8"},
    };
    for (const Case &c : cases) {
        const QtConnectionSettings settings = Map(c.text);
        EXPECT_EQ(settings.Kind, TargetKind::SqlServer);
        EXPECT_EQ(settings.DriverName, "QODBC");
        EXPECT_EQ(settings.DatabaseName, c.odbc) << c.text.toStdString();
        // DatabaseName has to carry the password for the driver, so the separate Target text is
        // the one checked; p;w begins the password of the second case.
        EXPECT_FALSE(settings.Target.contains("p;w")) << "the password must stay out of messages";
    }
}

TEST(ProviderMapping, PostgreSqlTakesHostPortDatabaseAndLogin)
{
    const QtConnectionSettings settings =
        Map("Provider=PostgreSQL OLE DB Provider;Data Source=db.local:5433;Location=road;User ID=ivan;Password=\"x;y\"");
    EXPECT_EQ(settings.Kind, TargetKind::PostgreSql);
    EXPECT_EQ(settings.DriverName, "QPSQL");
    EXPECT_EQ(settings.HostName, "db.local");
    EXPECT_EQ(settings.Port, 5433);
    EXPECT_EQ(settings.DatabaseName, "road");
    EXPECT_EQ(settings.UserName, "ivan");
    EXPECT_EQ(settings.Password, "x;y");

    const QtConnectionSettings plain = Map("Provider=PostgreSQL OLE DB Provider;Data Source=db;Initial Catalog=road");
    EXPECT_EQ(plain.HostName, "db");
    // QSqlDatabase takes -1 to mean the driver's default port.
    EXPECT_EQ(plain.Port, -1);
    EXPECT_EQ(plain.DatabaseName, "road");
    // The colons belong to an IPv6 address here; splitting at the last one would leave a wrong
    // host and port 1.
    EXPECT_EQ(Map("Provider=PostgreSQL OLE DB Provider;Data Source=::1").HostName, "::1");
}

TEST(ProviderMapping, SqliteTakesTheFileFromLocationOrDataSource)
{
    EXPECT_EQ(Map("Provider=SQLite;Location=/data/road.db").DatabaseName, "/data/road.db");
    EXPECT_EQ(Map("Provider=sqlite;Data Source=/data/road.db").DatabaseName, "/data/road.db");
    EXPECT_EQ(Map("Provider=SQLite;Location=/data/road.db").DriverName, "QSQLITE");
}

TEST(ProviderMapping, RaisesClearErrors)
{
    struct Case { QString text; QString message; };
    // 54x is not a number and 70000 is above 65535, the highest TCP port. The message quotes the
    // port alone, not the whole Data Source.
    const Case cases[] = {
        {"Provider=MSDASQL.1;Data Source=x", "Неизвестный провайдер OLE DB \"MSDASQL.1\""},
        {"Data Source=x", "В строке подключения не указан провайдер (Provider)"},
        {"Provider=SQLite", "В строке подключения SQLite не указан файл базы данных (Location)"},
        {"Provider=PostgreSQL OLE DB Provider;Data Source=h:54x", "Неверный номер порта \"54x\" в строке подключения"},
        {"Provider=SQLOLEDB.1;Data Source=h,70000", "Неверный номер порта \"70000\" в строке подключения"},
    };
    for (const Case &c : cases) {
        try {
            Map(c.text);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}
