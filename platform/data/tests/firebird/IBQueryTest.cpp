/*
 * Runs SQL against a real Firebird road database through TIBQuery and checks field types, values,
 * parameters, transactions and errors. The fixture only configures its objects; the first
 * statement a test runs opens the connection and starts a transaction. Each parameterized test
 * runs once for each of two database character sets, while the connection itself stays on WIN1251.
 * Reading text back intact therefore has to work whether or not the database declares a character
 * set.
 */
#include "platform/data/tests/FirebirdTestDatabase.h"

#include "platform/base/DateTime.h"
#include "platform/data/firebird/IBError.h"
#include "platform/data/firebird/IBQuery.h"
#include "platform/testing/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A connected road database, its default transaction and a query on them; the parameter is
// the database's default character set.
class IBQueryTest : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder for its database.
        ASSERT_TRUE(folder.isValid());
        database.SetDatabaseName(CreateFirebirdRoadDatabase(folder.path(), QString::fromLatin1(GetParam())));
        database.SetParams({QStringLiteral("user_name=") + firebirdTestUser,
                            QStringLiteral("password=") + firebirdTestPassword,
                            QStringLiteral("lc_ctype=WIN1251")});
        database.SetLoginPrompt(false);
        database.SetDefaultTransaction(&transaction);
        query.SetDatabase(&database);
        query.SetTransaction(&transaction);
    }

    void OpenQuery(const QString &sql)
    {
        query.SetSQL(sql);
        query.Open();
    }

    // Members are destroyed in reverse order: the query goes first and the folder last, after the
    // database that has its file open there.
    QTemporaryDir folder;
    TIBDatabase database;
    TIBTransaction transaction;
    TIBQuery query;
};

TEST_P(IBQueryTest, FetchesColumnsWithPlatformTypesAndValues)
{
    OpenQuery(QStringLiteral("select * from ROADS order by ID"));
    struct Expected { const char *name; TFieldType type; int size; QVariant value; };
    // CODE keeps the blanks that pad it to 6 characters. LENGTH_M is too large for 32 bits.
    // CHECKED is a time without a date, so it is carried on 30.12.1899, day zero of TDateTime.
    // PICTURE starts with a zero byte and needs its length spelled out.
    const Expected columns[] = {
        {"ID", ftInteger, 0, 1},
        {"NAME", ftString, 40, QStringLiteral("Дорога №1 — Ёлкино")},
        {"CODE", ftString, 6, QStringLiteral("М-1   ")},
        {"CATEGORY", ftSmallint, 0, 3},
        {"LENGTH_M", ftLargeint, 0, qint64(12345678901)},
        {"WIDTH", ftFloat, 0, 7.5},
        {"AREA", ftFloat, 0, 1234.5678},
        {"PRICE", ftBCD, 2, 1234.56},
        {"RATIO", ftFloat, 0, -0.123456},
        {"BUILT", ftDate, 0, QDate(1985, 6, 15)},
        {"CHECKED", ftTime, 0, QDateTime(QDate(1899, 12, 30), QTime(10, 30, 15, 250), Qt::UTC)},
        {"UPDATED", ftDateTime, 0, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890), Qt::UTC)},
        {"NOTE", ftMemo, 0, QStringLiteral("Примечание: «мост»")},
        {"PICTURE", ftBlob, 0, QByteArray("\x00\xFF\x10\x80", 4)},
    };
    // The loop below indexes the expected columns by field number, so a different count has to
    // stop the test here.
    ASSERT_EQ(query.FieldCount(), int(std::size(columns)));
    ASSERT_EQ(query.RecordCount(), 2);
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TField &field = query.Field(i);
        SCOPED_TRACE(columns[i].name);
        EXPECT_EQ(field.FieldName(), QString::fromLatin1(columns[i].name));
        EXPECT_EQ(FieldTypeName(field.DataType()), FieldTypeName(columns[i].type));
        EXPECT_EQ(field.Size(), columns[i].size);
        EXPECT_EQ(field.Value(), columns[i].value);
    }
    EXPECT_EQ(query.FieldByName(QStringLiteral("UPDATED")).AsDateTime(),
              DateTimeFromQt(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890))));
    EXPECT_EQ(query.FieldByName(QStringLiteral("BUILT")).AsDateTime(), EncodeDate(1985, 6, 15));
    // As a TDateTime, a time is a fraction of a day: 10:30:15.250 is 37815.25 seconds of 86400,
    // about 0.43768. The comparison therefore allows for rounding.
    EXPECT_DOUBLE_EQ(query.FieldByName(QStringLiteral("CHECKED")).AsDateTime(), EncodeTime(10, 30, 15, 250));

    // The second road has a value only in ID, so this row checks null for the remaining column
    // types.
    query.Next();
    EXPECT_EQ(query.Field(0).AsInteger(), 2);
    for (int i = 1; i < query.FieldCount(); ++i)
        EXPECT_TRUE(query.Field(i).IsNull()) << query.Field(i).FieldName().toStdString();
}

