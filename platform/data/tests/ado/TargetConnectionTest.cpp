/*
 * Runs the ADO connection and query classes against SQLite and PostgreSQL databases, and checks
 * the errors of connections that cannot be made. The parameterized fixture creates a target
 * database for each test, points one connection at it and shares one query over that connection,
 * so the same expectations hold for both kinds. PostgreSQL runs are skipped when no server is
 * configured. The tests after the fixture's set up connections of their own, for behaviour of a
 * single driver or for failures.
 */
#include "platform/data/tests/TargetDatabase.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace {

const QString dictionaries = QStringLiteral("Справочник_справочников");
const QString dictionaryKey = QStringLiteral("Код_справочника");
const QString dictionaryName = QStringLiteral("Имя_справочника");

// HasSubstr searches a std::string, so messages are turned into UTF-8 before matching.
std::string Utf8(const QString &text)
{
    return text.toStdString();
}

// The message of the EDatabaseError that the action raises.
template <typename Action>
QString DatabaseErrorOf(Action action)
{
    // Only EDatabaseError is caught; an exception of another type leaves the helper and fails the
    // test.
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    // Reached only when the action raised nothing. The failure is recorded without stopping the
    // test, so the caller goes on with an empty message.
    ADD_FAILURE() << "no EDatabaseError";
    return QString();
}

// Apart from the first test, the tests never open the connection themselves: running a statement
// through the query or the connection opens it on demand.
class TargetConnectionTest : public testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        database = TargetDatabase::Create(GetParam());
        // A skip here also keeps the test body from running, so the bodies use database without
        // checking it for null.
        if (!database)
            GTEST_SKIP() << "ROADDATA_TEST_PG_HOST and ROADDATA_TEST_PG_PORT name no PostgreSQL server";
        connection.SetConnectionString(database->connectionString);
        query.SetConnection(&connection);
    }

    void TearDown() override
    {
        // The connection closes before the target it points at is destroyed. TearDown runs after a
        // skip as well, when database is null and the reset does nothing.
        connection.Close();
        database.reset();
    }

    void Execute(const QString &sql)
    {
        query.SetSQL(sql);
        query.ExecSQL();
    }

    void CreateDictionaries()
    {
        // The type of the key column comes from the target, because the two databases declare
        // generated keys differently. Quotes written by hand are enough here, as these names
        // contain none themselves.
        Execute(QStringLiteral("CREATE TABLE \"%1\" (\"%2\" %3, \"%4\" varchar(100))")
                    .arg(dictionaries, dictionaryKey, database->generatedKeyType, dictionaryName));
    }

    QVariant AddDictionary(const QString &name)
    {
        // The key column is left out of the values, so the database generates the key and the call
        // hands it back.
        return connection.InsertReturningKey(dictionaries, dictionaryKey, {dictionaryName}, {name});
    }

    // The keys of the dictionaries with exactly this name.
    QList<qint64> KeysNamed(const QString &name)
    {
        // The text is set before ParamByName, because the parameter comes from the :Имя
        // placeholder in it. ORDER BY 1 sorts by the first selected column, the key, so several
        // matches would come in a fixed order.
        query.SetSQL(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = :Имя ORDER BY 1")
                         .arg(dictionaryKey, dictionaries, dictionaryName));
        query.ParamByName("Имя").SetValue(name);
        query.Open();
        QList<qint64> keys;
        for (; !query.Eof(); query.Next())
            keys << query.Field(0).AsLargeInt();
        return keys;
    }

    std::unique_ptr<TargetDatabase> database;
    // Declared before the query that points at it, so the query is destroyed first.
    TADOConnection connection;
    TADOQuery query;
};

} // namespace

TEST_P(TargetConnectionTest, OpensFromItsStringAndKeepsItUnchanged)
{
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.ConnectionString(), database->connectionString);
    // The extra semicolon adds only an empty item and names the same target, yet setting this text
    // still closes the connection.
    connection.SetConnectionString(database->connectionString + QLatin1Char(';'));
    EXPECT_FALSE(connection.Connected()) << "a new connection string closes the connection";
}

