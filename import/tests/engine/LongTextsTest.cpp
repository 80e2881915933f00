/*
 * Pushes very long texts through an import into both kinds of target database and checks that they
 * come back whole. One test runs a full import with a long road caption and reads the title's
 * name; the other calls the dictionary lookup directly and reads the rows it left in the target.
 */
#include "import/tests/ImportRunFixture.h"
#include "platform/testing/QtPrinters.h"

namespace {

class LongTextsTest : public ImportRunFixture
{
protected:
    static void SetUpTestSuite() { CreateSource(QStringLiteral("source_roads.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }
};

} // namespace

// A road name as long as the source allows becomes a title with its kilometre range added.
TEST_P(LongTextsTest, ARoadNameOf255CharactersMakesItsTitle)
{
    // The Cyrillic letter takes two bytes in UTF-8, so the 255 characters are 510 bytes and a
    // limit counted in bytes would show here.
    const QString name = QString(255, QChar(u'Д')) + QStringLiteral(" (0,000 км - 20,000 км)");
    options.ObjectTypes = {{2, true}};
    options.Roads = {{1, name}};
    Run();

    EXPECT_EQ(log.ErrorCount(), 0) << MaskedLog().toStdString();
    system->RefreshTitles();
    // Stops the test if the count is wrong, because the next line needs the title at index 0.
    ASSERT_EQ(system->GetTitleCount(), 1);
    EXPECT_EQ(system->GetTitle(0)->GetName(), name);
}

// Dictionary values of any length are added once, found again and kept whole.
TEST_P(LongTextsTest, DictionaryValuesOfTenThousandCharactersAreAddedAndFoundAgain)
{
    const struct
    {
        QString table, keyField, nameField;
    } dictionaries[] = {
        {QStringLiteral("Справочник_статусов_автодорог"), QStringLiteral("Код_типа_статуса"), QStringLiteral("Описание")},
        {QStringLiteral("Населенный_пункт"), QStringLiteral("Код_населенного_пункта"), QStringLiteral("Наименование")},
        {QStringLiteral("Организация"), QStringLiteral("Код_организации"), QStringLiteral("Наименование")},
        {QStringLiteral("Справочник_типов_знаков"), QStringLiteral("Код_типа_знака"), QStringLiteral("Номер_по_ГОСТу")},
    };
    // The quotes and the semicolon at the end would break a statement that had the value pasted in
    // unescaped.
    const QString value = QString(10000, QChar(u'ж')) + QStringLiteral("'\";");
    for (const auto &dictionary : dictionaries) {
        // The first call adds the value and the second must find it. A value shortened when stored
        // or compared would not match and could give a second key.
        const int key = lookup.LookupDictionaryKey(value, dictionary.table, dictionary.keyField, dictionary.nameField);
        EXPECT_EQ(lookup.LookupDictionaryKey(value, dictionary.table, dictionary.keyField, dictionary.nameField), key);
        const QStringList rows = TargetRows(module.ADOConnectionDest, dictionary.table, {dictionary.keyField, dictionary.nameField});
        // The row is compared as key and value joined by a bar, so all 10003 characters must be
        // there.
        EXPECT_TRUE(rows.contains(QStringLiteral("%1|%2").arg(key).arg(value))) << dictionary.table.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LongTextsTest, testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));
