/*
 * Tests how a source value becomes a dictionary key: through an exact name, a stored substitution
 * or the operator's answer, which may itself store a substitution or add a row. The distance tests
 * need no database; the others run on SQLite and PostgreSQL with small cover and settlement
 * dictionaries created for each test. Scripted answers stand in for the dialog and every question
 * is recorded, so the number of questions shows which way a lookup went.
 */
#include "import/tests/SubstitutionTables.h"
#include "import/tests/ScriptedPrompts.h"
#include "import/dictionaries/DictionaryResolution.h"
#include "import/dictionaries/SelectSinonim.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ValueDistance, CountsTheCharactersThatDifferWithoutRegardToCase)
{
    // The longer word has the letters of the shorter one plus "обетон", which makes 6.
    EXPECT_EQ(ValueDistance(QStringLiteral("АСФАЛЬТ"), QStringLiteral("Асфальтобетон")), 6);
    // Only "ь" is shared, which leaves 6 letters of the first word and 5 of the second.
    EXPECT_EQ(ValueDistance(QStringLiteral("АСФАЛЬТ"), QStringLiteral("Щебень")), 11);
    // The same letters in another order: positions do not count.
    EXPECT_EQ(ValueDistance(QStringLiteral("ток"), QStringLiteral("кот")), 0);
    EXPECT_EQ(ValueDistance(QString(), QStringLiteral("аб")), 2);
}

TEST(ValueDistance, PreselectsTheFirstClosestNameWhenCloseEnough)
{
    const QStringList names{QStringLiteral("Щебень"), QStringLiteral("Асфальтобетон"), QStringLiteral("асфальтобетон")};
    // The distances are 11, 6 and 6. Six is below both the value's length of 7 and the limit of 9,
    // and of the two equal names the first one wins.
    EXPECT_EQ(PreselectedChoice(QStringLiteral("АСФАЛЬТ"), names), 1);
    // Distance 3 is not below the length 3 of the value.
    EXPECT_EQ(PreselectedChoice(QStringLiteral("abc"), {QStringLiteral("abcxyz")}), -1);
    // Distance 2 is below the length 3.
    EXPECT_EQ(PreselectedChoice(QStringLiteral("abc"), {QStringLiteral("abcxy")}), 0);
    // Nine or more is never close enough, however long the value.
    EXPECT_EQ(PreselectedChoice(QStringLiteral("abcdefghijklmn"), {QStringLiteral("abcdefghijklmn123456789")}), -1);
    EXPECT_EQ(PreselectedChoice(QStringLiteral("abc"), {}), -1);
}

namespace {

const QString coverTable = QStringLiteral("Справочник_типов_покрытия");
const QString coverKey = QStringLiteral("Код_типа_покрытия");
const QString settlementTable = QStringLiteral("Населенный_пункт");

// Gives each test its own target. The connection is declared after the database and is therefore
// destroyed before it.
class DictionaryResolutionTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        database = TargetDatabase::Create(GetParam());
        // The skip leaves SetUp and also keeps the test body from running, so the tests can rely
        // on a database being there.
        if (!database)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        connection.SetConnectionString(database->connectionString);
        const QString key = database->generatedKeyType;
        CreateSubstitutionTables(connection, key);
        Execute(QStringLiteral("CREATE TABLE \"Справочник_типов_покрытия\" (\"Код_типа_покрытия\" %1, \"Описание\" VARCHAR(255))").arg(key));
        Execute(QStringLiteral("CREATE TABLE \"Населенный_пункт\" (\"Код_населенного_пункта\" %1, \"Наименование\" VARCHAR(255), \"Код_Района\" INTEGER, \"Код_типа_НП\" INTEGER)").arg(key));
        // "асфальт" differs from the "АСФАЛЬТ" used below only in case: it is the closest name,
        // yet must not pass for an exact one.
        for (const char *name : {"Асфальтобетон", "Щебень", "асфальт"})
            Execute(QStringLiteral("INSERT INTO \"Справочник_типов_покрытия\" (\"Описание\") VALUES ('%1')").arg(QString::fromUtf8(name)));
        // "Ивановка" stands in districts 1 and 2, so the name alone does not settle which row is
        // meant.
        Execute(QStringLiteral("INSERT INTO \"Населенный_пункт\" (\"Наименование\", \"Код_Района\") VALUES ('Ивановка', 1), ('Петровка', 2), ('Ивановка', 2)"));
    }

    void Execute(const QString &sql) { ExecuteTarget(connection, sql); }

    // Joins the fields of each row with "|", so that a whole result can be compared as one list of
    // strings.
    QStringList Rows(const QString &sql)
    {
        TADOQuery query;
        query.SetConnection(&connection);
        query.SetSQL(sql);
        query.Open();
        QStringList rows;
        for (; !query.Eof(); query.Next()) {
            QStringList fields;
            for (int i = 0; i < query.FieldCount(); ++i)
                fields << query.Field(i).AsString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Gives -1 both for a missing name and for one that stands in several rows, so a value added
    // twice fails the comparison as well.
    int KeyOf(const QString &name)
    {
        const QStringList keys = Rows(QStringLiteral("SELECT \"Код_типа_покрытия\" FROM \"Справочник_типов_покрытия\" WHERE \"Описание\" = '%1'").arg(name));
        return keys.size() == 1 ? keys.first().toInt() : -1;
    }

    int Cover(const QString &value) { return GetDictionaryKey(connection, value, coverTable, coverKey, QStringLiteral("Описание")); }

    // The inner join drops a substitution whose dictionary is not registered, so a row shown here
    // proves both records. Ordering by key lists them as they were stored.
    QStringList Sinonims() { return Rows(QStringLiteral("SELECT S.\"Наименование\", D.\"Имя_справочника\", S.\"Синоним\" FROM \"Синонимы\" S JOIN \"Справочник_справочников\" D ON S.\"Код_справочника\" = D.\"Код_справочника\" ORDER BY S.\"Код_синонима\"")); }

    static TSinonimAnswer Replace(const QString &chosen, bool remember = true) { return {TSinonimOutcome::Replace, remember, chosen}; }

    std::unique_ptr<TargetDatabase> database;
    TADOConnection connection;
    // The lookup is not handed this object; it only has to exist for its answers to be used
    // instead of the dialog.
    ScriptedPrompts prompts;
};

} // namespace

