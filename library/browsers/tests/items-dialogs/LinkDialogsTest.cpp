/*
 * Drives the link frame, the conditional links dialog and the lookup parameters dialog from code,
 * reaching their controls by object name and comparing what comes back with what went in. A link
 * enters the frame through SetLink and leaves through GetLink, while SetSubMode decides which
 * controls are enabled. Dialogs are answered by a callback held in an ItemDialogRunnerScope, whose
 * result stands for confirming or cancelling. A second database with one table is set up beside
 * the fixture's own, so links across databases can be followed.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/BrowserLinkFrame.h"
#include "library/browsers/items-dialogs/InstallItemDialogs.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items-dialogs/ItemLinksForm.h"
#include "library/browsers/items-dialogs/LookupParamValues.h"
#include "library/browsers/items-dialogs/LookupParamsForm.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyTree.h"
#include "platform/data/dataset/DataSet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Columns only, no rows: the field combo is expected to list exactly these names in this order.
FetchedResult StreetsTable()
{
    FetchedResult table;
    table.Columns = {{QStringLiteral("STREET_ID"), ftInteger, 0}, {QStringLiteral("STREET"), ftString, 20}};
    return table;
}

// Searches the whole child tree by object name and type. A miss is reported with the name but null
// is still returned, and callers dereference the result at once, so the name and type must match
// the form.
template <typename T>
T *Find(QWidget &parent, const char *name)
{
    T *control = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Reads the texts in row order, so a comparison checks order and count as well as presence.
QStringList Entries(QComboBox &combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.append(combo.itemText(i));
    return entries;
}

// The constructor creates database 2 first because the streets definition is added to it. Tests
// write the literal 2 as a database id and rely on that number.
class LinkDialogsTest : public BrowserDataFixture
{
protected:
    LinkDialogsTest()
    {
        other = AddDatabase(2);
        streets = AddTableDefinition(*other, QStringLiteral("streets"), &StreetsTable);
    }

    // Holds addresses of fixture members, so it must not be used after the fixture is gone.
    TLinkContext Context() { return {&holder, database, &document}; }

    TLinkedDatabase *other;
    TLinkedDataset *streets;
};

} // namespace

// The dataset and field lists must come from database 2, which the link names, and not from the
// fixture's own database.
TEST_F(LinkDialogsTest, ALinkToAnotherDatabaseReopensThereAndKeepsItsIds)
{
    TDatasetLinkVariant link;
    link.LinkInterfaceID = document.Id();
    link.LinkDatabaseID = 2;
    link.LinkDatasetID = streets->Id();
    link.LinkField = QStringLiteral("STREET_ID");
    link.LinkFilter = QStringLiteral("STREET<>''");
    TBrowserLinkFrame frame;
    frame.SetLink(link, Context());
    frame.SetSubMode(0);
    auto *datasets = Find<QComboBox>(frame, "ComboLinkDataset");
    // Row 0 is the entry for no dataset, so real datasets start at row 1.
    EXPECT_EQ(Entries(*datasets), QStringList({"(Не задан)", "streets"}));
    EXPECT_EQ(datasets->currentText(), "streets");
    EXPECT_EQ(Entries(*Find<QComboBox>(frame, "ComboLinkField")), QStringList({"STREET_ID", "STREET"}));
    EXPECT_TRUE(Find<QLineEdit>(frame, "EditFilter")->isEnabled());
    // The frame does not write Condition. The target gets a text first, which GetLink must leave
    // alone, and the expected link gets the same text so that the whole values can be compared.
    TDatasetLinkVariant back;
    back.Condition = QStringLiteral("kept");
    frame.GetLink(back);
    link.Condition = QStringLiteral("kept");
    EXPECT_EQ(back, link);
}

// The ids -1 and 4242 match no dataset, so the combos cannot show them, yet GetLink must hand them
// back unchanged.
TEST_F(LinkDialogsTest, AnUnknownDatasetShowsNoneAndOtherKindsKeepTheIntermediateSettings)
{
    TDatasetLinkVariant link;
    link.LinkDatasetID = -1;
    link.InterDatasetID = 4242;
    link.InterMasterField = QStringLiteral("M");
    link.InterDetailField = QStringLiteral("D");
    TBrowserLinkFrame frame;
    frame.SetLink(link, Context());
    // These sub modes keep the intermediate controls disabled, while 5 further down enables them.
    // Switching through all three on one frame also shows that a disabled control does not wipe
    // its setting.
    for (const int kind : {0, 3, 8}) {
        frame.SetSubMode(kind);
        EXPECT_FALSE(Find<QComboBox>(frame, "ComboInterDataset")->isEnabled());
        EXPECT_FALSE(Find<QComboBox>(frame, "ComboInterMasterField")->isEnabled());
    }
    EXPECT_EQ(Find<QComboBox>(frame, "ComboLinkDataset")->currentText(), "(Не задан)");
    EXPECT_EQ(Entries(*Find<QComboBox>(frame, "ComboLinkDataset")), QStringList({"(Не задан)", "main", "roads"}));
    // Without a dataset there are no fields to choose from and nothing to filter.
    EXPECT_FALSE(Find<QComboBox>(frame, "ComboLinkField")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(frame, "EditFilter")->isEnabled());
    TDatasetLinkVariant back;
    frame.GetLink(back);
    EXPECT_EQ(back, link);
    frame.SetSubMode(5);
    EXPECT_TRUE(Find<QComboBox>(frame, "ComboInterDataset")->isEnabled());
}

TEST_F(LinkDialogsTest, ChoosingADatasetFiresModifiedAndIsWritten)
{
    TBrowserLinkFrame frame;
    frame.SetLink({}, Context());
    int modified = 0;
    frame.OnModified = [&](QObject *) { ++modified; };
    auto *datasets = Find<QComboBox>(frame, "ComboLinkDataset");
    // Qt emits activated only for a choice made by the user, so moving the row in code has to be
    // followed by emitting it by hand. Row 2 is roads, after the empty entry and main.
    datasets->setCurrentIndex(2);
    emit datasets->activated(2);
    EXPECT_GT(modified, 0);
    EXPECT_TRUE(Find<QComboBox>(frame, "ComboLinkField")->isEnabled());
    TDatasetLinkVariant back;
    frame.GetLink(back);
    EXPECT_EQ(back.LinkDatasetID, roads->Id());
}

TEST_F(LinkDialogsTest, ChoosingAnotherDatabaseMovesBothDatasetCombosThere)
{
    TBrowserLinkFrame frame;
    frame.SetLink({}, Context());
    // Sub mode 5 uses the intermediate dataset, so both dataset combos are in play when the
    // database changes.
    frame.SetSubMode(5);
    auto *databases = Find<QComboBox>(frame, "DatabaseSelector");
    const int otherRow = databases->findText(other->Name());
    // findText gives -1 for a missing name, so the test stops here before using it as a row.
    ASSERT_GE(otherRow, 0);
    databases->setCurrentIndex(otherRow);
    emit databases->activated(otherRow);
    auto *datasets = Find<QComboBox>(frame, "ComboLinkDataset");
    EXPECT_EQ(Entries(*datasets), QStringList({"(Не задан)", "streets"}));
    EXPECT_EQ(Entries(*Find<QComboBox>(frame, "ComboInterDataset")), QStringList({"(Не задан)", "streets"}));
    datasets->setCurrentIndex(1);
    emit datasets->activated(1);
    EXPECT_EQ(Entries(*Find<QComboBox>(frame, "ComboLinkField")), QStringList({"STREET_ID", "STREET"}));
    TDatasetLinkVariant back;
    frame.GetLink(back);
    EXPECT_EQ(back.LinkDatabaseID, other->Id());
    EXPECT_EQ(back.LinkDatasetID, streets->Id());
}

TEST_F(LinkDialogsTest, ConditionalLinksEditCopiesAndAnEmptyListShowsOneRow)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvLink;
    item.DefaultLink.LinkDatasetID = roads->Id();
    const TDatasetLinkVariant defaultLink = item.DefaultLink;
    // The cancelled pass comes first: MultiLinks still being empty after it shows that the dialog
    // worked on a copy. The confirmed pass then starts from the same empty list.
    for (const bool confirm : {false, true}) {
        // One callback answers both dialogs. Clicking ButtonAdd opens ConditionalLinkForm while
        // the outer call is still running, so the callback is entered again and tells the two
        // apart by object name.
        ItemDialogRunnerScope runner([&](QWidget &dialog) {
            if (dialog.objectName() == QStringLiteral("ConditionalLinkForm")) {
                Find<QComboBox>(dialog, "ComboCondition")->setEditText(QStringLiteral("ROAD=10"));
                return true;
            }
            auto *grid = Find<QTableWidget>(dialog, "GridLinks");
            // The single row of an empty list is only a placeholder, which is why changing and
            // deleting are disabled despite it.
            EXPECT_EQ(grid->rowCount(), 1);
            EXPECT_FALSE(Find<QPushButton>(dialog, "ButtonChange")->isEnabled());
            EXPECT_FALSE(Find<QPushButton>(dialog, "ButtonDelete")->isEnabled());
            Find<QPushButton>(dialog, "ButtonAdd")->click();
            Find<QPushButton>(dialog, "ButtonAdd")->click();
            // The first added link takes the place of the placeholder, so two additions give two
            // rows and not three. Numbers in the first column start at 1, so row 1 shows 2.
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->item(1, 0)->text(), "2");
            EXPECT_EQ(grid->item(1, 1)->text(), "ROAD=10");
            // Deleting one of the two links leaves the single one that is checked after the
            // confirmed pass.
            Find<QPushButton>(dialog, "ButtonDelete")->click();
            return confirm;
        });
        EXPECT_EQ(EditItemLinks(item, 0, {QStringLiteral("ROAD")}, Context()), confirm);
        if (!confirm)
            EXPECT_TRUE(item.MultiLinks.empty());
    }
    ASSERT_EQ(item.MultiLinks.size(), 1u);
    EXPECT_EQ(item.MultiLinks[0].Condition, "ROAD=10");
    // A new conditional link starts without a dataset; it does not inherit the one of DefaultLink.
    EXPECT_EQ(item.MultiLinks[0].LinkDatasetID, -1);
    EXPECT_EQ(item.DefaultLink, defaultLink);
}

// An empty part keeps its position. With fewer parts than parameters the last part is repeated, so
// "A" for 2 gives A, A; surplus parts are dropped, so "A;B;C" for 1 gives A.
TEST(LookupParamValues, PartsByPositionAndTheLastForTheRest)
{
    EXPECT_EQ(LookupParamValues(QStringLiteral("A;;C"), 3), QStringList({"A", "", "C"}));
    EXPECT_EQ(JoinLookupParamValues({"A", "", "C"}), "A;;C");
    EXPECT_EQ(LookupParamValues(QStringLiteral("A"), 2), QStringList({"A", "A"}));
    EXPECT_EQ(LookupParamValues(QStringLiteral("A;B;C"), 1), QStringList({"A"}));
    EXPECT_EQ(LookupParamValues(QString(), 2), QStringList({"", ""}));
}

TEST_F(LinkDialogsTest, LookupParametersOfADefinitionInAnotherDatabase)
{
    // OUT stands between the two inputs, so P2 is the third parameter but must appear as the
    // second row.
    TParams params;
    params.AddParam(QStringLiteral("P1")).SetParamType(ptInput);
    params.AddParam(QStringLiteral("OUT")).SetParamType(ptOutput);
    params.AddParam(QStringLiteral("P2")).SetParamType(ptInput);
    // The finder is shared by the whole class and captures the local params by reference, so it
    // must be reset before this test ends.
    TBrowser::SetLookupParamsFinder([&](TLinkedDataset &definition) { return &definition == streets ? &params : nullptr; });
    TBrowser browser;
    browser.LinkedDataset = mainDefinition;
    browser.Interfaces = &holder;
    TBrowserItem &item = browser.BrowserItems().Add();
    item.FieldView = fvLookup;
    item.LookupInterfaceID = document.Id();
    item.LookupDatabaseID = 2;
    item.LookupDatasetID = streets->Id();
    item.LookupParams = QStringLiteral("ID");
    QStringList shown;
    QString caption;
    {
        ItemDialogRunnerScope runner([&](QWidget &dialog) {
            caption = dialog.windowTitle();
            TTreeProperties &rows = *Find<TPropertyTree>(dialog, "PropertyTree")->Properties();
            for (int i = 0; i < rows.GetCount(); ++i) {
                // The cast is unchecked: it relies on the first child of each parameter row being
                // a text combo.
                auto *value = static_cast<TPropertyTextCombo *>(rows.GetItem(i)->Children()->GetItem(0));
                shown.append(rows.GetItem(i)->Name() + "=" + value->Value());
                // Only the second row is changed. The stored "ID" was shown for both parameters,
                // so the result becomes "ID;NAME".
                if (i == 1)
                    value->SetValue(QStringLiteral("NAME"));
            }
            return true;
        });
        EXPECT_TRUE(EditLookupParams(item));
    }
    EXPECT_EQ(caption, "Параметры справочника \"main\"");
    EXPECT_EQ(shown, QStringList({"Параметр P1=ID", "Параметр P2=ID"}));
    EXPECT_EQ(item.LookupParams, "ID;NAME");

    // The finder returns null for roads, so there are no parameters to edit: the call must return
    // false without opening a dialog.
    item.LookupDatasetID = roads->Id();
    item.LookupDatabaseID = 1;
    bool opened = false;
    // The assignment records that a dialog appeared and confirms it at the same time.
    ItemDialogRunnerScope runner([&](QWidget &) { return opened = true; });
    EXPECT_FALSE(EditLookupParams(item));
    EXPECT_FALSE(opened);
    TBrowser::SetLookupParamsFinder({});
}
