/*
 * Checks the settings of BDE tables, queries and stored procedures as data, without opening a data
 * set. One test saves all three kinds of definition and compares them after loading; the other
 * changes them through their property pages, the way an editor would. Derived state is covered as
 * well: a query's parameters come from its text, and a procedure name loses its group number.
 */
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Definitions of a BDE database that is never connected: settings, pages and keys need no
// engine.
class LinkedBDEDefinitionsTest : public ::testing::Test
{
protected:
    // The full set of back ends is registered once per process. The driver name is set but no file
    // or alias is given, since these tests do not connect.
    void SetUp() override
    {
        EnsureTestLayer();
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        database = new TLinkedBDEDatabase(document);
        database->SetDriverName(QStringLiteral("SQLITE"));
    }

    // Asks the folder for the class descriptor of Definition, which is what makes the static_cast
    // valid. Items are appended, so the order of calls fixes the indexes used after loading.
    template <typename Definition> Definition *Add()
    {
        return static_cast<Definition *>(database->Items().AddItem(Definition::Class()));
    }

    // Matches on the first id alone, so for rows that share a kind it returns the first one found.
    // It gives null when the page has no such row, and the tests rely on that to check presence.
    static TProperty *Row(const TProperties &page, int index)
    {
        return page.FindProperty([index](TProperty *p, void *) { return p->Ids[0] == DataPropertyId(index); },
                                 nullptr, true);
    }

    // Holds the saved document and is removed, with its contents, when the fixture is destroyed.
    QTemporaryDir dir;
    TDatabaseInterface document;
    TLinkedBDEDatabase *database = nullptr;
};

TEST_F(LinkedBDEDefinitionsTest, SettingsSurviveSaveAndReload)
{
    auto *table = Add<TLinkedBDETable>();
    table->TableName = QStringLiteral("OWNER.ORDERS");
    // The four flags are all switched on, so one that was dropped while saving or loading would
    // show as false below.
    table->Exclusive = true;
    table->ReadOnly = true;
    table->AutoRefresh = true;
    table->CachedUpdates = true;
    auto *query = Add<TLinkedBDEQuery>();
    query->SetSQL(QStringLiteral("select * from T where A = :A"));
    query->RequestLive = true;
    auto *procedure = Add<TLinkedBDEStoredProc>();
    // The part from the semicolon on is a group number and is dropped at once, before anything is
    // saved: ROADS_FROM;1 becomes ROADS_FROM.
    procedure->SetProcedureName(QStringLiteral("ROADS_FROM;1"));
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("ROADS_FROM"));

    const QString path = dir.filePath(QStringLiteral("d.gdi"));
    document.SaveAs(path);
    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    TLinkedDatabaseFolder &items = reloaded->GetDatabase(0)->Items();
    // Three definitions were added as table, query and procedure, and the folder has to give them
    // back in that order at 0, 1 and 2.
    ASSERT_EQ(items.GetCount(), 3);
    auto *tableBack = dynamic_cast<TLinkedBDETable *>(items.GetItem(0));
    ASSERT_NE(tableBack, nullptr);
    EXPECT_EQ(tableBack->TableName, QStringLiteral("OWNER.ORDERS"));
    EXPECT_TRUE(tableBack->Exclusive && tableBack->ReadOnly && tableBack->AutoRefresh && tableBack->CachedUpdates);
    auto *queryBack = dynamic_cast<TLinkedBDEQuery *>(items.GetItem(1));
    ASSERT_NE(queryBack, nullptr);
    EXPECT_TRUE(queryBack->RequestLive);
    // The text holds one marker, :A, so the loaded query has exactly one parameter: it is neither
    // lost nor added a second time.
    EXPECT_EQ(queryBack->Params().Count(), 1);
    auto *procedureBack = dynamic_cast<TLinkedBDEStoredProc *>(items.GetItem(2));
    ASSERT_NE(procedureBack, nullptr);
    EXPECT_EQ(procedureBack->ProcedureName(), QStringLiteral("ROADS_FROM"));
    // Loading the definitions and reading their settings must not open a connection.
    EXPECT_FALSE(reloaded->GetDatabase(0)->GetConnected());
}

TEST_F(LinkedBDEDefinitionsTest, PageRowsChangeTheSettingsAndTheQueryTextDerivesItsParameters)
{
    auto *query = Add<TLinkedBDEQuery>();
    TProperties page;
    query->FillProperties(page);
    // The dynamic_cast checks two things at once: the row exists, and it is a multi-line text row.
    auto *text = dynamic_cast<TPropertyMemo *>(Row(page, dpiBdeQuerySQL));
    ASSERT_NE(text, nullptr);
    text->SetValue(QStringLiteral("select * from T where A = :A and B = :B"));
    // Changing the row alone leaves the query as it was. PropertyChanged applies the row's value,
    // and as this is the SQL row, the parameters are derived again: A and B, so two.
    query->PropertyChanged(*text);
    EXPECT_EQ(query->Params().Count(), 2);
    auto *live = dynamic_cast<TPropertyBoolean *>(Row(page, dpiBdeRequestLive));
    ASSERT_NE(live, nullptr);
    live->SetChecked(true);
    query->PropertyChanged(*live);
    EXPECT_TRUE(query->RequestLive);
    auto *cached = dynamic_cast<TPropertyBoolean *>(Row(page, dpiBdeCachedUpdates));
    ASSERT_NE(cached, nullptr);
    cached->SetChecked(true);
    query->PropertyChanged(*cached);
    EXPECT_TRUE(query->CachedUpdates);

    // A fresh page is filled because the first was built while the query had no text, and so no
    // parameters to show.
    TProperties refilled;
    query->FillProperties(refilled);
    EXPECT_NE(Row(refilled, dpiParamGroup), nullptr) << "the derived parameters show their rows";

    auto *procedure = Add<TLinkedBDEStoredProc>();
    TProperties procedurePage;
    procedure->FillProperties(procedurePage);
    auto *name = dynamic_cast<TPropertyText *>(Row(procedurePage, dpiBdeProcName));
    ASSERT_NE(name, nullptr);
    name->SetValue(QStringLiteral("P;2"));
    // The name from the page goes through the same rule as SetProcedureName: P;2 is kept as P.
    procedure->PropertyChanged(*name);
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("P"));
}

} // namespace
