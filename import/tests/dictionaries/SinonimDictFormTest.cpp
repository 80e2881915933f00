/*
 * Tests the form that lists and edits the stored substitutions, on SQLite and PostgreSQL, with
 * three substitutions spread over two dictionaries. The tests act through the combo box, the table
 * model and the navigator's buttons. Names reads the table with a query of its own, so it shows
 * what was written and not what the form still holds as a pending edit.
 */
#include "import/tests/SubstitutionTables.h"
#include "import/dictionaries/SinonimDictForm.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TemporaryRegistry.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SinonimDictFormTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        database = TargetDatabase::Create(GetParam());
        if (!database)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        connection.SetConnectionString(database->connectionString);
        const QString key = database->generatedKeyType;
        CreateSubstitutionTables(connection, key);
        // The keys are set by hand because the substitutions below refer to them. "Район" has the
        // larger key, so its place before the other dictionary in the combo box cannot come from
        // key order.
        Execute(QStringLiteral("INSERT INTO \"Справочник_справочников\" (\"Код_справочника\", \"Имя_справочника\") VALUES (7, 'Район'), (3, 'Справочник_типов_покрытия')"));
        Execute(QStringLiteral("INSERT INTO \"Синонимы\" (\"Наименование\", \"Код_справочника\", \"Синоним\") VALUES "
                               "('Асфальтобетон', 3, 'АСФАЛЬТ'), ('Щебень', 3, 'ЩПС'), ('Центральный', 7, 'Центр')"));
    }

    void Execute(const QString &sql) { ExecuteTarget(connection, sql); }

    // Sorted by key and so in the order of insertion: index 2 is "Центральный".
    QStringList Names()
    {
        TADOQuery query;
        query.SetConnection(&connection);
        query.SetSQL(QStringLiteral("SELECT \"Наименование\" FROM \"Синонимы\" ORDER BY \"Код_синонима\""));
        query.Open();
        QStringList names;
        for (; !query.Eof(); query.Next())
            names << query.Field(0).AsString();
        return names;
    }

    // Finds the column by name and sorts the values, so the tests depend neither on the model's
    // column order nor on its row order.
    QStringList Shown(TSinonimDictForm &form, const QString &column)
    {
        QStringList shown;
        const int index = form.ADOTable1->record().indexOf(column);
        for (int row = 0; row < form.ADOTable1->rowCount(); ++row)
            shown << form.ADOTable1->data(form.ADOTable1->index(row, index)).toString();
        shown.sort();
        return shown;
    }

    TemporaryRegistry registry;
    // Declared before the connection, so it outlives it on destruction.
    std::unique_ptr<TargetDatabase> database;
    TADOConnection connection;
};

} // namespace

TEST_P(SinonimDictFormTest, FiltersByDictionaryAndShowsTheDictionaryName)
{
    TSinonimDictForm form(connection);
    form.Open();
    // Two dictionaries and the entry "нет", which means no filter.
    ASSERT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("нет"));
    EXPECT_EQ(form.ComboBox1->itemText(1), QStringLiteral("Район"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.ADOTable1->rowCount(), 3);
    // The key column has to be in the model but is hidden from the user.
    EXPECT_TRUE(form.DBGrid1->isColumnHidden(form.ADOTable1->record().indexOf(QStringLiteral("Код_синонима"))));
    // The table stores the numbers 7, 3 and 3 in this column; the model shows the dictionary's
    // name in their place.
    EXPECT_EQ(Shown(form, QStringLiteral("Код_справочника")),
              (QStringList{QStringLiteral("Район"), QStringLiteral("Справочник_типов_покрытия"), QStringLiteral("Справочник_типов_покрытия")}));

    // Index 2 is "Справочник_типов_покрытия", which has two of the three substitutions.
    form.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(Shown(form, QStringLiteral("Синоним")), (QStringList{QStringLiteral("АСФАЛЬТ"), QStringLiteral("ЩПС")}));
    form.ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(form.ADOTable1->rowCount(), 3);
    // The navigator offers no button for adding rows.
    EXPECT_EQ(form.DBNavigator1->findChild<QToolButton *>(QStringLiteral("Insert")), nullptr);
}

TEST_P(SinonimDictFormTest, PostedEditsAndDeletionsReachTheTable)
{
    TSinonimDictForm form(connection);
    form.Open();
    // Index 1 is "Район", whose single substitution becomes row 0.
    form.ComboBox1->setCurrentIndex(1);
    ASSERT_EQ(form.ADOTable1->rowCount(), 1);
    const int name = form.ADOTable1->record().indexOf(QStringLiteral("Наименование"));
    // The edit stays pending in the model. CancelEdits drops it, so the table must still hold the
    // old name.
    ASSERT_TRUE(form.ADOTable1->setData(form.ADOTable1->index(0, name), QStringLiteral("Центральный район")));
    form.CancelEdits();
    EXPECT_EQ(Names()[2], QStringLiteral("Центральный"));
    ASSERT_TRUE(form.ADOTable1->setData(form.ADOTable1->index(0, name), QStringLiteral("Центральный район")));
    // The same edit again, this time posted. The full list is compared to show that the two rows
    // outside the filter were left alone.
    form.DBNavigator1->findChild<QToolButton *>(QStringLiteral("Post"))->click();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Асфальтобетон"), QStringLiteral("Щебень"), QStringLiteral("Центральный район")}));

    // The filter is lifted first so that all three rows are loaded; the expected count of 2 relies
    // on that.
    form.ComboBox1->setCurrentIndex(0);
    // Delete acts on the current row, so one has to be made current.
    form.MoveTo(0);
    form.DBNavigator1->findChild<QToolButton *>(QStringLiteral("Delete"))->click();
    EXPECT_EQ(Names().size(), 2);
    EXPECT_EQ(form.ADOTable1->rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Targets, SinonimDictFormTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const auto &info) { return info.param == TargetDatabase::Sqlite ? "Sqlite" : "PostgreSql"; });
