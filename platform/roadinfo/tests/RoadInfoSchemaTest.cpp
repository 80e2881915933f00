#include "RoadInfoTestSupport.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/testing/QtPrinters.h"

#include <QTemporaryFile>
#include <cstdio>
#include <gmock/gmock.h>
#include <map>
#include <unistd.h>

namespace {

// PostgreSQL keeps the first 63 bytes of a name, cut where a character starts.
QString PostgreSqlName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    int length = std::min<int>(int(utf8.size()), 63);
    while (length < utf8.size() && length > 0 && (quint8(utf8[length]) & 0xC0) == 0x80)
        --length;
    return QString::fromUtf8(utf8.left(length));
}

// The tables and indexes of a database set up by the system, with the columns of each table.
struct SchemaNames
{
    QStringList Relations;
    std::map<QString, QStringList> Columns;
};

QStringList FirstColumn(TADOConnection &connection, const QString &sql)
{
    QStringList values;
    for (const QVector<QVariant> &row : connection.Execute(sql, {}, true).Rows)
        values << row.front().toString();
    return values;
}

SchemaNames NamesOf(const QString &connectionString, TargetDatabase::Kind kind)
{
    TADOConnection connection;
    connection.SetConnectionString(connectionString);
    const bool sqlite = kind == TargetDatabase::Sqlite;
    const QStringList tables =
        FirstColumn(connection, sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                                       : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
    SchemaNames names;
    names.Relations = tables +
                      FirstColumn(connection, sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
                                                     : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'public' "
                                                                      "AND indexdef NOT LIKE 'CREATE UNIQUE%'"));
    for (const QString &table : tables)
        names.Columns[table] = connection.TableColumns(table);
    return names;
}

QStringList Cut(const QStringList &names)
{
    QStringList cut;
    for (const QString &name : names)
        cut << PostgreSqlName(name);
    return cut;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// What the process writes to its standard error while it lives (libpq prints there).
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        file.open();
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Take(); }

    QByteArray Take()
    {
        if (saved < 0)
            return file.readAll();
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
        file.seek(0);
        return file.readAll();
    }

private:
    QTemporaryFile file;
    int saved = -1;
};

} // namespace

// The dictionary tables have Cyrillic names of up to 80 bytes: cut to PostgreSQL's 63, no two
// of the names the system gives collide, and the server holds every one of them so cut.
TEST(RoadInfoSchema, NoTwoNamesCollideWhenPostgreSqlCutsThemTo63Bytes)
{
    TemporaryRegistry registry;
    auto sqlite = TargetDatabase::Create(TargetDatabase::Sqlite);
    ConnectedSystem(sqlite->connectionString)->RefreshTitles();
    const SchemaNames full = NamesOf(sqlite->connectionString, TargetDatabase::Sqlite);
    ASSERT_TRUE(full.Relations.contains(QStringLiteral("Справочник_типов_снегозащитных_сооружений")));
    EXPECT_EQ(Cut(full.Relations).removeDuplicates(), 0);
    for (const auto &[table, columns] : full.Columns)
        EXPECT_EQ(Cut(columns).removeDuplicates(), 0) << table.toStdString();

    auto postgres = TargetDatabase::Create(TargetDatabase::PostgreSql);
    if (!postgres)
        GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
    ConnectedSystem(postgres->connectionString)->RefreshTitles();
    const SchemaNames held = NamesOf(postgres->connectionString, TargetDatabase::PostgreSql);
    EXPECT_EQ(Sorted(held.Relations), Sorted(Cut(full.Relations)));
    for (const auto &[table, columns] : full.Columns)
        EXPECT_EQ(held.Columns.at(PostgreSqlName(table)), Cut(columns)) << table.toStdString();
}

// The server tells of every name it cuts in a notice, which libpq would print on the terminal.
TEST(RoadInfoSchema, TheServersNoticesOfCutNamesStayOffTheTerminal)
{
    TemporaryRegistry registry;
    auto postgres = TargetDatabase::Create(TargetDatabase::PostgreSql);
    if (!postgres)
        GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
    StandardErrorCapture capture;
    ConnectedSystem(postgres->connectionString)->RefreshTitles();
    TADOConnection connection;
    connection.SetConnectionString(postgres->connectionString);
    connection.Execute(QStringLiteral("SELECT COUNT(*) FROM \"Справочник_типов_снегозащитных_сооружений\""), {}, true);
    const QByteArray printed = capture.Take();
    EXPECT_FALSE(printed.contains("truncated")) << printed.toStdString();
}