TEST_P(TargetConnectionTest, InsertedRowsReturnTheirOwnKeysAndAreFoundByExactName)
{
    CreateDictionaries();
    const QVariant roads = AddDictionary("Дороги");
    const QVariant synonyms = AddDictionary("Синонимы");
    // Both kinds of quote, a semicolon and a comment mark: the name comes back whole only if it
    // reaches the database as a value and not as part of the statement's syntax.
    const QVariant quoted = AddDictionary("Мост \"О'Нил\"; --");
    ASSERT_TRUE(roads.isValid());
    // The keys must grow in the order of insertion, which also proves that no call returned the
    // key of an earlier row.
    EXPECT_LT(roads.toLongLong(), synonyms.toLongLong());
    EXPECT_LT(synonyms.toLongLong(), quoted.toLongLong());

    EXPECT_EQ(KeysNamed("Синонимы"), QList<qint64>{synonyms.toLongLong()});
    EXPECT_EQ(KeysNamed("Мост \"О'Нил\"; --"), QList<qint64>{quoted.toLongLong()});
    EXPECT_EQ(KeysNamed("синонимы"), QList<qint64>{}) << "names compare exactly";
    // A trailing blank counts as a difference too, so no padding or trimming may take place on the
    // way to the comparison.
    EXPECT_EQ(KeysNamed("Синонимы "), QList<qint64>{});
}

TEST_P(TargetConnectionTest, NamesWithQuotesInsideAreQuotedByTheDialect)
{
    // Both the table and its key have double quotes inside their names, so putting quotes around
    // them is not enough; the statements built here take every name through QuoteName.
    const SqlDialect &dialect = connection.Dialect();
    const QString table = QStringLiteral("Таблица \"А\"");
    const QString key = QStringLiteral("Код \"к\"");
    Execute(QStringLiteral("CREATE TABLE %1 (%2 %3, %4 integer)")
                .arg(dialect.QuoteName(table), dialect.QuoteName(key), database->generatedKeyType,
                     dialect.QuoteName("Число")));
    // InsertReturningKey gets the plain names and does the quoting itself; names already passed
    // through QuoteName would be quoted twice.
    const QVariant first = connection.InsertReturningKey(table, key, {"Число"}, {7});
    const QVariant second = connection.InsertReturningKey(table, key, {"Число"}, {8});
    EXPECT_NE(first, second);
    query.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Key").arg(dialect.QuoteName("Число"), dialect.QuoteName(table), dialect.QuoteName(key)));
    // Looking up the second key must find 8; a returned key that belonged to the first row would
    // give 7.
    query.ParamByName("Key").SetValue(second);
    query.Open();
    EXPECT_EQ(query.Field(0).AsInteger(), 8);
}

TEST_P(TargetConnectionTest, FieldsGetThePlatformTypesAndValuesRoundTrip)
{
    // The two databases spell the floating point and binary column types differently; the expected
    // field types below are the same for both.
    const bool sqlite = GetParam() == TargetDatabase::Sqlite;
    Execute(QStringLiteral("CREATE TABLE \"Значения\" (\"Код\" %1, \"Текст\" text, \"Число\" %2, \"Данные\" %3, \"Флаг\" boolean)")
                .arg(database->generatedKeyType, sqlite ? "real" : "double precision", sqlite ? "blob" : "bytea"));
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end. The byte 0xff is not valid UTF-8, so a detour through text would spoil the value.
    const QByteArray bytes("\x00\xff\x01", 3);
    connection.InsertReturningKey("Значения", "Код", {"Текст", "Число", "Данные", "Флаг"},
                                  {QStringLiteral("Щебень"), 2.5, bytes, true});
    query.SetSQL("SELECT * FROM \"Значения\"");
    query.Open();
    // The generated key and the four inserted columns. A wrong count stops the test before the
    // fields are looked up.
    ASSERT_EQ(query.FieldCount(), 5);
    EXPECT_EQ(query.FieldByName("Код").DataType(), ftInteger);
    EXPECT_EQ(query.FieldByName("Текст").DataType(), ftWideString);
    EXPECT_EQ(query.FieldByName("Число").DataType(), ftFloat);
    EXPECT_EQ(query.FieldByName("Данные").DataType(), ftBlob);
    // SQLite has no boolean storage and keeps the value as an integer, so this type can only come
    // from the declared column type.
    EXPECT_EQ(query.FieldByName("Флаг").DataType(), ftBoolean);
    EXPECT_EQ(query.FieldByName("Текст").AsString(), "Щебень");
    // 2.5 has an exact binary form, so comparing without a tolerance is sound.
    EXPECT_EQ(query.FieldByName("Число").AsFloat(), 2.5);
    EXPECT_EQ(query.FieldByName("Данные").Value().toByteArray(), bytes);
    EXPECT_TRUE(query.FieldByName("Флаг").AsBoolean());
}

