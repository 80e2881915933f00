/*
 * Drives the item dialog as a user would and checks what reaches the item. Each test prepares an
 * item, opens the dialog through a runner scope whose callback works on the controls, and returns
 * true for OK or false for Cancel. The callback runs while the dialog is open, so checks inside it
 * see the controls, and those after it see the stored result. Controls are found by object name,
 * which ties the tests to the names used in the forms.
 */
#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/BrowserItemForm.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items/BrowserItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Looks a control up by type and object name; a miss, including a control of another type, fails
// the test and prints the name.
template <typename T>
T *Find(QWidget &dialog, const char *name)
{
    T *control = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QStringList VisibleTabs(QWidget &dialog)
{
    auto *pages = Find<QTabWidget>(dialog, "PageControl");
    QStringList names;
    // Hidden sheets remain in the tab widget, so visibility has to be asked page by page. Object
    // names are collected because they do not depend on the captions.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i))
            names.append(pages->widget(i)->objectName());
    return names;
}

// Opens the dialog on item, lets answer work on it and confirms or cancels it.
bool Edit(TBrowserItem &item, const std::function<bool(QWidget &)> &answer)
{
    // The runner has to live until EditBrowserItem returns, since its callback answers the dialog
    // opened there. The nulls leave the form without a dataset definition or interfaces to offer
    // as sources.
    ItemDialogRunnerScope runner(answer);
    return EditBrowserItem(item, nullptr, nullptr, nullptr);
}

} // namespace

TEST(BrowserItemDialog, OpeningKindsAndTheirSheets)
{
    struct Case
    {
        TBrowserFieldView stored, saved;
        QStringList sheets;
    };
    // The two list kinds are converted by a mere OK: fvComboList is saved as fvString and
    // fvLookupList as fvLookup. The others keep their kind, and each shows the general sheets plus
    // those of its own kind.
    const Case cases[] = {
        {fvComboList, fvString, {"SheetGeneral", "SheetInputMethod", "SheetText"}},
        {fvLookupList, fvLookup, {"SheetGeneral", "SheetInputMethod", "SheetText", "SheetLookup"}},
        {fvCheck, fvCheck, {"SheetGeneral", "SheetInputMethod", "SheetCheck"}},
        {fvLink, fvLink, {"SheetGeneral", "SheetInputMethod", "SheetLink"}},
    };
    for (const Case &c : cases) {
        TBrowserItems items;
        TBrowserItem &item = items.Add();
        item.FieldView = c.stored;
        QStringList sheets;
        EXPECT_TRUE(Edit(item, [&](QWidget &dialog) {
            sheets = VisibleTabs(dialog);
            return true;
        }));
        EXPECT_EQ(item.FieldView, c.saved) << int(c.stored);
        EXPECT_EQ(sheets, c.sheets) << int(c.stored);
    }
}

TEST(BrowserItemDialog, ARadioListKeepsItsKindAndShowsEverySheet)
{
    // Unlike the combo and lookup lists above, this kind is not converted on OK, and the dialog
    // does not narrow the sheets for it: all 14 are visible.
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvRadioList;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_EQ(VisibleTabs(dialog).size(), 14);
        return true;
    }));
    EXPECT_EQ(item.FieldView, fvRadioList);
}

TEST(BrowserItemDialog, HorizontalScrollBarAloneRoundTripsAndTurnsWordWrapOff)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvMemo;
    // The value works as two bits: 1 is the horizontal bar and 2 the vertical one. Word wrap
    // cannot go with a horizontal bar, so its box is disabled although the item says true.
    item.MemoScrollBars = 1;
    item.MemoWordWrap = true;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_TRUE(Find<QCheckBox>(dialog, "CheckHorzScrollMemo")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "CheckVertScrollMemo")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "CheckHorzScrollRtf")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "CheckWordWrapMemo")->isEnabled());
        return true;
    }));
    EXPECT_EQ(item.MemoScrollBars, 1);
    // Starts again from the vertical bar alone with wrapping on. Ticking the horizontal box on the
    // Rtf sheet must tick its twin on the Memo sheet and clear word wrap, giving 2 + 1 = 3.
    item.MemoScrollBars = 2;
    item.MemoWordWrap = true;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_TRUE(Find<QCheckBox>(dialog, "CheckWordWrapRtf")->isChecked());
        Find<QCheckBox>(dialog, "CheckHorzScrollRtf")->setChecked(true);
        EXPECT_TRUE(Find<QCheckBox>(dialog, "CheckHorzScrollMemo")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "CheckWordWrapMemo")->isChecked());
        return true;
    }));
    EXPECT_EQ(item.MemoScrollBars, 3);
    EXPECT_FALSE(item.MemoWordWrap);
}