TEST_P(IBQueryTest, NamesComputedColumnsByTheirAliases)
{
    OpenQuery(QStringLiteral("select count(*), max(ID) as LAST_ID, 'Щ' || NAME as \"Имя\" "
                             "from ROADS where ID = 1 group by NAME"));
    // A computed column without an alias takes the name Firebird gives it, here COUNT. The quoted
    // alias must keep its case and its Cyrillic letters.
    EXPECT_EQ(query.Field(0).FieldName(), QStringLiteral("COUNT"));
    EXPECT_EQ(query.Field(0).DataType(), ftLargeint);
    EXPECT_EQ(query.Field(1).FieldName(), QStringLiteral("LAST_ID"));
    EXPECT_EQ(query.Field(2).FieldName(), QStringLiteral("Имя"));
    EXPECT_EQ(query.Field(2).AsString(), QStringLiteral("ЩДорога №1 — Ёлкино"));
}

TEST_P(IBQueryTest, BindsParametersOfEveryKind)
{
    query.SetSQL(QStringLiteral(
        "insert into ROADS (ID, NAME, CODE, CATEGORY, AREA, PRICE, BUILT, CHECKED, UPDATED, NOTE, PICTURE) "
        "values (:id, :name, :code, :category, :area, :price, :built, :checked, :updated, :note, :picture)"));
    // The values stand in the order in which the parameters appear in the statement, and the loop
    // below pairs them by index. A new parameter needs its value at the same place, and the checks
    // that use values[9] and values[10] depend on this order too. The note is 40016 characters
    // long, more than a Firebird VARCHAR can hold, so it has to travel as a blob.
    const QVariant values[] = {10, QStringLiteral("Ёлкино — Щёлково"), QVariant(), 2, 0.25, 17.5,
                               EncodeDate(2020, 2, 29), QTime(23, 59, 58, 500),
                               QDateTime(QDate(1999, 12, 31), QTime(12, 0)),
                               QStringLiteral("Длинная заметка ") + QString(40000, QChar(u'ж')),
                               QByteArray("\x01\x00\x02", 3)};
    for (int i = 0; i < query.Params().Count(); ++i)
        query.ParamByName(query.Params()[i].Name()).SetValue(values[i]);
    EXPECT_EQ(query.ExecSQL(), 1);

    OpenQuery(QStringLiteral("select NAME, octet_length(NAME) as BYTES, CODE, CATEGORY, AREA, PRICE, "
                             "BUILT, CHECKED, UPDATED, NOTE, PICTURE from ROADS where ID = 10"));
    EXPECT_EQ(query.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Ёлкино — Щёлково"));
    // The name has 16 characters, 13 of them Cyrillic. Sent as UTF-8 it would take 13 * 2 + 2 + 3
    // = 31 bytes.
    EXPECT_EQ(query.FieldByName(QStringLiteral("BYTES")).AsInteger(), 16) << "one byte a character";
    EXPECT_TRUE(query.FieldByName(QStringLiteral("CODE")).IsNull());
    EXPECT_EQ(query.FieldByName(QStringLiteral("CATEGORY")).AsInteger(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("AREA")).AsFloat(), 0.25);
    EXPECT_EQ(query.FieldByName(QStringLiteral("PRICE")).AsFloat(), 17.5);
    EXPECT_EQ(query.FieldByName(QStringLiteral("BUILT")).Value(), QDate(2020, 2, 29));
    EXPECT_EQ(query.FieldByName(QStringLiteral("CHECKED")).Value().toDateTime().time(), QTime(23, 59, 58, 500));
    // The value was given in local time, yet it reads back as 12:00 marked UTC: the clock reading
    // is stored as it is, without conversion between time zones.
    EXPECT_EQ(query.FieldByName(QStringLiteral("UPDATED")).Value().toDateTime().toString(Qt::ISODate),
              QStringLiteral("1999-12-31T12:00:00Z"));
    EXPECT_EQ(query.FieldByName(QStringLiteral("NOTE")).AsString(), values[9].toString());
    EXPECT_EQ(query.FieldByName(QStringLiteral("PICTURE")).Value(), values[10]);
}

TEST_P(IBQueryTest, ParametersAreValuesNotSqlText)
{
    OpenQuery(QStringLiteral("select ID from ROADS where NAME = :name or NAME = :other"));
    query.ParamByName(QStringLiteral("name")).SetValue(QStringLiteral("Дорога №1 — Ёлкино"));
    // Pasted into the statement between quotes, this text would make the condition true for both
    // roads. As a value it matches no name, so only the first parameter finds a row.
    query.ParamByName(QStringLiteral("other")).SetValue(QStringLiteral("x' or '1' = '1"));
    // OpenQuery has already run the statement with no values set, so this Open must run it again
    // with the new ones.
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Field(0).AsInteger(), 1);
}

