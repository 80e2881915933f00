/*
 * Checks how the item dialog handles data sources when real definitions are at hand. The fixture
 * supplies a main dataset definition and an interface holder, which are passed to the dialog so
 * that its selectors can be filled. The tests cover a source in the current database, one that
 * cannot be found, a lookup with parameters, and links edited through several nested dialogs. Each
 * compares what the selectors show with the ids and field names stored after OK.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/BrowserItemForm.h"
#include "library/browsers/items-dialogs/InstallItemDialogs.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "platform/data/dataset/DataSet.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QComboBox &Combo(QWidget &dialog, const char *name)
{
    auto *combo = dialog.findChild<QComboBox *>(QLatin1String(name));
    EXPECT_NE(combo, nullptr) << name;
    return *combo;
}

class ItemSourcesTest : public BrowserDataFixture
{
protected:
    // Opens the dialog with the fixture's definition and holder, so stored ids can be resolved to
    // entries in the selectors. Returns true when the answer confirms.
    bool Edit(TBrowserItem &item, const std::function<bool(QWidget &)> &answer)
    {
        ItemDialogRunnerScope runner(answer);
        return EditBrowserItem(item, nullptr, mainDefinition, &holder);
    }
    TBrowserItems items;
};

} // namespace

TEST_F(ItemSourcesTest, TheCurrentDatabaseOfADropDownListIsShownAndStoredAsNone)
{
    TBrowserItem &item = items.Add();
    item.FieldView = fvDropDownList;
    // These ids name the document and database that the item already belongs to. The dialog shows
    // no selection for them and stores a null interface and database 0, keeping only the dataset
    // id.
    item.RadioInterfaceID = document.Id();
    item.RadioDatabaseID = database->Id();
    item.RadioDatasetID = roads->Id();
    item.RadioItemsField = QStringLiteral("ROAD_NAME");
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_EQ(Combo(dialog, "RadioInterfaceSelector").currentIndex(), -1);
        EXPECT_EQ(Combo(dialog, "RadioDatabaseSelector").currentIndex(), -1);
        EXPECT_EQ(Combo(dialog, "RadioDatasetSelector").currentText(), "roads");
        EXPECT_TRUE(Combo(dialog, "RadioItemsFieldSelector").isEnabled());
        // Typed items and a dataset are alternatives, so the memo is disabled while a dataset
        // supplies the list.
        EXPECT_FALSE(dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoRadioItems"))->isEnabled());
        return true;
    }));
    EXPECT_TRUE(item.RadioInterfaceID.IsNull());
    EXPECT_EQ(item.RadioDatabaseID, 0);
    EXPECT_EQ(item.RadioDatasetID, roads->Id());
    EXPECT_EQ(item.RadioItemsField, "ROAD_NAME");
}

TEST_F(ItemSourcesTest, SourcesThatCannotBeFoundNowAreKeptUnlessTheUserChangesThem)
{
    TBrowserItem &item = items.Add();
    item.FieldView = fvString;
    item.ComboInterfaceID = GUIDLiteral("{0AF7E8A1-0000-4000-8000-000000000001}");
    item.ComboDatabaseID = 7;
    item.ComboDatasetID = 9;
    item.ComboField = QStringLiteral("NAME");
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        // The dataset cannot be resolved, so the selector falls back to its direct-entry caption.
        // Pressing OK on that display must not overwrite the three stored ids.
        EXPECT_EQ(Combo(dialog, "ComboDatasetSelector").currentText(), "(Прямое задание)");
        return true;
    }));
    EXPECT_EQ(item.ComboInterfaceID, GUIDLiteral("{0AF7E8A1-0000-4000-8000-000000000001}"));
    EXPECT_EQ(item.ComboDatabaseID, 7);
    EXPECT_EQ(item.ComboDatasetID, 9);
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        QComboBox &datasets = Combo(dialog, "ComboDatasetSelector");
        datasets.setCurrentIndex(datasets.findText(QStringLiteral("roads")));
        // Setting the index in code does not emit activated, which Qt sends only for a user's
        // choice. Without this line the dialog would not take the new dataset as picked by the
        // user.
        emit datasets.activated(datasets.currentIndex());
        EXPECT_TRUE(Combo(dialog, "ComboFieldSelector").isEnabled());
        return true;
    }));
    EXPECT_EQ(item.ComboDatasetID, roads->Id());
    // Only the dataset was changed, so the unresolved database id stays as it was.
    EXPECT_EQ(item.ComboDatabaseID, 7);
}

TEST_F(ItemSourcesTest, ALookupOpensWithItsSourceAndOffersParametersOnlyForAParameterList)
{
    TParams params;
    params.AddParam(QStringLiteral("P")).SetParamType(ptInput);
    // Parameters are offered for roads only; for any other definition the finder returns null.
    TBrowser::SetLookupParamsFinder([&](TLinkedDataset &definition) { return &definition == roads ? &params : nullptr; });
    TBrowserItem &item = items.Add();
    item.FieldView = fvLookupList;
    item.LookupDatasetID = roads->Id();
    item.LookupKeyField = QStringLiteral("ROAD_ID");
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_EQ(Combo(dialog, "LookupDatasetSelector").currentText(), "roads");
        EXPECT_EQ(Combo(dialog, "LookupKeyFieldSelector").currentText(), "ROAD_ID");
        EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("ButtonLookupParams"))->isEnabled());
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonAllLookupFields"))->click();
        return true;
    }));
    // The finder is set on the class, not on one browser, and its lambda refers to the local
    // params. It has to be cleared before this test returns, or later lookups would reach a
    // destroyed object.
    TBrowser::SetLookupParamsFinder({});
    EXPECT_EQ(item.FieldView, fvLookup);
    EXPECT_EQ(item.LookupDatasetID, roads->Id());
    // The button that takes all fields joins their names with semicolons, in dataset order rather
    // than sorted.
    EXPECT_EQ(item.LookupListField, "ROAD_ID;ROAD_NAME;ROAD_CODE");
}

TEST_F(ItemSourcesTest, TheLinkSheetEditsTheDefaultLinkAndTheConditionalLinksReloadIt)
{
    InstallBrowserItemsDialogs();
    TBrowser browser;
    browser.LinkedDataset = mainDefinition;
    browser.Interfaces = &holder;
    TBrowserItem &item = browser.BrowserItems().Add();
    item.FieldView = fvLink;
    item.SubMode = 3;
    QStringList conditions;
    // One callback answers every dialog of the chain and tells them apart by object name. The item
    // dialog opens the links list, which opens first the conditional link and then the default
    // link; whatever matches no name is the item dialog itself.
    ItemDialogRunnerScope runner([&](QWidget &dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("DefaultLinkForm")) {
            QComboBox &datasets = Combo(dialog, "ComboLinkDataset");
            datasets.setCurrentIndex(datasets.findText(QStringLiteral("roads")));
            emit datasets.activated(datasets.currentIndex());
            return true;
        }
        if (name == QStringLiteral("ConditionalLinkForm")) {
            QComboBox &condition = Combo(dialog, "ComboCondition");
            for (int i = 0; i < condition.count(); ++i)
                conditions.append(condition.itemText(i));
            // The conditional link is cancelled after its choices are read, which is why
            // MultiLinks is still empty at the end.
            return false;
        }
        if (name == QStringLiteral("BrowserItemLinksForm")) {
            dialog.findChild<QPushButton *>(QStringLiteral("ButtonAdd"))->click();
            dialog.findChild<QPushButton *>(QStringLiteral("ButtonDefault"))->click();
            return true;
        }
        EXPECT_EQ(Combo(dialog, "ComboSubMode").currentIndex(), 3);
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonLinks"))->click();
        // The default link was changed two dialogs deeper, so the link sheet must have reloaded it
        // by the time the click returns. The field typed next is added to that reloaded link.
        EXPECT_EQ(Combo(dialog, "ComboLinkDataset").currentText(), "roads");
        Combo(dialog, "ComboLinkField").setEditText(QStringLiteral("ROAD_ID"));
        return true;
    });
    EXPECT_TRUE(item.Edit(&holder));
    UninstallBrowserItemsDialogs();
    // The conditions are the field names in alphabetical order.
    EXPECT_EQ(conditions, QStringList({"FLAG", "ID", "KIND", "LENGTH", "NAME", "NOTE", "PIC", "ROAD"}));
    EXPECT_EQ(item.DefaultLink.LinkDatasetID, roads->Id());
    EXPECT_EQ(item.DefaultLink.LinkField, "ROAD_ID");
    EXPECT_TRUE(item.MultiLinks.empty());
}