TEST(BrowserItemDialog, AHiddenItemStaysHiddenWhileTheExampleShowsIt)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.Visible = false;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        EXPECT_FALSE(Find<QCheckBox>(dialog, "CheckVisible")->isChecked());
        // The dialog edits its own copy of the item, made visible so that the example can be
        // drawn. The check box keeps the real setting, and OK must store that one, not the copy's.
        EXPECT_TRUE(static_cast<TBrowserItemForm &>(dialog).EditItem().Visible);
        return true;
    }));
    EXPECT_FALSE(item.Visible);
}

TEST(BrowserItemDialog, CheckValuesShowOneALineAndAnEmptiedListStoresNothing)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvCheck;
    item.ValueChecked = QStringLiteral("True;T;Yes;Y;Ok");
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        auto *memo = Find<QPlainTextEdit>(dialog, "MemoValueChecked");
        // The memo splits the stored string at its semicolons, so five values give five lines.
        EXPECT_EQ(memo->blockCount(), 5);
        memo->setPlainText(QString());
        return true;
    }));
    EXPECT_EQ(item.ValueChecked, QString());
}

TEST(BrowserItemDialog, DateOnlyDisablesTheTimePrecision)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvDateTime;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        auto *style = Find<QComboBox>(dialog, "ComboDateTimeStyle");
        // Style index 2 turns the time precision and its label off; index 1 turns the box on again
        // and is the value stored at the end.
        style->setCurrentIndex(2);
        EXPECT_FALSE(Find<QComboBox>(dialog, "ComboTimeView")->isEnabled());
        EXPECT_FALSE(Find<QLabel>(dialog, "LabelComboTimeView")->isEnabled());
        style->setCurrentIndex(1);
        EXPECT_TRUE(Find<QComboBox>(dialog, "ComboTimeView")->isEnabled());
        return true;
    }));
    EXPECT_EQ(item.DateTimeStyle, 1);
}

TEST(BrowserItemDialog, CancelChangesNothingAndOkTellsTheBrowser)
{
    TBrowser browser;
    TBrowserItem &item = browser.BrowserItems().Add();
    item.DisplayName = QStringLiteral("Длина");
    item.ComboInterfaceID = GUIDLiteral("{0AF7E8A1-0000-4000-8000-000000000001}");
    item.ComboDatabaseID = 7;
    item.ComboDatasetID = 9;
    int events = 0;
    browser.OnAfterEdit = [&](TBrowser &, TBrowserItem *edited) {
        EXPECT_EQ(edited, &item);
        ++events;
    };
    // Cancel runs first on the same item, so the second pass also starts from the untouched name.
    // The event count goes from 0 to 1 only on OK, and the handler receives the caller's item, not
    // the dialog's copy.
    for (const bool confirm : {false, true}) {
        EXPECT_EQ(Edit(item, [&](QWidget &dialog) {
                      Find<QLineEdit>(dialog, "EditDisplayName")->setText(QStringLiteral("Протяжённость"));
                      Find<QRadioButton>(dialog, "RadioInteger")->click();
                      return confirm;
                  }),
                  confirm);
        EXPECT_EQ(events, confirm ? 1 : 0);
        EXPECT_EQ(item.DisplayName, confirm ? "Протяжённость" : "Длина");
    }
    EXPECT_EQ(item.FieldView, fvInteger);
    // The source ids point to nothing the dialog can find here, and editing other settings must
    // not clear them.
    EXPECT_EQ(item.ComboDatabaseID, 7);
    EXPECT_EQ(item.ComboDatasetID, 9);
    EXPECT_FALSE(item.ComboInterfaceID.IsNull());
}

TEST(BrowserItemDialog, TheFontDialogWritesTheFontFieldsAndKeepsTheCharset)
{
    TBrowserItems items;
    TBrowserItem &item = items.Add();
    item.FieldView = fvBinary;
    item.FontName = QStringLiteral("Courier");
    item.FontCharset = 204;
    EXPECT_TRUE(Edit(item, [](QWidget &dialog) {
        // The inner scope answers the font dialog, which opens and closes inside click(); it must
        // therefore exist before the click, while the outer runner is still answering the item
        // dialog.
        ItemDialogRunnerScope font([](QWidget &fontDialog) {
            EXPECT_EQ(fontDialog.findChild<QComboBox *>(QStringLiteral("ComboFontName"))->currentText(), "Courier");
            fontDialog.findChild<QComboBox *>(QStringLiteral("ComboFontName"))->setEditText(QStringLiteral("Arial"));
            fontDialog.findChild<QCheckBox *>(QStringLiteral("CheckItalic"))->setChecked(true);
            return true;
        });
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonFontBinary"))->click();
        return true;
    }));
    EXPECT_EQ(item.FontName, "Arial");
    // Italic alone is stored as 2. The charset is not set in the font dialog by this test and must
    // come back unchanged.
    EXPECT_EQ(item.FontStyle, 2);
    EXPECT_EQ(item.FontCharset, 204);
}
