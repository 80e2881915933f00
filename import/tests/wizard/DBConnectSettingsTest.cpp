/*
 * Checks the conversion between connection fields and an OLE DB connection string in both
 * directions, then the frame that shows those fields. BuildConnectionString turns fields into text
 * and ParseConnectionString turns text into fields, so several tests send a value through both and
 * expect it back unchanged. The frame tests click the real buttons and read the string the frame
 * gives. The connection dialog is replaced there by a scripted prompt, which is in force as long
 * as its scope object lives.
 */
#include "import/wizard/DBConnectFrame.h"
#include "import/wizard/DBConnectSettings.h"
#include "import/dictionaries/PromptSeam.h"
#include "platform/testing/QtPrinters.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// User, password and driver default to null strings. A case without a user thus checks that the
// User ID and Password items are left out altogether, not written empty.
TDBConnectSettings Fields(TDBServerType type, const QString &server, const QString &database, bool nt,
                          const QString &user = {}, const QString &password = {}, const QString &driver = {})
{
    TDBConnectSettings settings;
    settings.ServerType = type;
    settings.ServerName = server;
    settings.DBName = database;
    settings.NTAuthorization = nt;
    settings.UserName = user;
    settings.Password = password;
    settings.Driver = driver;
    return settings;
}

struct BuildCase
{
    TDBConnectSettings settings;
    // One of the csm constants. It decides which database the string names: the one in the fields,
    // the server's system database, or none.
    int mode;
    const char *expected;
};

} // namespace

