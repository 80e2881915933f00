/*
 * Builds the library's windows one after another, shows each, and expects LayoutFaults to return
 * an empty list for it. The first test keeps a table of factories, so that a window is created
 * only when its turn comes and destroyed before the next one; the same check then runs again on
 * the pages of its tab bars and tab widgets. The second test covers dialogs that block while they
 * run: a timer queued beforehand inspects and closes them from inside their own event loop. Both
 * need a QApplication that is already constructed.
 */
#include "library/browsers/dialogs/VisualCalcForm.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items-dialogs/BrowserItemForm.h"
#include "library/browsers/items-dialogs/BrowserItemsForm.h"
#include "library/browsers/items-dialogs/CalcFieldForm.h"
#include "library/browsers/items-dialogs/FieldChoiceForm.h"
#include "library/browsers/items-dialogs/ItemFontForm.h"
#include "library/browsers/items-dialogs/ItemLinksForm.h"
#include "library/browsers/items-dialogs/LinkDialogs.h"
#include "library/browsers/items-dialogs/LookupParamsForm.h"
#include "library/browsers/items-dialogs/SeparatorForm.h"
#include "library/browsers/viewers/ImageFieldViewForm.h"
#include "library/browsers/viewers/MemoFieldViewForm.h"
#include "library/controls/calculator/SimpleCalculatorDialog.h"
#include "library/controls/dialogs/MaskEditForm.h"
#include "library/controls/progress/ProgressAbortForm.h"
#include "library/data/dialogs/DatabaseItemSelectForm.h"
#include "library/data/dialogs/DatabaseLoginForm.h"
#include "library/map/dialogs/PreviewDialogExtension.h"
#include "library/map/dialogs/PreviewDialogFull.h"
#include "library/map/dialogs/RasterInformationForm.h"
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/customize/ToolbarOptionsForm.h"
#include "library/toolbars/docking/ToolbarHost.h"
#include "library/toolbars/editor/ImageListSelectForm.h"
#include "library/toolbars/editor/UserItemEditForm.h"
#include "library/trees/colors/ColorSelectDlg.h"
#include "library/trees/dialogs/ComputerDialog.h"
#include "library/trees/dialogs/FolderDialog.h"
#include "library/trees/finder/FindFileForm.h"
#include "library/trees/images/SharedImageList.h"
#include "platform/testing/LayoutFaults.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of the table: a window still to be built, and the name that failure messages give it.
struct Window
{
    const char *name;
    // Called once, when the window's turn comes; the caller owns the result and destroys it at the
    // end of its turn.
    std::function<std::unique_ptr<QWidget>()> make;
};

// The factory for a form that needs no constructor arguments. The std::function turns the form's
// unique_ptr into one to QWidget, so every form must derive from it.
template <class Form> std::function<std::unique_ptr<QWidget>()> Plain()
{
    return [] { return std::make_unique<Form>(); };
}