TEST_P(TargetConnectionTest, StatementErrorsNameTheCauseAndTheStatement)
{
    const QString message = DatabaseErrorOf([&] {
        query.SetSQL("SELECT * FROM \"Нет_такой\" WHERE \"Код\" = :Код");
        query.ParamByName("Код").SetValue(1);
        query.Open();
    });
    EXPECT_THAT(Utf8(message), HasSubstr("SELECT * FROM \"Нет_такой\""));
    // The cause is in the database's own words: SQLite says "no such table", PostgreSQL "does not
    // exist". The latter expects a server that reports in English.
    EXPECT_THAT(Utf8(message), testing::AnyOf(HasSubstr("no such table"), HasSubstr("does not exist")));

    CreateDictionaries();
    // One column against no values is refused with a message that gives both counts and the table,
    // not with a driver's complaint about the statement.
    EXPECT_EQ(DatabaseErrorOf([&] { connection.InsertReturningKey(dictionaries, dictionaryKey, {dictionaryName}, {}); }),
              "Число столбцов (1) не совпадает с числом значений (0) при добавлении строки в таблицу \"Справочник_справочников\"");
}

// Statements with values stay prepared on the connection: the same text runs again with new
// values after it failed, after a rolled back transaction and after the connection reopened.
TEST_P(TargetConnectionTest, ARepeatedStatementRunsWithItsNewValuesEveryTime)
{
    Execute(QStringLiteral("CREATE TABLE \"Т\" (\"Имя\" varchar(20) NOT NULL UNIQUE)"));
    const QString insert = QStringLiteral("INSERT INTO \"Т\" (\"Имя\") VALUES (?)");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM \"Т\" WHERE \"Имя\" <> ?");
    // The last argument is true for statements whose rows are read and false for the inserts. The
    // single row of the count holds one number.
    auto rowsOtherThan = [&](const QString &name) { return connection.Execute(count, {name}, true).Rows[0][0].toInt(); };

    connection.Execute(insert, {QStringLiteral("а")}, false);
    // The second "а" breaks the UNIQUE rule; the same statement must still accept "б" afterwards.
    EXPECT_THAT(Utf8(DatabaseErrorOf([&] { connection.Execute(insert, {QStringLiteral("а")}, false); })),
                HasSubstr("INSERT INTO"));
    connection.Execute(insert, {QStringLiteral("б")}, false);
    // The table holds "а" and "б". Leaving out "а" counts 1, and "в", which is not stored, leaves
    // out nothing and counts 2, so each run must use its own value.
    EXPECT_EQ(rowsOtherThan(QStringLiteral("а")), 1);
    EXPECT_EQ(rowsOtherThan(QStringLiteral("в")), 2);

    // The transaction runs directly on the Qt database, around a statement that has already been
    // used, and its row must disappear with the rollback.
    ASSERT_TRUE(connection.Database().transaction());
    connection.Execute(insert, {QStringLiteral("в")}, false);
    ASSERT_TRUE(connection.Database().rollback());
    connection.Close();
    // The connection was just closed, so this call has to reopen it and prepare the statement
    // anew; a statement kept from before the close would be of no use.
    connection.Execute(insert, {QStringLiteral("г")}, false);
    // The names "а", "б" and "г" remain, so "я" counts 3 and "г" counts 2. Had "в" survived the
    // rollback, the counts would be 4 and 3.
    EXPECT_EQ(rowsOtherThan(QStringLiteral("я")), 3);
    EXPECT_EQ(rowsOtherThan(QStringLiteral("г")), 2);
}