TEST(DBConnectSettings, BuildsTheConnectionStringOfEachServerTypeModeAndAuthentication)
{
    using T = TDBServerType;
    // System mode puts "master" or "postgres" in place of "D". SQL Server takes the database as
    // Initial Catalog, the others as Location. An empty field drops its item, but an empty
    // provider leaves its separator, hence the leading ";" in the last case. Without integrated
    // security a SQL Server string says Persist Security Info=True when there is a user and False
    // when there is none.
    const BuildCase cases[] = {
        {Fields(T::MSSQLServer, "S", "D", true), csmDatabase, "Provider=SQLOLEDB.1;Data Source=S;Initial Catalog=D;Integrated Security=SSPI"},
        {Fields(T::MSSQLServer, "S", "D", true), csmSystemDatabase, "Provider=SQLOLEDB.1;Data Source=S;Initial Catalog=master;Integrated Security=SSPI"},
        {Fields(T::PostgreSQL, "S", "D", false), csmSystemDatabase, "Provider=PostgreSQL OLE DB Provider;Data Source=S;Location=postgres"},
        {Fields(T::PostgreSQL, "S", "D", false, "u", "p"), csmDatabase, "Provider=PostgreSQL OLE DB Provider;Data Source=S;Location=D;User ID=u;Password=p"},
        {Fields(T::MSSQLServer, "S", "D", false, "u", "p"), csmNoDatabase, "Provider=SQLOLEDB.1;Data Source=S;Persist Security Info=True;User ID=u;Password=p"},
        {Fields(T::MSSQLServer, "S", "", false), csmDatabase, "Provider=SQLOLEDB.1;Data Source=S;Persist Security Info=False"},
        {Fields(T::Other, "S", "D", false, {}, {}, "X"), csmDatabase, "Provider=X;Data Source=S;Location=D"},
        {Fields(T::MSSQLServer, "", "D", true), csmDatabase, "Provider=SQLOLEDB.1;Initial Catalog=D;Integrated Security=SSPI"},
        {Fields(T::None, "S", "", true), csmNoDatabase, ";Data Source=S;Integrated Security=SSPI"},
    };
    for (const BuildCase &c : cases)
        EXPECT_EQ(BuildConnectionString(c.settings, c.mode), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(DBConnectSettings, ReadsTheValueAfterTheLastKeyWithoutQuotes)
{
    // When a key occurs twice the last one counts, so "Data Source=A;Data Source=B;" gives "B".
    // Keys are case-sensitive, which is why "provider" does not answer for "Provider", and a key
    // that is not found gives an empty text.
    const struct
    {
        const char *text;
        const char *key;
        const char *expected;
    } cases[] = {
        {"Provider=SQLOLEDB.1;Data Source=S;", "Data Source", "S"},
        {"Password=\"\";User ID=u;", "Password", ""},
        {"Location=\"my base\";", "Location", "my base"},
        {"Data Source=A;Data Source=B;", "Data Source", "B"},
        {"Provider=X;", "Location", ""},
        {"provider=X;", "Provider", ""},
        // The key is a literal, not a pattern: its dot matches only a dot.
        {"AxB=1;A.B=2;", "A.B", "2"},
        {"AxB=1;", "A.B", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetConnectionStringValue(QString::fromUtf8(c.text), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(DBConnectSettings, ParsesAStringBackIntoTheFields)
{
    TDBConnectSettings settings;
    ParseConnectionString(settings, QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=srv:5432;Location=\"Отладка\";User ID=user;Password=\"\""));
    EXPECT_EQ(settings.ServerType, TDBServerType::PostgreSQL);
    EXPECT_EQ(settings.Driver, QStringLiteral("PostgreSQL OLE DB Provider"));
    EXPECT_EQ(settings.ServerName, QStringLiteral("srv:5432"));
    EXPECT_EQ(settings.DBName, QStringLiteral("Отладка"));
    EXPECT_FALSE(settings.NTAuthorization);
    EXPECT_EQ(settings.UserName, QStringLiteral("user"));
    EXPECT_EQ(settings.Password, QString());

    // The same object is filled again, so the result depends on what the first string left in it:
    // the type goes from PostgreSQL to SQL Server.
    ParseConnectionString(settings, QStringLiteral("Provider=SQLOLEDB;Data Source=S;Initial Catalog=D;Integrated Security=\"SSPI\""));
    EXPECT_EQ(settings.ServerType, TDBServerType::MSSQLServer);
    // The type changed, so its button put its own provider name into the driver.
    EXPECT_EQ(settings.Driver, QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(settings.DBName, QStringLiteral("D"));
    EXPECT_TRUE(settings.NTAuthorization);

    // The type is SQL Server already, so no button changes and the driver keeps the text's own
    // "SQLOLEDB", without the ".1" of the previous step.
    ParseConnectionString(settings, QStringLiteral("Provider=SQLOLEDB;Data Source=S"));
    EXPECT_EQ(settings.Driver, QStringLiteral("SQLOLEDB"));
}

TEST(DBConnectSettings, AnOtherProviderKeepsItsDatabaseOnTheWayBack)
{
    // The server name is empty, so the string has no Data Source item and the file path travels in
    // Location alone.
    TDBConnectSettings settings = Fields(TDBServerType::Other, "", "/data/road.sqlite", false, {}, {}, "SQLite");
    const QString text = BuildConnectionString(settings, csmDatabase);
    EXPECT_EQ(text, QStringLiteral("Provider=SQLite;Location=/data/road.sqlite"));
    TDBConnectSettings parsed;
    ParseConnectionString(parsed, text);
    EXPECT_EQ(parsed.ServerType, TDBServerType::Other);
    EXPECT_EQ(parsed.Driver, QStringLiteral("SQLite"));
    EXPECT_EQ(parsed.DBName, QStringLiteral("/data/road.sqlite"));
    EXPECT_EQ(BuildConnectionString(parsed, csmDatabase), text);
}

namespace {

// Stands in for the connection dialog. Only PromptDataSource matters here; the other two overrides
// exist because the interface asks for them, and they return neutral answers.
class ScriptedDataSource : public TImportPrompts
{
public:
    TSinonimAnswer SelectSinonim(const TSinonimQuestion &) override { return {}; }
    TAlwaysAddAnswer ConfirmAlwaysAdd() override { return TAlwaysAddAnswer::Cancel; }
    QString PromptDataSource(const QString &connectionString) override
    {
        asked = connectionString;
        // A null answer hands the string back as it came, like a dialog confirmed without changes.
        // The test is for null, so an empty but non-null answer would be returned as given.
        return answer.isNull() ? connectionString : answer;
    }
    QString asked;
    QString answer;
};

} // namespace

TEST(DBConnectFrame, StartsWithSqlServerAndDisabledUserUntilAnAuthenticationIsChosen)
{
    TDBConnectFrame frame;
    EXPECT_TRUE(frame.MSSQLServerButton->isChecked());
    EXPECT_TRUE(frame.SQLAuthorizationButton->isChecked());
    // SQL authentication is checked from the start, yet the user field stays disabled until a
    // choice is made. The test therefore goes to NT authentication and back, which gives a real
    // change of the selected button.
    EXPECT_FALSE(frame.UserNameEdit->isEnabled());
    frame.NTAuthorizationButton->click();
    EXPECT_FALSE(frame.PasswordEdit->isEnabled());
    frame.SQLAuthorizationButton->click();
    EXPECT_TRUE(frame.UserNameEdit->isEnabled());
    EXPECT_TRUE(frame.PasswordEdit->isEnabled());
    // Choosing a server type writes that type's provider name into the driver field.
    frame.PostgreSQLButton->click();
    EXPECT_EQ(frame.OLEDBDriverEdit->text(), QStringLiteral("PostgreSQL OLE DB Provider"));
    frame.SetServerTypePanelVisible(false);
    EXPECT_FALSE(frame.ServerTypePanelVisible());
}

TEST(DBConnectFrame, TheConnectionDialogGetsTheStringAndItsAnswerFillsTheFields)
{
    TDBConnectFrame frame;
    frame.SetConnectionString(csmDatabase, QStringLiteral("Provider=SQLOLEDB.1;Data Source=S;Initial Catalog=D;Integrated Security=SSPI"));
    EXPECT_TRUE(frame.NTAuthorizationButton->isChecked());
    EXPECT_FALSE(frame.UserNameEdit->isEnabled());

    ScriptedDataSource prompts;
    // Declared after the prompts and so destroyed before them: the scope ends while the object it
    // refers to still exists.
    TImportPromptsScope scope(prompts);
    frame.PromptDB->click();
    EXPECT_EQ(prompts.asked, QStringLiteral("Provider=SQLOLEDB.1;Data Source=S;Initial Catalog=D;Integrated Security=SSPI"));
    // The answer is still null, so the frame got its own string back. Parsing and rebuilding it
    // must change nothing.
    EXPECT_EQ(frame.GetConnectionString(csmDatabase), prompts.asked);

    // This answer names another server type and authentication, so filling the fields has to move
    // the radio buttons and enable the user field too.
    prompts.answer = QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=H;Location=B;User ID=u;Password=p");
    frame.PromptDB->click();
    EXPECT_TRUE(frame.PostgreSQLButton->isChecked());
    EXPECT_TRUE(frame.UserNameEdit->isEnabled());
    EXPECT_EQ(frame.PasswordEdit->text(), QStringLiteral("p"));
    EXPECT_EQ(frame.GetConnectionString(csmDatabase), prompts.answer);
}

TEST(DBConnectSettings, OperatorValuesCannotAddItemsToTheString)
{
    // The database name holds a ";" and an item of its own. As the last occurrence of a key wins,
    // writing it unquoted would turn the provider into SQLite when the string is read.
    const TDBConnectSettings typed = Fields(TDBServerType::PostgreSQL, QStringLiteral("host"),
                                            QStringLiteral("road;Provider=SQLite"), false,
                                            QStringLiteral("us\"er"), QStringLiteral("pa;ss"));
    const QString text = BuildConnectionString(typed, csmDatabase);
    // A value with a ";" or a quote is put in quotes, and a quote inside is doubled: us"er becomes
    // "us""er". The plain server name stays unquoted.
    EXPECT_EQ(text, QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=host;"
                                   "Location=\"road;Provider=SQLite\";User ID=\"us\"\"er\";Password=\"pa;ss\""));
    // Reading undoes both steps, so the fields come back exactly as typed and the type stays
    // PostgreSQL.
    TDBConnectSettings parsed;
    ParseConnectionString(parsed, text);
    EXPECT_EQ(parsed.ServerType, TDBServerType::PostgreSQL);
    EXPECT_EQ(parsed.DBName, QStringLiteral("road;Provider=SQLite"));
    EXPECT_EQ(parsed.UserName, QStringLiteral("us\"er"));
    EXPECT_EQ(parsed.Password, QStringLiteral("pa;ss"));
}