TEST_P(DictionaryResolutionTest, AnExactNameNeverAsksNorTouchesTheSubstitutions)
{
    EXPECT_EQ(Cover(QStringLiteral("Щебень")), KeyOf(QStringLiteral("Щебень")));
    // Only the exact spelling counts, whatever the back-end's collation.
    EXPECT_EQ(Cover(QStringLiteral("асфальт")), KeyOf(QStringLiteral("асфальт")));
    EXPECT_TRUE(prompts.questions.isEmpty());
    // An exact match does not even enter the dictionary in the registry.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM \"Справочник_справочников\"")).isEmpty());
}

TEST_P(DictionaryResolutionTest, AChosenNameIsStoredAndResolvesTheValueNextTime)
{
    // The answer differs from the preselected "асфальт", so the key below can only come from the
    // choice and not from the preselection.
    prompts.sinonimAnswers = {Replace(QStringLiteral("Асфальтобетон"))};
    EXPECT_EQ(Cover(QStringLiteral("АСФАЛЬТ")), KeyOf(QStringLiteral("Асфальтобетон")));
    ASSERT_EQ(prompts.questions.size(), 1);
    const TSinonimQuestion &question = prompts.questions.first();
    EXPECT_EQ(question.Value, QStringLiteral("АСФАЛЬТ"));
    EXPECT_EQ(question.DictionaryName, coverTable);
    EXPECT_EQ(question.Choices.size(), 3);
    // "асфальт" is closer than "Асфальтобетон" (distance 0) whatever the row order.
    ASSERT_GE(question.PreselectedIndex, 0);
    EXPECT_EQ(question.Choices[question.PreselectedIndex], QStringLiteral("асфальт"));
    EXPECT_EQ(Sinonims(), QStringList{QStringLiteral("Асфальтобетон|Справочник_типов_покрытия|АСФАЛЬТ")});

    // The only scripted answer is used up, so the stored row must serve this lookup: the question
    // count and the substitution count both stay at 1.
    EXPECT_EQ(Cover(QStringLiteral("АСФАЛЬТ")), KeyOf(QStringLiteral("Асфальтобетон")));
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(Sinonims().size(), 1);
}

TEST_P(DictionaryResolutionTest, AChoiceNotRememberedIsUsedOnceAndAskedAgain)
{
    // Two answers are needed: with remember off nothing is stored, and the second lookup has to
    // ask again.
    prompts.sinonimAnswers = {Replace(QStringLiteral("Щебень"), false), Replace(QStringLiteral("Щебень"), false)};
    EXPECT_EQ(Cover(QStringLiteral("щебенка")), KeyOf(QStringLiteral("Щебень")));
    EXPECT_EQ(Cover(QStringLiteral("щебенка")), KeyOf(QStringLiteral("Щебень")));
    EXPECT_EQ(prompts.questions.size(), 2);
    EXPECT_TRUE(Sinonims().isEmpty());
}

TEST_P(DictionaryResolutionTest, ATypedValueMissingFromTheDictionaryIsTheOneAdded)
{
    // "Гравий" is not in the dictionary, so it is inserted, and the substitution leads from "ГПС"
    // to it. "ГПС" itself gets no row, which the -1 below shows.
    prompts.sinonimAnswers = {Replace(QStringLiteral("Гравий"))};
    const int key = Cover(QStringLiteral("ГПС"));
    EXPECT_EQ(key, KeyOf(QStringLiteral("Гравий")));
    EXPECT_EQ(KeyOf(QStringLiteral("ГПС")), -1);
    EXPECT_EQ(Sinonims(), QStringList{QStringLiteral("Гравий|Справочник_типов_покрытия|ГПС")});
    EXPECT_EQ(Cover(QStringLiteral("ГПС")), key);
    EXPECT_EQ(prompts.questions.size(), 1);
}