TEST_P(IBQueryTest, TakesTDateTimeNumbersForDateAndTimeParameters)
{
    // The three comparisons are for equality, so each number must convert to exactly the stored
    // date or time, down to the millisecond; an error in any of them gives no row.
    OpenQuery(QStringLiteral("select ID from ROADS where BUILT = :built and CHECKED = :checked and UPDATED = :updated"));
    query.ParamByName(QStringLiteral("built")).SetValue(EncodeDate(1985, 6, 15));
    query.ParamByName(QStringLiteral("checked")).SetValue(EncodeTime(10, 30, 15, 250));
    query.ParamByName(QStringLiteral("updated"))
        .SetValue(DateTimeFromQt(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890))));
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
}

TEST_P(IBQueryTest, RollbackUndoesAndCommitKeepsChanges)
{
    query.SetSQL(QStringLiteral("delete from DISTRICTS"));
    EXPECT_EQ(query.ExecSQL(), 1);
    // ExecSQL started the transaction by itself and left it open, otherwise Rollback would have
    // nothing to undo.
    ASSERT_TRUE(transaction.InTransaction());
    transaction.Rollback();
    OpenQuery(QStringLiteral("select count(*) from DISTRICTS"));
    EXPECT_EQ(query.Field(0).AsInteger(), 1);

    query.SetSQL(QStringLiteral("update DISTRICTS set NAME = :name"));
    query.ParamByName(QStringLiteral("name")).SetValue(QStringLiteral("Новый"));
    EXPECT_EQ(query.ExecSQL(), 1);
    transaction.Commit();
    // Closing after the commit makes the next Open read through a new connection, so the name must
    // come from the database and not from anything kept in memory.
    database.Close();
    OpenQuery(QStringLiteral("select NAME from DISTRICTS"));
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(query.Field(0).AsString(), QStringLiteral("Новый"));
}

TEST_P(IBQueryTest, BadStatementsRaiseWithFirebirdsText)
{
    struct Case { const char *sql; const char *firebirdText; };
    // The cases fail at different stages: the first on syntax, the next three on unknown names,
    // the insert on a duplicate key, and the cast only when the row's value is converted. All of
    // them must surface from Open as EIBError.
    const Case cases[] = {
        {"selec * from ROADS", "Token unknown"},
        {"select * from NO_SUCH_TABLE", "NO_SUCH_TABLE"},
        {"select NO_COLUMN from ROADS", "NO_COLUMN"},
        {"select \"Поле\" from ROADS", "Поле"},
        {"insert into ROADS (ID) values (1)", "PRIMARY"},
        {"select cast(NAME as integer) from ROADS where ID = 1", "conversion error"},
    };
    for (const Case &c : cases) {
        query.SetSQL(QString::fromUtf8(c.sql));
        try {
            query.Open();
            ADD_FAILURE() << c.sql << " succeeded";
        } catch (const EIBError &error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.firebirdText), Qt::CaseInsensitive))
                << error.what();
            // The message also quotes the statement, Cyrillic letters included, so that the
            // failing query can be recognized from the error alone.
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.sql))) << error.what();
            EXPECT_NE(error.IBErrorCode(), 0);
        }
        // The same query object serves the next case, so a failure must leave it closed.
        EXPECT_FALSE(query.Active());
    }
}