// A repeated statement keeps the values of its last run that come again unchanged: a value
// that differs only by being null, or by its text, still reaches the row.
TEST_P(TargetConnectionTest, ARepeatedStatementKeepsOnlyTheValuesThatComeAgain)
{
    Execute(QStringLiteral("CREATE TABLE \"П\" (\"Н\" integer, \"Ч\" double precision, \"Т\" varchar(20))"));
    const QString insert = QStringLiteral("INSERT INTO \"П\" (\"Н\", \"Ч\", \"Т\") VALUES (?, ?, ?)");
    // A null of type Double converts to 0.0 and one of type QString to an empty text, so comparing
    // converted values alone would take a null for an unchanged value.
    const QVariant nullNumber(QMetaType(QMetaType::Double));
    const QVariant nullText(QMetaType(QMetaType::QString));
    // Each row changes something else against the one before: null to 0.0 in row 2, text to null
    // in row 3, both values in row 4, neither in row 5. Row 6 sends a null after 2.5 and a text
    // that begins with the previous one.
    const std::vector<QVector<QVariant>> rows = {{1, nullNumber, QStringLiteral("а")},
                                                 {2, 0.0, QStringLiteral("а")},
                                                 {3, 0.0, nullText},
                                                 {4, 2.5, QStringLiteral("б")},
                                                 {5, 2.5, QStringLiteral("б")},
                                                 {6, nullNumber, QStringLiteral("бв")}};
    for (const QVector<QVariant> &row : rows)
        connection.Execute(insert, row, false);

    // The numbers run from 1 to 6, so the condition keeps every row, and the order is that of the
    // inserts.
    const FetchedResult stored =
        connection.Execute(QStringLiteral("SELECT \"Ч\", \"Т\" FROM \"П\" WHERE \"Н\" > ? ORDER BY \"Н\""), {0}, true);
    QStringList seen;
    for (const QVector<QVariant> &row : stored.Rows)
        seen << (row[0].isNull() ? QStringLiteral("null") : QString::number(row[0].toDouble())) + QLatin1Char('/') +
                    (row[1].isNull() ? QStringLiteral("null") : row[1].toString());
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("null/а 0/а 0/null 2.5/б 2.5/б null/бв"));
}

TEST_P(TargetConnectionTest, TableColumnsAreReadAgainOnlyAfterTheConnectionReopens)
{
    Execute(QStringLiteral("CREATE TABLE \"Т\" (\"Код\" integer, \"Имя\" varchar(20))"));
    EXPECT_EQ(connection.TableColumns(QStringLiteral("Т")), (QStringList{"Код", "Имя"}));
    Execute(QStringLiteral("ALTER TABLE \"Т\" ADD \"Район\" integer"));
    // The table has three columns by now, but the connection still answers with the list it read
    // before the ALTER TABLE. Code that changes a table cannot rely on this list until the
    // connection has been closed.
    EXPECT_EQ(connection.TableColumns(QStringLiteral("Т")).size(), 2);
    connection.Close();
    // The call on the closed connection opens it again and reads the columns afresh.
    EXPECT_EQ(connection.TableColumns(QStringLiteral("Т")), (QStringList{"Код", "Имя", "Район"}));
}

// The lambda supplies the readable end of each test's name; gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Targets, TargetConnectionTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const auto &info) {
                             return info.param == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL";
                         });

TEST(SqliteTarget, MissingFilesAndFoldersAreClearErrorsAndNoFileIsCreated)
{
    QTemporaryDir folder;
    const QString missing = QStringLiteral("Файл базы данных \"%1\" не найден");
    // A missing folder is reported just like a missing file, while a path that is itself a folder
    // has a message of its own.
    const std::pair<QString, QString> cases[] = {
        {folder.filePath("нет.db"), missing.arg(folder.filePath("нет.db"))},
        {folder.filePath("нет/цель.db"), missing.arg(folder.filePath("нет/цель.db"))},
        {folder.path(), QStringLiteral("\"%1\" - папка, а не файл базы данных").arg(folder.path())},
    };
    for (const auto &[file, message] : cases) {
        TADOConnection connection;
        connection.SetConnectionString("Provider=SQLite;Location=" + file);
        EXPECT_EQ(DatabaseErrorOf([&] { connection.Open(); }), message);
        EXPECT_FALSE(connection.Connected());
    }
    // SQLite by itself creates a missing file when it opens one, so a mistyped path would
    // otherwise leave an empty database behind.
    EXPECT_FALSE(QFile::exists(folder.filePath("нет.db")));
}

