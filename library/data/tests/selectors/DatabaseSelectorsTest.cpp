/*
 * Drives four linked combo boxes that narrow a choice from interface to database, dataset and
 * field, where a selection in one refills those below it. The fixture builds two documents over an
 * SQLite file, offers them through a holder and joins the selectors into a chain; a test then acts
 * at some level and compares the item texts. The later tests give the field selector a dataset
 * directly, to check which columns it lists and that reading them opens no dataset.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/selectors/DataFieldSelector.h"
#include "library/data/selectors/DatabaseSelectors.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/fields/Field.h"
#include "platform/data/clientdataset/ClientDataSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// A holder that offers documents the test owns.
class ListingHolder : public TDatabaseInterfaceHolder
{
public:
    // Appends to the caller's list without clearing it. The holder only passes on pointers, and
    // the documents remain members of the fixture.
    void ListInterfaces(QList<TDatabaseInterface *> &list) override { list.append(documents); }
    QList<TDatabaseInterface *> documents;
};

QStringList Items(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

// Adds a table with large-object columns to the SQLite file of connectionString.
void AddNotesTable(const QString &connectionString)
{
    // Cuts out the path between Location=" and the next quote: from a string such as
    // Location="/tmp/a.db";X=1 the first step leaves /tmp/a.db";X=1 and the second /tmp/a.db.
    const QString path = connectionString.section(QStringLiteral("Location=\""), 1).section(QLatin1Char('"'), 0, 0);
    {
        // The inner block matters: Qt requires the database object and its query to be gone before
        // removeDatabase is called for the connection. The connection has its own name to stay
        // apart from the default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("selectors-notes"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "create table notes (id integer primary key, title varchar(40), body text, photo blob, weight real)")));
        ASSERT_TRUE(query.exec(QStringLiteral("insert into notes values (1, 'a', 'long text', x'00ff', 1.5)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("selectors-notes"));
}

class DatabaseSelectorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        first.SetName(QStringLiteral("Дороги"));
        second.SetName(QStringLiteral("Мосты"));
        holder.documents = {&first, &second};
        roads = new TTestDatabase(first);
        roads->SetName(QStringLiteral("Основная"));
        roads->SetConnectionString(file.ConnectionString());
        spare = new TTestDatabase(first);
        spare->SetName(QStringLiteral("Архив"));
        // Given out of order and in mixed case, so the sorted list expected later cannot come from
        // the order of insertion.
        for (const char *name : {"Участки", "Мосты", "адреса"}) {
            auto *query = static_cast<TLinkedDataset *>(roads->Items().AddItem(TTestQuery::Class()));
            query->SetName(QString::fromUtf8(name));
            query->SetSQL(QStringLiteral("select * from roads"));
        }
        // Links the chain from the top down. The boxes stay without a selection here, because each
        // test decides where filling starts.
        interfaces.SetDatabaseSelector(&databases);
        databases.SetDatasetSelector(&datasets);
        datasets.SetDataFieldSelector(&fields);
    }

    TLinkedDataset *Definition(const QString &name) const { return roads->FindDatasetByName(name); }

    SqliteFile file;
    TDatabaseInterface first;
    TDatabaseInterface second;
    ListingHolder holder;
    TTestDatabase *roads = nullptr;
    TTestDatabase *spare = nullptr;
    // Declared after the documents and the holder. Members are destroyed in reverse order, so the
    // selectors go first, while the objects they point to still exist.
    TInterfaceSelector interfaces;
    TDatabaseSelector databases;
    TDataSetSelector datasets;
    TDataFieldSelector fields;
};

TEST_F(DatabaseSelectorsTest, ChainRefillsFromTheTopWithNoneItemAndSuffixes)
{
    interfaces.SetNoneText(QStringLiteral("(нет)"));
    databases.SetNoneText(QStringLiteral("(нет)"));
    interfaces.SetInterfaces(&holder);
    // The current interface and database only decide which item gets the suffix. They are separate
    // from the selection, as the checks show: Мосты is marked current while Дороги is selected.
    interfaces.SetCurrentInterface(&second);
    databases.SetCurrentDatabase(spare);
    EXPECT_EQ(Items(interfaces), (QStringList{"(нет)", "Дороги", "Мосты (текущий интерфейс)"}));

    interfaces.SelectById(first.Id());
    EXPECT_EQ(interfaces.GetSelected(), &first);
    EXPECT_EQ(Items(databases), (QStringList{"(нет)", "Основная", "Архив (текущая база данных)"}));
    databases.SelectById(roads->Id());
    // Definitions are sorted by name, case-insensitively.
    EXPECT_EQ(Items(datasets), (QStringList{"адреса", "Мосты", "Участки"}));
    datasets.SelectById(Definition(QStringLiteral("Мосты"))->Id());
    // The columns come from the dataset's query on the roads table, so this last step needs the
    // working connection set up in the fixture.
    EXPECT_EQ(Items(fields), (QStringList{"id", "name"}));

    // A refill keeps the selection; an unknown id selects the none item and empties the rest.
    interfaces.SetCurrentInterface(&first);
    EXPECT_EQ(interfaces.GetSelected(), &first);
    EXPECT_EQ(interfaces.currentText(), QStringLiteral("Дороги (текущий интерфейс)"));
    EXPECT_EQ(databases.GetSelectedId(), roads->Id());
    // No database has the id 999, so the box falls back to index 0, the none item, and both boxes
    // below it lose their items.
    databases.SelectById(999);
    EXPECT_EQ(databases.currentIndex(), 0);
    EXPECT_EQ(databases.GetSelected(), nullptr);
    EXPECT_EQ(datasets.count(), 0);
    EXPECT_EQ(fields.count(), 0);
    interfaces.SelectInterface(nullptr);
    EXPECT_EQ(interfaces.GetSelectedId(), TGUID{});
}

TEST_F(DatabaseSelectorsTest, WithoutNoneTextAnUnknownIdSelectsNothing)
{
    interfaces.SetInterfaces(&holder);
    // With no none item to fall back on, an unmatched id leaves the index at -1, Qt's value for no
    // selection.
    interfaces.SelectById(TGUID{});
    EXPECT_EQ(interfaces.currentIndex(), -1);
    EXPECT_EQ(databases.count(), 0);
}

TEST_F(DatabaseSelectorsTest, FieldComboKeepsTypedTextAndHonoursTheFilter)
{
    AddNotesTable(file.ConnectionString());
    auto *notes = static_cast<TLinkedDataset *>(roads->Items().AddItem(TTestQuery::Class()));
    notes->SetSQL(QStringLiteral("select * from notes"));
    // The combo reads the columns only: its temporary dataset is never opened, so no row is read.
    int opened = 0;
    // The capture copies the old factory before the assignment replaces it, so the new one can
    // call it and add a counter to the result. The counter is captured by reference and must
    // outlive each dataset made this way.
    notes->DatasetClass = [inner = notes->DatasetClass, &opened](TLinkedDataset &definition, QObject *owner) {
        TDataSet *set = inner(definition, owner);
        set->BeforeOpen = [&opened](TDataSet &) { ++opened; };
        return set;
    };
    fields.SetFieldName(QStringLiteral("typed"));
    // The handler decides column by column through accept and turns down weight alone.
    fields.OnFieldFilterEvent = [](QObject *, TField &field, bool &accept) {
        accept = field.FieldName() != QStringLiteral("weight");
    };
    fields.SetDataset(notes);
    // Of the five columns, photo is missing because it is a blob and weight because of the
    // handler. The text column body is listed.
    EXPECT_EQ(Items(fields), (QStringList{"id", "title", "body"}));
    EXPECT_EQ(opened, 0);
    // The dataset created to read the columns must be gone again, so the definition counts none.
    EXPECT_EQ(notes->GetDatasetCount(), 0);
    EXPECT_EQ(fields.GetFieldName(), QStringLiteral("typed"));
    fields.SetFieldName(QStringLiteral("title"));
    // The name matches the second item, so setting it also moves the selection; the earlier text
    // matched no item and was simply kept.
    EXPECT_EQ(fields.currentIndex(), 1);
    EXPECT_EQ(fields.GetFieldName(), QStringLiteral("title"));
}

TEST_F(DatabaseSelectorsTest, LargeObjectAndStructuredFieldsAreNeverListed)
{
    auto *typed = static_cast<TLinkedDataset *>(roads->Items().AddItem(TTestQuery::Class()));
    // Swaps the factory for one that returns an in-memory dataset with nothing but field
    // definitions, so field types can be tested without matching columns in the SQLite file.
    typed->DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * {
        auto *set = new TClientDataSet(owner);
        const std::pair<const char *, TFieldType> defs[] = {
            {"code", ftInteger}, {"notes", ftMemo},  {"photo", ftGraphic}, {"raw", ftBytes},
            {"title", ftWideString}, {"rich", ftFmtMemo}, {"wide", ftWideMemo}, {"when", ftDateTime}};
        // Only the ftBytes field gets a length, 8; the others pass 0. Of the eight definitions,
        // the integer, the wide string and the date remain in the list.
        for (const auto &[name, type] : defs)
            set->FieldDefs().Add(QString::fromLatin1(name), type, type == ftBytes ? 8 : 0, false);
        return set;
    };
    fields.SetDataset(typed);
    EXPECT_EQ(Items(fields), (QStringList{"code", "title", "when"}));
}

TEST_F(DatabaseSelectorsTest, DefinitionThatCannotConnectListsNothingAndKeepsTheText)
{
    spare->SetConnectionString(ClosedPortConnectionString());
    auto *broken = static_cast<TLinkedDataset *>(spare->Items().AddItem(TTestQuery::Class()));
    broken->SetSQL(QStringLiteral("select 1"));
    fields.SetFieldName(QStringLiteral("kept"));
    // The failed connection must not escape as an exception: the list stays empty and the name set
    // beforehand survives.
    fields.SetDataset(broken);
    EXPECT_EQ(fields.count(), 0);
    EXPECT_EQ(fields.GetFieldName(), QStringLiteral("kept"));
}

} // namespace