TEST_P(DictionaryResolutionTest, CancelStoresNothingAndAddsTheValueWithTheKeyTheInsertGives)
{
    // The cancelled answer carries an empty name. With an empty name in the dictionary, a key
    // looked up by that text instead of by the added value would be this row's, and EXPECT_NE
    // would catch it.
    Execute(QStringLiteral("INSERT INTO \"Справочник_типов_покрытия\" (\"Описание\") VALUES ('')"));
    // Remember is true here, yet a cancel must not store a substitution.
    prompts.sinonimAnswers = {{TSinonimOutcome::Cancel, true, QString()}};
    const int key = Cover(QStringLiteral("Брусчатка"));
    EXPECT_EQ(key, KeyOf(QStringLiteral("Брусчатка")));
    EXPECT_NE(key, KeyOf(QString()));
    EXPECT_TRUE(Sinonims().isEmpty());
}

TEST_P(DictionaryResolutionTest, AnEmptyValueIsUnknownAndAlwaysAddSkipsTheDialog)
{
    SetAlwaysAddChoice(TAlwaysAddChoice::AlwaysAdd);
    // An empty value is filed under "неизвестно". The dictionary has no such row yet, so this call
    // adds it and the next one finds it by name.
    const int unknown = Cover(QString());
    EXPECT_EQ(unknown, KeyOf(QStringLiteral("неизвестно")));
    EXPECT_EQ(Cover(QStringLiteral("неизвестно")), unknown);
    const int added = Cover(QStringLiteral("Грунт"));
    EXPECT_EQ(added, KeyOf(QStringLiteral("Грунт")));
    EXPECT_NE(added, unknown);
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_TRUE(Sinonims().isEmpty());
}

TEST_P(DictionaryResolutionTest, TheFilterNarrowsTheLookupAndKeepsTheCallersSpellingInTheSubstitution)
{
    // The filter spells the column "Код_района" without quotes, while the table has "Код_Района".
    // PostgreSQL tells these apart, so the lookup has to reconcile them for the query; the stored
    // substitution keeps the text as given.
    const auto settlement = [this](const QString &value, int district, const TInsertFieldsCallback &callback = {}) {
        return GetDictionaryKey(connection, value, settlementTable, QStringLiteral("Код_населенного_пункта"),
                                QStringLiteral("Наименование"), callback,
                                QStringLiteral(" AND (Код_района = %1)").arg(district));
    };
    // Sorted by district, so index 0 is the settlement in district 1 and index 1 the one in
    // district 2.
    const QStringList ivanovka = Rows(QStringLiteral("SELECT \"Код_населенного_пункта\" FROM \"Населенный_пункт\" WHERE \"Наименование\" = 'Ивановка' ORDER BY \"Код_Района\""));
    ASSERT_EQ(ivanovka.size(), 2);
    EXPECT_EQ(settlement(QStringLiteral("Ивановка"), 2), ivanovka[1].toInt());

    prompts.sinonimAnswers = {Replace(QStringLiteral("Петровка")), Replace(QStringLiteral("Ивановка"))};
    settlement(QStringLiteral("Петровское"), 2);
    EXPECT_EQ(prompts.questions.last().Choices, (QStringList{QStringLiteral("Петровка"), QStringLiteral("Ивановка")}));
    // The substitution just stored holds for district 2 only, so the same value is asked about
    // again here, and "Ивановка" resolves to the row of district 1.
    EXPECT_EQ(settlement(QStringLiteral("Петровское"), 1), ivanovka[0].toInt());
    EXPECT_EQ(prompts.questions.last().Choices, QStringList{QStringLiteral("Ивановка")});
    // The stored source value is the value followed by the filter text, which is what keeps the
    // two districts apart.
    EXPECT_EQ(Sinonims(), (QStringList{QStringLiteral("Петровка|Населенный_пункт|Петровское AND (Код_района = 2)"),
                                      QStringLiteral("Ивановка|Населенный_пункт|Петровское AND (Код_района = 1)")}));

    SetAlwaysAddChoice(TAlwaysAddChoice::AlwaysAdd);
    // Supplies the district for the inserted row. Without it the row would not match the filter
    // for district 3, and the second lookup would not find it.
    const TInsertFieldsCallback district = [](QStringList &columns, QVector<QVariant> &values, const QString &, const std::shared_ptr<IRoadObject> &, const QString &) {
        columns << QStringLiteral("Код_Района");
        values << 3;
    };
    const int added = settlement(QStringLiteral("Сидоровка"), 3, district);
    EXPECT_EQ(settlement(QStringLiteral("Сидоровка"), 3), added);
    // Both questions date from before the switch to AlwaysAdd; adding "Сидоровка" asked nothing.
    EXPECT_EQ(prompts.questions.size(), 2);
}

// The last argument names the runs after their back-end instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Targets, DictionaryResolutionTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const auto &info) { return info.param == TargetDatabase::Sqlite ? "Sqlite" : "PostgreSql"; });