// SQLite writes its journal beside the file: in a folder that cannot be written (read-only for
// everyone, root included, by the immutable attribute), a change names the folder.
TEST(SqliteTarget, AChangeInAFolderThatCannotBeWrittenSaysSo)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("цель.db");
    // An empty file counts as an empty SQLite database, so connecting works and the error comes
    // from the change itself.
    QFile(file).open(QIODevice::WriteOnly);
    // A nonzero result covers both a missing chattr and one that may not set the attribute, for
    // lack of rights or of support in the file system.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder.path()}) != 0)
        GTEST_SKIP() << "chattr is not available here";
    TADOConnection connection;
    connection.SetConnectionString("Provider=SQLite;Location=" + file);
    const QString message = DatabaseErrorOf([&] { connection.Execute("CREATE TABLE t (a integer)", {}, false); });
    // The attribute is cleared before the check, because QTemporaryDir could not delete the folder
    // while it is set.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder.path()});
    EXPECT_EQ(message, QStringLiteral("В папку \"%1\" с файлом базы данных нельзя записывать: изменения не могут быть сохранены")
                           .arg(folder.path()));
}

TEST(SqliteTarget, AFileThatIsNoDatabaseIsAClearError)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("текст.db");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file must have content: an empty one would be accepted as a new database.
    text.write(QByteArray(4096, 'x'));
    text.close();

    TADOConnection connection;
    connection.SetConnectionString("Provider=SQLite;Location=" + file);
    // SQLite does not look at the content when it merely opens a file, so Open has to read from
    // the database for the error to appear here and not at the first query.
    const QString message = DatabaseErrorOf([&] { connection.Open(); });
    EXPECT_THAT(Utf8(message), HasSubstr(Utf8(QStringLiteral("Не удалось подключиться к базе данных \"%1\": ").arg(file))));
    EXPECT_THAT(Utf8(message), HasSubstr("file is not a database"));
    EXPECT_FALSE(connection.Connected());
}

// Qt keeps connections by name, and adding one under a name in use replaces the earlier one, so
// two objects on the same file need different names.
TEST(SqliteTarget, ConnectionsToOneFileHaveNamesOfTheirOwn)
{
    const auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    TADOConnection first;
    TADOConnection second;
    first.SetConnectionString(database->connectionString);
    second.SetConnectionString(database->connectionString);
    first.Open();
    second.Open();
    EXPECT_NE(first.ConnectionName(), second.ConnectionName());
    // Closing the first connection must leave the second one working, which the query below
    // proves.
    first.Close();

    TADOQuery query;
    query.SetConnection(&second);
    query.SetSQL("SELECT 1");
    query.Open();
    EXPECT_EQ(query.Field(0).AsInteger(), 1);
}

TEST(SqliteTarget, BeforeReturningTheNewKeyIsReadOnTheSameConnection)
{
    const auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    TADOConnection connection;
    TADOConnection other;
    connection.SetConnectionString(database->connectionString);
    other.SetConnectionString(database->connectionString);
    TADOQuery query;
    query.SetConnection(&connection);
    // In SQLite an INTEGER PRIMARY KEY column numbers its rows itself, one above the highest key,
    // which gives the expected 1, 2 and 3.
    query.SetSQL("CREATE TABLE \"Т\" (\"Код\" INTEGER PRIMARY KEY, \"Имя\" text)");
    query.ExecSQL();

    // This dialect is made to do without RETURNING, so the key has to be fetched in a step of its
    // own after the insert.
    const auto oldSqlite = MakeSqliteDialect(3034000);
    const QVariant first = oldSqlite->InsertReturningKey(connection.Database(), "Т", "Код", {"Имя"}, {"а"});
    // The other connection takes key 2 in between. SQLite remembers the last inserted key for each
    // connection, so reading it on the inserting connection gives 1 and then 3.
    other.InsertReturningKey("Т", "Код", {"Имя"}, {"б"});
    EXPECT_EQ(first.toLongLong(), 1);
    EXPECT_EQ(oldSqlite->InsertReturningKey(connection.Database(), "Т", "Код", {"Имя"}, {"в"}).toLongLong(), 3);
}