// Every dialog and form of the library, shown at its default size: no caption is cut, no two
// controls cover each other, no text shows a raw "&".
TEST(DialogLayout, EveryWindowShowsItsControlsWhole)
{
    // The factories below refer to these locals instead of copying them, so they have to be
    // declared before the table and outlive the loop that runs it.
    CalculatorRequest calculation;
    TBrowserItems browserItems;
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    QWidget toolbarWindow;
    auto *host = new TToolbarHost(&toolbarWindow);
    auto *toolbars = new TDocToolbars(&toolbarWindow);
    // The host and the toolbars point at each other; both links are set before the options form is
    // built on the toolbars.
    toolbars->Host = host;
    host->Toolbars = toolbars;
    toolbars->AddUserToolbar().Caption = QStringLiteral("Пользовательская панель с длинным названием");
    const Window windows[] = {
        {"TColorSelectDlg", Plain<TColorSelectDlg>()},
        {"TFindFileForm", Plain<TFindFileForm>()},
        {"TMaskEditForm", Plain<TMaskEditForm>()},
        {"TProgressAbortForm", [&] { return std::make_unique<TProgressAbortForm>(&owner); }},
        {"TSimpleCalculatorDialog", [&] { return std::make_unique<TSimpleCalculatorDialog>(calculation); }},
        {"TDatabaseLoginForm", Plain<TDatabaseLoginForm>()},
        {"TDatabaseItemSelectForm", Plain<TDatabaseItemSelectForm>()},
        {"TBrowserFieldForm", Plain<TBrowserFieldForm>()},
        {"TBrDictParams", Plain<TBrDictParams>()},
        {"TItemFontForm", Plain<TItemFontForm>()},
        {"TBrowserSeparatorForm", Plain<TBrowserSeparatorForm>()},
        {"TBrowserLinkForm", [] { return std::make_unique<TBrowserLinkForm>(false); }},
        {"TBrowserLinkForm conditional", [] { return std::make_unique<TBrowserLinkForm>(true); }},
        {"TCalcFieldPropertiesForm", Plain<TCalcFieldPropertiesForm>()},
        {"TBrowserItemsForm", [] { return std::make_unique<TBrowserItemsForm>(nullptr, nullptr, nullptr); }},
        {"TBrowserItemLinksForm",
         [] { return std::make_unique<TBrowserItemLinksForm>(0, QStringList(), TLinkContext{}); }},
        {"TVisualCalcForm", Plain<TVisualCalcForm>()},
        {"TMemoFieldViewForm", Plain<TMemoFieldViewForm>()},
        {"TImageFieldViewForm", Plain<TImageFieldViewForm>()},
        {"TPreviewDialogExtension", Plain<TPreviewDialogExtension>()},
        {"TPreviewDialogFull", Plain<TPreviewDialogFull>()},
        {"TRasterInformationForm", Plain<TRasterInformationForm>()},
        {"TImageListSelectForm", [] { return std::make_unique<TImageListSelectForm>(GetSharedImageList()); }},
        {"TToolbarUserItemEditForm",
         [] { return std::make_unique<TToolbarUserItemEditForm>(TCommandSources{}, GetSharedImageList()); }},
        {"TToolbarOptionsForm", [&] { return std::make_unique<TToolbarOptionsForm>(*toolbars); }},
    };
    // Copied from the fixed array into a vector because the loop below appends one more entry for
    // each item kind.
    std::vector<Window> shownWindows(std::begin(windows), std::end(windows));
    // The item dialog shows the sheets of the item's kind: each kind is looked at.
    for (TBrowserFieldView view = fvString; view <= fvLink; ++view)
        shownWindows.push_back({"TBrowserItemForm", [&browserItems, view] {
                                    // The item is added to browserItems, which outlives the form,
                                    // so the reference given to Load does not dangle while the
                                    // window is shown. Each call adds a new item.
                                    TBrowserItem &item = browserItems.Add();
                                    // view is captured by value: the factory runs after the loop
                                    // over the kinds has ended, when the loop's own variable is
                                    // gone. The kind must be set before Load, which reads the
                                    // item.
                                    item.FieldView = view;
                                    auto form = std::make_unique<TBrowserItemForm>(nullptr, nullptr, nullptr);
                                    form->Load(item);
                                    return form;
                                }});
    for (const Window &window : shownWindows) {
        std::unique_ptr<QWidget> shown = window.make();
        shown->show();
        // An ASSERT, unlike the EXPECTs below, ends the whole test: a window that never appears
        // has no layout worth measuring, and the windows after it are not tried.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get())) << window.name;
        // Lets pending layout and resize events run first, so that the check sees the controls
        // where they finally stand.
        QCoreApplication::processEvents();
        const QStringList faults = LayoutFaults(*shown);
        EXPECT_TRUE(faults.isEmpty()) << window.name << ":\n" << faults.join(u'\n').toStdString();
        // Every page a bare tab bar switches (the colour dialog's pages) is looked at.
        for (QTabBar *tabs : shown->findChildren<QTabBar *>()) {
            // A QTabWidget holds a QTabBar of its own as a direct child. Those bars are left to
            // the loop over tab widgets below, so that their pages are not checked twice.
            if (qobject_cast<QTabWidget *>(tabs->parentWidget()))
                continue;
            for (int page = 0; page < tabs->count(); ++page) {
                // Changing the index makes the bar signal its window to switch pages; the events
                // that follow must be processed before the new page is measured.
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                const QStringList pageFaults = LayoutFaults(*shown);
                EXPECT_TRUE(pageFaults.isEmpty()) << window.name << ", tab " << page << ":\n"
                                                  << pageFaults.join(u'\n').toStdString();
            }
        }
        // Every page of a window with tabs is looked at.
        for (QTabWidget *pages : shown->findChildren<QTabWidget *>())
            for (int page = 0; page < pages->count(); ++page) {
                // A page whose tab is hidden cannot be reached by the user, so its layout is not
                // judged.
                if (!pages->isTabVisible(page))
                    continue;
                pages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                const QStringList pageFaults = LayoutFaults(*shown);
                EXPECT_TRUE(pageFaults.isEmpty()) << window.name << ", page " << pages->tabText(page).toStdString()
                                                  << ":\n" << pageFaults.join(u'\n').toStdString();
            }
    }
}

// The browse dialogs exist only while they run: each is looked at while it is shown.
TEST(DialogLayout, TheBrowseDialogsShowTheirControlsWhole)
{
    const std::pair<const char *, std::function<void()>> runs[] = {
        {"TFolderDialog", [] { TFolderDialog().Execute(); }},
        {"TComputerDialog", [] { TComputerDialog().Execute(); }},
    };
    for (const auto &[name, run] : runs) {
        // Starts out with a fault, so the test fails unless the callback really finds the dialog
        // and replaces this list with the result of the check.
        QStringList faults{QStringLiteral("the dialog was not shown")};
        // Queued before run() because Execute blocks: the zero timer fires only once the dialog's
        // event loop is turning. The reference to faults holds because run() is still on the stack
        // then.
        QTimer::singleShot(0, [&faults] {
            // The dialog's window is not handed out by Execute, so it is looked up as the active
            // modal widget; the cast gives null if there is none or it is no QDialog.
            auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            faults = LayoutFaults(*shown);
            // Ends the dialog's event loop, so that Execute returns and the next dialog gets its
            // turn.
            shown->reject();
        });
        run();
        EXPECT_TRUE(faults.isEmpty()) << name << ":\n" << faults.join(u'\n').toStdString();
    }
}

} // namespace
