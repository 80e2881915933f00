/*
 * Compares the names and INSERT statements that the PostgreSQL, SQLite and SQL Server dialects
 * build with their exact expected text. A closing quote character inside a name is doubled, so it
 * cannot end the name early.
 */
#include "platform/data/dialects/SqlDialect.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SqlDialect, QuotesNamesAndBuildsInsertsThatReturnTheKey)
{
    struct Case { std::unique_ptr<SqlDialect> dialect; QString quoted; QString insert; };
    const QStringList columns{"Наименование", "Код_справочника"};
    // The number given to the SQLite dialect decides whether the key is returned: 3040001 gets a
    // RETURNING clause, 3034000 a plain INSERT. SQL Server puts its OUTPUT clause before VALUES.
    Case cases[] = {
        {MakePostgreSqlDialect(), "\"Мой \"\"зал\"\"\"",
         "INSERT INTO \"Синонимы\" (\"Наименование\", \"Код_справочника\") VALUES (?, ?) RETURNING \"Код\""},
        {MakeSqliteDialect(3040001), "\"Мой \"\"зал\"\"\"",
         "INSERT INTO \"Синонимы\" (\"Наименование\", \"Код_справочника\") VALUES (?, ?) RETURNING \"Код\""},
        {MakeSqliteDialect(3034000), "\"Мой \"\"зал\"\"\"",
         "INSERT INTO \"Синонимы\" (\"Наименование\", \"Код_справочника\") VALUES (?, ?)"},
        {MakeSqlServerDialect(), "[Мой \"зал\"]",
         "INSERT INTO [Синонимы] ([Наименование], [Код_справочника]) OUTPUT INSERTED.[Код] VALUES (?, ?)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.dialect->QuoteName("Мой \"зал\""), c.quoted);
        EXPECT_EQ(c.dialect->InsertSql("Синонимы", "Код", columns), c.insert);
    }
    EXPECT_EQ(MakeSqlServerDialect()->QuoteName("a]b"), "[a]]b]");
}
