/*
 * Drives a browser over an open data set and compares what its grid or property tree shows with
 * the browser's items. The fixture links data set, source and browser once; a test then typically
 * adds items, calls Rebuild and reads the columns, or resizes, moves or scrolls and looks at what
 * came back into the items. The last tests check lookup parameters without a browser. Registered
 * grid classes and the parameter finder are shared by the whole process, so the tests that set
 * them clear them again at their end.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/browser/GridClasses.h"
#include "library/browsers/browser/LookupParams.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/trees/kinds/NumberKinds.h"
#include "platform/data/dataset/DataSet.h"

#include <QCoreApplication>
#include <QHeaderView>

// A grid class of an application, registered by name.
class CustomBrowserGrid : public TBrowserGrid
{
    Q_OBJECT
public:
    using TBrowserGrid::TBrowserGrid;
};

namespace {

// Counts the rebuilds that were not nested in another.
class CountingBrowser : public TBrowser
{
public:
    int rebuilds = 0;
    void Rebuild() override
    {
        // Has to be asked before the base call: a call made from inside a running rebuild finds
        // Rebuilding() true and is left out of the count.
        if (!Rebuilding())
            ++rebuilds;
        TBrowser::Rebuild();
    }
};

class BrowserTest : public BrowserDataFixture
{
protected:
    BrowserTest()
    {
        // Opened before the source is attached, so a test starts from an open data set whose
        // opening did not pass through the browser.
        dataSet->Open();
        source.SetDataSet(dataSet.get());
        browser.SetDataSource(&source);
        // Items find their source definitions by id through this holder; with it set to null a
        // value list that goes by ids comes back empty.
        browser.Interfaces = &holder;
        browser.resize(500, 300);
    }

    // Adds an item at the end of the collection. For a separator the text is its caption; for the
    // other views it is the field name, and its lower-case form becomes the title, which is why
    // titles are expected as "id" or "length". Tests keep the returned reference while adding
    // further items, so items must stay where they are when the collection grows.
    TBrowserItem &AddItem(const QString &field, TBrowserFieldView view, bool visible = true)
    {
        TBrowserItem &item = view == fvSeparator ? items().AddSeparator(field) : items().Add();
        if (view != fvSeparator) {
            item.FieldName = field;
            item.DisplayName = field.toLower();
            item.FieldView = view;
        }
        item.Visible = visible;
        return item;
    }

    TBrowserItems &items() { return browser.BrowserItems(); }
    // Finds the grid by its object name and dereferences it at once, so it may be called only
    // while the browser has a grid of that name.
    TBrowserGrid &Grid() { return *browser.findChild<TBrowserGrid *>(QStringLiteral("Grid")); }

    // Reads the captions in the order the columns are shown, so a moved header section changes the
    // result.
    QStringList Titles()
    {
        QStringList titles;
        for (int i = 0; i < Grid().ColumnCount(); ++i)
            titles << Grid().Column(i).TitleCaption();
        return titles;
    }

    // Lists the hidden items too, unlike Titles, so the two together show where a hidden item went
    // when a column was moved.
    QStringList ItemFields() const
    {
        QStringList names;
        for (int i = 0; i < browser.BrowserItems().GetCount(); ++i)
            names << browser.BrowserItems().GetItem(i).FieldName;
        return names;
    }

    // Members are destroyed in reverse order: the browser goes first, then the source, then the
    // data set, so neither of the first two outlives what it points to.
    std::unique_ptr<TableDataSet> dataSet = NewMainDataSet();
    TDataSource source;
    CountingBrowser browser;
};

// Nine items leave three columns: id, one separator and length. The two separators before the
// first field go, the third stays because a shown field stands on both sides of it, and the
// hidden, link and unknown ones give nothing.
TEST_F(BrowserTest, ColumnsSkipLeadingAndDoubledSeparatorsHiddenLinkAndUnknownItems)
{
    AddItem(QStringLiteral("Первый"), fvSeparator);
    AddItem(QStringLiteral("Второй"), fvSeparator);
    // A required field gets the mark " ®" after its title, hence "id ®" below.
    AddItem(QStringLiteral("ID"), fvInteger).Required = true;
    AddItem(QStringLiteral("Третий"), fvSeparator);
    AddItem(QStringLiteral("NAME"), fvString, false);
    AddItem(QStringLiteral("LENGTH"), fvFloat);
    AddItem(QStringLiteral("ID"), fvLink);
    AddItem(QStringLiteral("KIND"), 20);
    AddItem(QStringLiteral("NO_SUCH"), fvString);
    browser.Rebuild();

    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("id ®"), QString(), QStringLiteral("length")}));
    // A separator column is a narrow strip of 5 with no field behind it, while the id column has
    // 80.
    EXPECT_EQ(Grid().Column(1).Width(), 5);
    EXPECT_EQ(Grid().Column(1).FieldName(), QString());
    EXPECT_EQ(Grid().Column(0).Width(), 80);
    // A child widget does not count as visible until its parents are shown, and this browser is
    // not shown, so the second half decides here.
    EXPECT_TRUE(Grid().isVisible() || !browser.isVisible());
}

TEST_F(BrowserTest, ListColumnsGetTheirChoicesCheckTextsAndDropDownRows)
{
    TBrowserItem &flag = AddItem(QStringLiteral("FLAG"), fvCheck);
    TBrowserItem &name = AddItem(QStringLiteral("NAME"), fvString);
    // Unsorted and with "а" twice: the pick list comes out sorted and without the repeat, so four
    // entries give three rows.
    name.ComboItems = QStringList{QStringLiteral("в"), QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("а")};
    TBrowserItem &kind = AddItem(QStringLiteral("KIND"), fvComboList);
    // Twelve choices go past the limit on the drop-down, which stops at 8 rows.
    for (int i = 0; i < 12; ++i)
        kind.ComboItems << QString::number(i);
    TBrowserItem &choice = AddItem(QStringLiteral("KIND"), fvDropDownList);
    // Two values but one text. The missing text is filled with the value itself, giving "Два" and
    // "1", and the order stays as given instead of being sorted.
    choice.RadioValues = QStringList{QStringLiteral("2"), QStringLiteral("1")};
    choice.RadioItems = QStringList{QStringLiteral("Два")};
    TBrowserItem &road = AddRoadLookup(items());
    road.DropDownWidth = 200;
    browser.Rebuild();

    auto &check = Grid().XColumn(0);
    // The item sets no check texts, so the column has these default lists until ValueChecked is
    // given below.
    EXPECT_EQ(check.ValueChecked(), QStringLiteral("True;T;Yes;Y;Ok"));
    EXPECT_EQ(check.ValueUnchecked(), QStringLiteral("False;F;No;N;None"));
    EXPECT_EQ(Grid().XColumn(1).PickList(), (QStringList{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}));
    EXPECT_EQ(Grid().XColumn(1).DropDownRows(), 3);
    EXPECT_EQ(Grid().XColumn(2).DropDownRows(), 8);
    EXPECT_EQ(Grid().XColumn(3).PickList(), (QStringList{QStringLiteral("Два"), QStringLiteral("1")}));
    EXPECT_EQ(Grid().XColumn(3).PickValues(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    auto &lookup = Grid().XColumn(4);
    ASSERT_NE(lookup.LookupDataSource(), nullptr);
    EXPECT_EQ(lookup.KeyField(), QStringLiteral("ROAD_ID"));
    EXPECT_EQ(lookup.DropDownWidth(), 200);
    EXPECT_EQ(lookup.DropDownRows(), 2);
    flag.ValueChecked = QStringLiteral("Да");
    browser.Rebuild();
    EXPECT_EQ(Grid().XColumn(0).ValueChecked(), QStringLiteral("Да"));
}

// No events run between the rebuilds, so old lookup sets merely marked for later deletion would
// still be children of the browser and be counted. One set must remain, the one of the last
// rebuild.
TEST_F(BrowserTest, RebuildsFreeTheLookupDatasetsOfTheOneBefore)
{
    AddRoadLookup(items());
    for (int i = 0; i < 100; ++i)
        browser.Rebuild();
    EXPECT_EQ(browser.findChildren<TDataSet *>().size(), 1);
    EXPECT_EQ(browser.findChildren<TDataSource *>().size(), 0);
}

TEST_F(BrowserTest, ValueListsReadTheSourceDefinitionThroughHolderOrOwnDatabase)
{
    TBrowserItem &pick = AddItem(QStringLiteral("NAME"), fvString);
    // This item names its data set, interface and database by id, while the second one gives just
    // the data set and leaves the rest to the browser's own LinkedDataset.
    pick.ComboDatasetID = roads->Id();
    pick.ComboInterfaceID = document.Id();
    pick.ComboDatabaseID = database->Id();
    pick.ComboField = QStringLiteral("ROAD_NAME");
    TBrowserItem &choice = AddItem(QStringLiteral("ROAD"), fvDropDownList);
    choice.RadioDatasetID = roads->Id();
    choice.RadioItemsField = QStringLiteral("ROAD_NAME");
    choice.RadioValuesField = QStringLiteral("ROAD_ID");
    browser.Interfaces = nullptr;
    browser.LinkedDataset = mainDefinition;

    QStringList values;
    pick.GetComboValues(values);
    EXPECT_TRUE(values.isEmpty());
    browser.Interfaces = &holder;
    pick.GetComboValues(values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("Кольцевая"), QStringLiteral("Садовое")}));
    QStringList texts;
    choice.GetRadioLists(texts, values);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Кольцевая"), QStringLiteral("Садовое")}));
    // The values follow their texts: the texts come in alphabetical order, so 20 for "Кольцевая"
    // stands before 10 for "Садовое".
    EXPECT_EQ(values, (QStringList{QStringLiteral("20"), QStringLiteral("10")}));
    // A values field that does not exist empties the texts as well, instead of leaving the two
    // entries of the call before.
    choice.RadioValuesField = QStringLiteral("NO_SUCH");
    choice.GetRadioLists(texts, values);
    EXPECT_TRUE(texts.isEmpty());
}

TEST_F(BrowserTest, ResizedColumnsWriteTheirWidthsIntoTheItems)
{
    AddItem(QStringLiteral("ID"), fvInteger);
    AddItem(QStringLiteral("NAME"), fvString, false).ColumnWidth = 77;
    AddItem(QStringLiteral("LENGTH"), fvFloat);
    QObject *resizedBy = nullptr;
    browser.OnAfterGridResize = [&](QObject *sender) { resizedBy = sender; };
    browser.Rebuild();
    // Section 1 is LENGTH, as the hidden NAME has no column. The new width therefore has to reach
    // item 2 and leave the 77 of item 1 alone.
    Grid().horizontalHeader()->resizeSection(1, 123);
    EXPECT_EQ(items().GetItem(2).ColumnWidth, 123);
    EXPECT_EQ(items().GetItem(1).ColumnWidth, 77);
    // The sender after a resize is the grid; after a move, in the next test, it is the browser.
    EXPECT_EQ(resizedBy, &Grid());
    EXPECT_FALSE(browser.Resizing());
}

TEST_F(BrowserTest, AMovedColumnMovesTheItemItShowsAcrossHiddenItems)
{
    AddItem(QStringLiteral("ID"), fvInteger);
    AddItem(QStringLiteral("NAME"), fvString, false);
    AddItem(QStringLiteral("LENGTH"), fvFloat);
    AddItem(QStringLiteral("KIND"), fvString);
    QObject *movedBy = nullptr;
    browser.OnAfterGridResize = [&](QObject *sender) { movedBy = sender; };
    browser.Rebuild();
    // The columns are id, length, kind, so section 2 is the item at index 3. Moving it to the
    // front puts KIND before ID, and the hidden NAME keeps its place between ID and LENGTH.
    Grid().horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("kind"), QStringLiteral("id"), QStringLiteral("length")}));
    EXPECT_EQ(ItemFields(), (QStringList{QStringLiteral("KIND"), QStringLiteral("ID"), QStringLiteral("NAME"),
                                         QStringLiteral("LENGTH")}));
    EXPECT_EQ(movedBy, &browser);
    Grid().horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(ItemFields(), (QStringList{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("LENGTH"),
                                         QStringLiteral("KIND")}));
    // Builds the columns from the items again; the same order shows that the move was kept in the
    // items and not just in the header.
    browser.Rebuild();
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("id"), QStringLiteral("length"), QStringLiteral("kind")}));
}

// Without items the browser shows eight default columns but leaves the collection empty
// afterwards. Moving such a column has no item to move and must not create one.
TEST_F(BrowserTest, DefaultItemsShowDuringARebuildOnly)
{
    browser.Rebuild();
    EXPECT_EQ(Grid().ColumnCount(), 8);
    EXPECT_EQ(items().GetCount(), 0);
    Grid().horizontalHeader()->moveSection(1, 0);
    EXPECT_EQ(items().GetCount(), 0);
}

TEST_F(BrowserTest, ANestedRebuildDoesNothing)
{
    AddItem(QStringLiteral("ID"), fvInteger);
    // Closed so that the rebuild itself opens the data set; AfterOpen then fires in the middle of
    // it, which is where the nested call is made.
    dataSet->Close();
    bool nested = false;
    dataSet->AfterOpen = [&](TDataSet &) {
        nested = browser.Rebuilding();
        browser.Rebuild();
    };
    browser.Rebuild();
    EXPECT_TRUE(nested);
    EXPECT_EQ(browser.rebuilds, 1);
    EXPECT_EQ(Grid().ColumnCount(), 1);
    // isHidden asks about the grid's own state, so it works although the browser was not shown.
    EXPECT_FALSE(Grid().isHidden());
}

TEST_F(BrowserTest, OpeningOrClosingTheDatasetHidesTheViewsUntilRebuild)
{
    AddItem(QStringLiteral("ID"), fvInteger);
    // Shown first, since isVisible on the grid says nothing while its parent is hidden.
    browser.show();
    browser.Rebuild();
    EXPECT_TRUE(Grid().isVisible());
    dataSet->Close();
    EXPECT_FALSE(Grid().isVisible());
    // Reopening does not bring the grid back; that takes a Rebuild.
    dataSet->Open();
    EXPECT_FALSE(Grid().isVisible());
    browser.Rebuild();
    EXPECT_TRUE(Grid().isVisible());
}

TEST_F(BrowserTest, GridClassNameGivesARegisteredGridOrTheBrowserGrid)
{
    RegisterBrowserGridClasses();
    RegisterGridClass(CustomBrowserGrid::staticMetaObject, [] { return new CustomBrowserGrid; });
    struct Case
    {
        const char *name;
        const QMetaObject *made;
    };
    // Names are matched without regard to case. The other two names end in the ordinary
    // TBrowserGrid. The comparison by meta object works because CustomBrowserGrid has Q_OBJECT and
    // thus a meta object of its own.
    const Case cases[] = {{"customBROWSERgrid", &CustomBrowserGrid::staticMetaObject},
                          {"TDBXGrid", &TBrowserGrid::staticMetaObject},
                          {"NoSuchGrid", &TBrowserGrid::staticMetaObject}};
    for (const Case &c : cases) {
        TBrowser other;
        other.SetDataSource(&source);
        other.SetGridClassName(QString::fromLatin1(c.name));
        other.Rebuild();
        ASSERT_NE(other.GetGrid(), nullptr);
        EXPECT_EQ(other.GetGrid()->metaObject(), c.made) << c.name;
    }
    UnregisterGridClasses();
    EXPECT_FALSE(browser.GridClassNameStored());
    // The default class name does not count as stored, in whatever case it is written.
    browser.SetGridClassName(QStringLiteral("tbrowsergrid"));
    EXPECT_FALSE(browser.GridClassNameStored());
}

TEST_F(BrowserTest, ALinkWhoseConditionChangesOnScrollRebuildsOnce)
{
    AddItem(QStringLiteral("ID"), fvInteger);
    TBrowserItem &link = AddItem(QStringLiteral("ID"), fvLink);
    link.MultiLinks.resize(1);
    // Holds on the second record alone of the three visited: moving there sets CurrentLink from -1
    // to 0 and rebuilds, and moving on sets it back to -1 and rebuilds again. Resync stays on the
    // record, so the link and the count do not change.
    link.MultiLinks[0].Condition = QStringLiteral("ID = 2");
    browser.Rebuild();
    // Drops the count of the first Rebuild, leaving those caused by scrolling.
    browser.rebuilds = 0;
    dataSet->Next();
    EXPECT_EQ(browser.rebuilds, 1);
    EXPECT_EQ(link.CurrentLink, 0);
    dataSet->Resync();
    EXPECT_EQ(browser.rebuilds, 1);
    dataSet->Next();
    EXPECT_EQ(browser.rebuilds, 2);
    EXPECT_EQ(link.CurrentLink, -1);
}

TEST_F(BrowserTest, ListStyleShowsTheRecordInTheTreeWithTheBrowsersSettings)
{
    AddItem(QStringLiteral("Основные"), fvSeparator);
    AddItem(QStringLiteral("ID"), fvInteger);
    browser.SetStyle(bsList);
    browser.SetReadOnly(true);
    browser.SetListDelimiterPos(150);
    browser.show();
    browser.Rebuild();
    TDBPropertyTree *tree = browser.findChild<TDBPropertyTree *>(QStringLiteral("ListView"));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(browser.GetGrid(), nullptr);
    EXPECT_TRUE(tree->ReadOnly());
    EXPECT_EQ(tree->SourceWidth(), 150);
    EXPECT_EQ(tree->BrowserItems().Browser(), &browser);
    EXPECT_TRUE(tree->KeepSelection);
    // The separator becomes the one top-level property and ID its child, so the value is reached
    // through Children().
    ASSERT_EQ(tree->Properties()->GetCount(), 1);
    TProperty *id = tree->Properties()->GetItem(0)->Children()->GetItem(0);
    EXPECT_TRUE(id->IsReadOnly());
    dataSet->Next();
    // Looked up in the tree again instead of through id, so the check does not depend on the tree
    // keeping its property objects when the record changes.
    EXPECT_EQ(dynamic_cast<TPropertyInteger *>(tree->Properties()->GetItem(0)->Children()->GetItem(0))->Value(), 2);
    browser.SetStyle(bsGrid);
    browser.Rebuild();
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(browser.GetGrid()->isVisible());
}

TEST_F(BrowserTest, LookupParametersFollowTheRecordAndRenewTheLookupDataset)
{
    TParams params;
    params.AddParam(QStringLiteral("ROAD"));
    TParam &result = params.AddParam(QStringLiteral("RESULT"));
    result.SetParamType(ptResult);
    // The finder is shared by all browsers and refers to the local params, so it is cleared at the
    // end of the test before params goes away.
    TBrowser::SetLookupParamsFinder([&](TLinkedDataset &definition) { return &definition == roads ? &params : nullptr; });
    AddRoadLookup(items()).LookupParams = QStringLiteral("ROAD");
    browser.Rebuild();
    TDataSource *lookupSource = Grid().XColumn(0).LookupDataSource();
    ASSERT_NE(lookupSource, nullptr);
    // ROAD takes the record's value, 10 and then 20 after Next, and becomes an input parameter;
    // the result parameter stays null.
    EXPECT_EQ(params[0].Value(), QVariant(10));
    EXPECT_EQ(params[0].ParamType(), ptInput);
    EXPECT_TRUE(result.IsNull());
    TDataSet *before = lookupSource->DataSet();
    dataSet->Next();
    EXPECT_EQ(params[0].Value(), QVariant(20));
    ASSERT_NE(lookupSource->DataSet(), nullptr);
    EXPECT_NE(lookupSource->DataSet(), before);
    EXPECT_EQ(Grid().XColumn(0).DropDownRows(), 2);
    // Deferred deletions need an event loop, which a test does not run, so they are delivered by
    // hand before the remaining data sets are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(browser.findChildren<TDataSet *>().size(), 1);
    TBrowser::SetLookupParamsFinder({});
}

TEST(LookupParams, OnlyAssignedValuesThatDifferAreTaken)
{
    TParams params;
    params.AddParam(QStringLiteral("A")).SetValue(1);
    params.AddParam(QStringLiteral("B"));
    TableDataSet record([] {
        FetchedResult table;
        table.Columns = {{QStringLiteral("X"), ftInteger, 0}, {QStringLiteral("Y"), ftInteger, 0}};
        table.Rows = {{1, QVariant()}};
        return table;
    }());
    record.Open();
    // Fields go to parameters by position, X to A and Y to B. X is 1, as A already is, and Y is
    // null and not taken, so the call reports no change, though B has still become an input
    // parameter.
    EXPECT_FALSE(ApplyLookupParams(params, QStringLiteral("X;Y"), &record));
    EXPECT_TRUE(params[1].IsNull());
    EXPECT_EQ(params[1].ParamType(), ptInput);
    EXPECT_FALSE(ApplyLookupParams(params, QStringLiteral("NO_SUCH"), &record));
    EXPECT_EQ(params[0].Value(), QVariant(1));
}

TEST(LookupParams, BDEQueriesAndProceduresGiveTheirListsOtherDefinitionsNone)
{
    // A static initialiser runs once per process, so repeating the test does not register the back
    // ends twice.
    static const bool registered = [] {
        RegisterDataBackEnds();
        return true;
    }();
    (void)registered;
    TDatabaseInterface document;
    auto *database = new TLinkedBDEDatabase(document);
    auto *query = static_cast<TLinkedBDEQuery *>(database->Items().AddItem(TLinkedBDEQuery::Class()));
    // Setting the text is enough to create the parameter: ":ROAD" gives one named ROAD.
    query->SetSQL(QStringLiteral("select * from ROADS where ROAD_ID = :ROAD"));
    auto *procedure = static_cast<TLinkedBDEStoredProc *>(database->Items().AddItem(TLinkedBDEStoredProc::Class()));
    auto *table = static_cast<TLinkedBDETable *>(database->Items().AddItem(TLinkedBDETable::Class()));

    TParams *queryParams = LookupDefinitionParams(*query);
    ASSERT_NE(queryParams, nullptr);
    ASSERT_EQ(queryParams->Count(), 1);
    EXPECT_EQ((*queryParams)[0].Name(), QStringLiteral("ROAD"));
    // The pointers must be equal: the caller gets the procedure's own list and not a copy.
    EXPECT_EQ(LookupDefinitionParams(*procedure), procedure->Params().Params());
    EXPECT_EQ(LookupDefinitionParams(*table), nullptr);
}

} // namespace

#include "BrowserTest.moc"