TEST_P(IBQueryTest, GivesOutputValuesOfOtherStatementsAsOneRow)
{
    // An INSERT with RETURNING has no cursor to fetch from, so its output values are presented as
    // a result set of one record, and Open works on it as on a select.
    OpenQuery(QStringLiteral("insert into DISTRICTS values (7, 'Седьмой') returning ID, NAME"));
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    EXPECT_EQ(query.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Седьмой"));
}

TEST_P(IBQueryTest, RejectsBareMarkersThatNoParameterFills)
{
    // A bare ? has no name, so ParamByName could never give it a value; the query is refused
    // instead of running with an unset parameter.
    query.SetSQL(QStringLiteral("select * from ROADS where ID = ?"));
    EXPECT_THROW(query.Open(), EDatabaseError);
}

// A query that runs again takes back the statement prepared the first time: it must give the
// rows of its new values, also while another query of the same text is open, after a half-read
// cursor and after a commit; and a kept statement must not stop a schema change of its table.
TEST_P(IBQueryTest, RunsAPreparedQueryAgainWithNewValues)
{
    query.SetSQL(QStringLiteral("insert into DISTRICTS values (:id, :name)"));
    for (int id = 2; id <= 4; ++id) {
        query.ParamByName(QStringLiteral("id")).SetValue(id);
        query.ParamByName(QStringLiteral("name")).SetValue(QStringLiteral("Район %1").arg(id));
        query.ExecSQL();
    }
    const QString select = QStringLiteral("select ID, NAME from DISTRICTS where ID >= :first order by ID");
    TIBQuery other;
    other.SetDatabase(&database);
    other.SetTransaction(&transaction);
    auto ids = [](TIBQuery &from, int first) {
        // Closes first, so that the following Open runs the statement with the new value instead
        // of keeping the rows of the previous run.
        from.Close();
        from.ParamByName(QStringLiteral("first")).SetValue(first);
        from.Open();
        QList<int> found;
        for (from.First(); !from.Eof(); from.Next())
            found << from.Field(0).AsInteger();
        return found;
    };
    query.SetSQL(select);
    other.SetSQL(select);
    EXPECT_EQ(ids(query, 3), (QList<int>{3, 4}));
    query.Close();
    EXPECT_EQ(ids(query, 2), (QList<int>{2, 3, 4}));
    // Both queries have the same text and the first is still open on its rows, so the second
    // cannot share that statement and needs one of its own.
    EXPECT_EQ(ids(other, 4), (QList<int>{4})) << "while the first query is open";
    EXPECT_EQ(ids(query, 1), (QList<int>{1, 2, 3, 4}));
    // Both queries are open at this point. The commit ends their cursors, and the statements must
    // still be fit to run in the next transaction.
    transaction.Commit();
    EXPECT_EQ(ids(other, 3), (QList<int>{3, 4})) << "after a commit";
    // Open cursors would keep the table in use, so both are closed here. Only statements kept for
    // reuse could still hold up the drop.
    query.Close();
    other.Close();

    query.SetSQL(QStringLiteral("drop table DISTRICTS"));
    EXPECT_NO_THROW(query.ExecSQL());
    // Firebird carries out the drop when the transaction commits, so the table is gone only after
    // this line.
    transaction.Commit();
    query.SetSQL(select);
    query.ParamByName(QStringLiteral("first")).SetValue(1);
    // The text was prepared successfully before, but it must now fail, because the table it reads
    // no longer exists.
    EXPECT_THROW(query.Open(), EIBError);
}

TEST_P(IBQueryTest, ListsUserTablesSorted)
{
    EXPECT_EQ(database.GetTableNames(), (QStringList{QStringLiteral("DISTRICTS"), QStringLiteral("ROADS")}));
    // With no default transaction left to borrow, the listing must start one itself and still find
    // both tables.
    database.SetDefaultTransaction(nullptr);
    EXPECT_EQ(database.GetTableNames().size(), 2) << "runs in a transaction of its own";
}

INSTANTIATE_TEST_SUITE_P(CharacterSets, IBQueryTest, testing::Values("WIN1251", "NONE"));

TEST(IBQuery, NeedsADatabaseAndATransaction)
{
    TIBQuery query;
    query.SetSQL(QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_THROW(query.Open(), EDatabaseError);
    // This database has no default transaction and the query was given none, so Open must still
    // refuse after the database is set.
    TIBDatabase database;
    query.SetDatabase(&database);
    EXPECT_THROW(query.Open(), EDatabaseError);
}

} // namespace
