/*
 * Tests the path of a query from named parameters to typed field values, without a database. The
 * SQL text is turned into positional markers, parameter values are bound to them by name, and a
 * canned result is then walked through the dataset and its fields. FixedQuery takes the place of
 * the back-end: a test fills its result before Open and inspects what was bound afterwards. The
 * field tests cover conversion and date formatting on their own.
 */
#include "platform/base/FormatSettings.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A query whose back-end hands out a fixed result and remembers what it was asked.
class FixedQuery : public TCustomQuery
{
public:
    // Must be filled before Open, which is when Execute hands it out.
    FetchedResult result;
    PositionalStatement asked;
    QVector<QVariant> bound;

protected:
    FetchedResult Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                          bool) override
    {
        asked = statement;
        bound = values;
        return result;
    }
};

} // namespace

TEST(PositionalStatement, TurnsNamedParametersIntoMarkers)
{
    struct Case { const char *sql; const char *positional; QStringList markers; };
    // A colon counts as a parameter only outside quotes and comments, and a double colon is a
    // cast. A repeated name gives one marker for each use: "x = :x or y = :x" yields x twice. An
    // unclosed quote runs to the end of the text, so nothing after it is replaced.
    const Case cases[] = {
        {"select * from T where A = :a and B = :B1", "select * from T where A = ? and B = ?", {"a", "B1"}},
        {"select ':x', \"y:z\" from T where c = :c", "select ':x', \"y:z\" from T where c = ?", {"c"}},
        {"select a::int from t -- :no\nwhere b = :b", "select a::int from t -- :no\nwhere b = ?", {"b"}},
        {"select 'it''s :q' from t /* :r */ where x = :x or y = :x", "select 'it''s :q' from t /* :r */ where x = ? or y = ?", {"x", "x"}},
        {"select * from t where a = ':", "select * from t where a = ':", {}},
    };
    for (const Case &c : cases) {
        const PositionalStatement statement = ToPositionalStatement(QString::fromUtf8(c.sql));
        EXPECT_EQ(statement.Sql, QString::fromUtf8(c.positional));
        EXPECT_EQ(statement.Markers, c.markers) << c.sql;
    }
}

TEST(CustomQuery, BindsParametersByNameAndWalksRecords)
{
    FixedQuery query;
    // The two spellings differ in case and make one parameter, yet they still take two positions
    // in the statement.
    query.SetSQL(QStringLiteral("select NAME from ROADS where KOD = :kod or PARENT = :KOD"));
    ASSERT_EQ(query.Params().Count(), 1);
    query.ParamByName(QStringLiteral("Kod")).SetValue(7);
    query.result.Columns = {{QStringLiteral("NAME"), ftString, 40}};
    query.result.Rows = {{QStringLiteral("Первая")}, {QVariant()}};
    query.Open();
    // The single value 7 is bound once for each marker, in marker order.
    EXPECT_EQ(query.bound, (QVector<QVariant>{7, 7}));
    EXPECT_EQ(query.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Первая"));
    query.Next();
    EXPECT_TRUE(query.FieldByName(QStringLiteral("NAME")).IsNull());
    // A null reads as 0 here, so IsNull is needed to tell it from a stored zero.
    EXPECT_EQ(query.FieldByName(QStringLiteral("NAME")).AsInteger(), 0);
    // Standing on the last record is not yet the end; it takes one more Next to set Eof.
    EXPECT_FALSE(query.Eof());
    query.Next();
    EXPECT_TRUE(query.Eof());
    EXPECT_THROW(query.FieldByName(QStringLiteral("MISSING")), EDatabaseError);
    EXPECT_THROW(query.ParamByName(QStringLiteral("missing")), EDatabaseError);
}

TEST(CustomQuery, KeepsParameterValuesWhenTheTextChanges)
{
    FixedQuery query;
    query.SetSQL(QStringLiteral("select 1 from T where a = :a"));
    query.ParamByName(QStringLiteral("a")).SetValue(QStringLiteral("x"));
    // The parameter list is rebuilt from the new text, and values are carried over by name: a
    // keeps "x" and the new b starts as null.
    query.SetSQL(QStringLiteral("select 2 from T where a = :a and b = :b"));
    EXPECT_EQ(query.ParamByName(QStringLiteral("a")).Value(), QVariant(QStringLiteral("x")));
    EXPECT_TRUE(query.ParamByName(QStringLiteral("b")).Value().isNull());
}

TEST(Field, ConvertsValuesAndRefusesTextsThatAreNoNumbers)
{
    TField field(QStringLiteral("F"), ftString, 10);
    // Surrounding spaces are accepted in a number, so " 12 " reads as 12.
    field.SetValue(QStringLiteral(" 12 "));
    EXPECT_EQ(field.AsInteger(), 12);
    field.SetValue(QStringLiteral("abc"));
    EXPECT_THROW(field.AsInteger(), EDatabaseError);
    EXPECT_THROW(field.AsFloat(), EDatabaseError);
    field.SetValue(2.5);
    EXPECT_DOUBLE_EQ(field.AsFloat(), 2.5);
    EXPECT_EQ(FieldTypeName(ftWideString), QStringLiteral("ftWideString"));
}

TEST(Field, WritesDatesAndTimesAsThePlatformDoes)
{
    FormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    settings.LongTimeFormat = QStringLiteral("HH:mm:ss");
    // Puts the formats above into effect for this test, so the expected texts do not depend on the
    // machine's locale.
    FormatSettingsScope scope(settings);
    struct Case { TFieldType type; QVariant value; const char *text; double number; };
    // The number counts days from 30 December 1899 with the time as a fraction: 06:00 is 6/24, so
    // 1 May 2024 gives 45413.25. At midnight a date-time prints without its time part. A time
    // field accepts either a QTime or a QDateTime on day zero, where 18:00 is 0.75.
    const Case cases[] = {
        {ftDateTime, QDateTime(QDate(2024, 5, 1), QTime(6, 0)), "01.05.2024 06:00:00", 45413.25},
        {ftDateTime, QDateTime(QDate(2024, 5, 1), QTime(0, 0)), "01.05.2024", 45413.0},
        {ftDate, QDate(2024, 5, 1), "01.05.2024", 45413.0},
        {ftTime, QDateTime(QDate(1899, 12, 30), QTime(18, 0)), "18:00:00", 0.75},
        {ftTime, QTime(12, 0), "12:00:00", 0.5},
    };
    for (const Case &c : cases) {
        TField field(QStringLiteral("D"), c.type, 0);
        field.SetValue(c.value);
        EXPECT_EQ(field.AsString(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(field.AsDateTime(), c.number) << c.text;
    }
}
