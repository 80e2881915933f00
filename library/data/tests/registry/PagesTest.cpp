/*
 * Fills property pages from a database and from datasets, then edits rows and passes them back, to
 * check both directions of the exchange. Rows flattens a page into text for checking its layout,
 * while Row finds a single row by its registered id for editing. An edit takes two steps: the
 * value is set on the row, then PropertyChanged carries it into the object and marks the document
 * modified.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/DataLayerStartup.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

#include <gtest/gtest.h>

namespace {

// The rows of a page as "group/caption=value" lines, read-only rows marked.
QStringList Rows(const TProperties &page)
{
    QStringList rows;
    // Goes down exactly two levels: a group contributes its name to its rows but gets no line
    // itself, so the sizes checked below do not count groups.
    for (int g = 0; g < page.GetCount(); ++g) {
        TProperty *group = page.GetItem(g);
        for (int i = 0; i < group->Children()->GetCount(); ++i) {
            TProperty *row = group->Children()->GetItem(i);
            rows.append(group->Name() + QLatin1Char('/') + row->Name() + QLatin1Char('=') + row->GetText() +
                        (row->IsReadOnly() ? QStringLiteral(" (ro)") : QString()));
        }
    }
    return rows;
}

// Searches by id instead of caption, so it does not depend on the displayed text. The ids come
// from registration, which SetUp ensures first.
TProperty *Row(const TProperties &page, int index)
{
    return page.FindProperty(
        [index](TProperty *row, void *) { return row->Ids[0] == DataPropertyId(index); }, nullptr, true);
}

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }
    TDatabaseInterface document;
};

TEST_F(PagesTest, DatabasePageFillsItsRowsAndAppliesEdits)
{
    auto *database = new TTestDatabase(document);
    TProperties page;
    database->FillProperties(page);
    const QStringList rows = Rows(page);
    // An assertion that stops the test, because the lines below index up to rows[5].
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Общие/Название")));
    EXPECT_EQ(rows[5], QStringLiteral("Общие/Статус=Отключена (ro)"));
    EXPECT_EQ(Row(page, dpiName)->Ids[0], DataPropertyId(dpiName));

    // Building the database may already have marked the document, so the flag is cleared to tie
    // the later check to the edit alone.
    document.SetModified(false);
    static_cast<TPropertyBoolean *>(Row(page, dpiKeepConnection))->SetChecked(true);
    database->PropertyChanged(*Row(page, dpiKeepConnection));
    EXPECT_TRUE(database->KeepConnection());
    EXPECT_TRUE(document.GetModified());
    static_cast<TPropertyText *>(Row(page, dpiName))->SetValue(QStringLiteral("Новое"));
    database->PropertyChanged(*Row(page, dpiName));
    EXPECT_EQ(database->Name(), QStringLiteral("Новое"));
}

TEST_F(PagesTest, DatasetPageShowsFilterRowsByClassAndMarksChanges)
{
    auto *database = new TTestDatabase(document);
    TLinkedDatabaseItem *query = database->Items().AddItem(TTestQuery::Class());
    TLinkedDataset plain(*database, &database->Items());
    TProperties page;
    query->FillProperties(page);
    // The definition's class decides the rows: the query shows 10, the plain dataset 6, so four
    // belong to the query alone.
    EXPECT_EQ(Rows(page).size(), 1 + 9);
    EXPECT_EQ(Row(page, dpiGeneralGroup)->Name(), QStringLiteral("Общие"));
    TProperties plainPage;
    plain.FillProperties(plainPage);
    EXPECT_EQ(Rows(plainPage).size(), 1 + 5);

    document.SetModified(false);
    auto *filter = static_cast<TPropertyText *>(Row(page, dpiFilter));
    filter->SetValue(QStringLiteral("id > 2"));
    query->PropertyChanged(*filter);
    EXPECT_EQ(static_cast<TLinkedDataset *>(query)->Filter, QStringLiteral("id > 2"));
    EXPECT_TRUE(document.GetModified());
    document.SetModified(false);
    // The row still holds the value already applied, so the second call changes nothing and must
    // leave the flag clear.
    query->PropertyChanged(*filter);
    EXPECT_FALSE(document.GetModified());
}

} // namespace