TEST(TargetQuery, WithoutAConnectionIsAClearError)
{
    // No connection is set, so Open has to notice that before it tries to run the statement.
    TADOQuery query;
    query.SetSQL("SELECT 1");
    EXPECT_EQ(DatabaseErrorOf([&] { query.Open(); }), "Для запроса не задано соединение (Connection)");
}

TEST(PostgreSqlTarget, AnUnreachableServerIsAClearError)
{
    TADOConnection connection;
    // Port 1 on the local machine is expected to have no listener, so the refusal comes quickly
    // and needs no network. The message repeats the server as Data Source gives it, port included.
    connection.SetConnectionString("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:1;Location=road;User ID=postgres");
    const QString message = DatabaseErrorOf([&] { connection.Open(); });
    EXPECT_THAT(Utf8(message), HasSubstr("Не удалось подключиться к базе данных \"road\" на сервере \"127.0.0.1:1\": "));
    EXPECT_THAT(Utf8(message), HasSubstr("Connection refused"));
}

TEST(PostgreSqlTarget, AMissingDatabaseAndARefusedLoginAreClearErrors)
{
    const QString admin = TargetDatabase::PostgreSqlAdminConnectionString();
    // An empty admin string means that no server is configured.
    if (admin.isEmpty())
        GTEST_SKIP() << "ROADDATA_TEST_PG_HOST and ROADDATA_TEST_PG_PORT name no PostgreSQL server";
    const QString server = TargetDatabase::PostgreSqlServer();
    TADOConnection connection;
    connection.SetConnectionString("Provider=PostgreSQL OLE DB Provider;Data Source=" + server + ";Location=нет_такой;User ID=postgres");
    EXPECT_THAT(Utf8(DatabaseErrorOf([&] { connection.Open(); })), HasSubstr("does not exist"));

    // Roles belong to the whole server, so a random name keeps parallel runs apart. Id128 writes
    // the UUID as 32 hex digits without braces or dashes, which lets the name go unquoted; its 49
    // characters stay within PostgreSQL's limit of 63.
    const QString role = QStringLiteral("roaddata_nologin_") + QUuid::createUuid().toString(QUuid::Id128);
    TADOConnection adminConnection;
    adminConnection.SetConnectionString(admin);
    TADOQuery query;
    query.SetConnection(&adminConnection);
    query.SetSQL(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
    query.ExecSQL();
    connection.SetConnectionString("Provider=PostgreSQL OLE DB Provider;Data Source=" + server + ";Location=postgres;User ID=" + role);
    const QString message = DatabaseErrorOf([&] { connection.Open(); });
    // The role is dropped before the message is checked, so a failed expectation does not leave it
    // on the server.
    query.SetSQL(QStringLiteral("DROP ROLE %1").arg(role));
    query.ExecSQL();
    EXPECT_THAT(Utf8(message), HasSubstr("not permitted to log in"));
}

TEST(SqlServerTarget, ARefusedConnectionIsAClearError)
{
    TADOConnection connection;
    // SQL Server strings put a comma before the port, and the message keeps that form. Only the
    // start of the message is compared; the cause that follows is left open.
    connection.SetConnectionString("Provider=SQLOLEDB.1;Persist Security Info=False;Initial Catalog=Road;Data Source=127.0.0.1,1;User ID=sa;Password=x");
    const QString message = DatabaseErrorOf([&] { connection.Open(); });
    EXPECT_THAT(Utf8(message), HasSubstr("Не удалось подключиться к базе данных \"Road\" на сервере \"127.0.0.1,1\": "));
    EXPECT_FALSE(connection.Connected());
}
