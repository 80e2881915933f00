/*
 * Tests the menus attached to property rows: how verbs become popup items, how a menu is copied,
 * and how a chosen verb runs. The first tests inspect the built QMenu or the copied verbs
 * directly. The later ones open a real popup on a shown tree, which blocks the caller, so the
 * choice is queued with PickVerbWhenOpen before Popup is called.
 */
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/properties/PropertyTree.h"
#include "library/trees/tests/properties/TestProperties.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives a verb something to run, since a verb with an empty procedure is disabled even when it is
// added as enabled.
const TPropertyVerbProcedure NoOp = [](TProperty *, TPropertyVerbProc *) {};

TEST(PropertyMenu, SeparatorsAndVerbsWithoutAProcedureAreDisabled)
{
    TRootProperties list;
    TPropertyMenu *menu = AddTestText(&list, "row", 1)->AddMenu(true);
    menu->AddVerb("Открыть", -1, NoOp, true);
    menu->AddSeparator();
    menu->AddVerb("Без процедуры", -1, {}, true);
    menu->AddVerb("Выключено", -1, NoOp, false);
    const std::unique_ptr<QMenu> popup = menu->BuildPopupMenu();
    const QList<QAction *> items = popup->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_FALSE(items[3]->isEnabled());
    EXPECT_EQ(items[0]->text(), "Открыть");
}

TEST(PropertyMenu, AssignCopiesVerbsDeeply)
{
    TRootProperties list;
    TProperty *row = AddTestText(&list, "row", 1);
    TPropertyMenu *source = row->AddMenu(true);
    auto *container = source->AddVerb<TPropertyVerbContainerProc>("Слой", 4, NoOp, true);
    source->AddSeparator();
    TPropertyMenu copy;
    copy.Assign(source);
    ASSERT_EQ(copy.GetVerbCount(), 2);
    EXPECT_NE(dynamic_cast<TPropertyVerbContainerProc *>(copy.GetVerb(0)), nullptr) << "the same class";
    // Changing the source after the copy shows that the copy owns its verbs instead of sharing
    // them.
    container->Caption = "changed";
    EXPECT_EQ(copy.GetVerb(0)->Caption, "Слой");
    EXPECT_EQ(copy.GetVerb(0)->ImageIndex, 4);
    try {
        // Two verbs were copied, so 0 and 1 are valid and 2 is the first index out of range.
        copy.GetVerb(2);
        ADD_FAILURE();
    } catch (const EPropertyError &error) {
        EXPECT_EQ(error.Message(), "Недопустимый номер команды меню в свойстве");
    }
}

// Picks the verb at the index from the popup menu that is open, once it opens.
void PickVerbWhenOpen(int index)
{
    // The zero timer fires only once an event loop runs, which is the one inside the open popup;
    // called directly, this code would find no active popup.
    QTimer::singleShot(0, [index] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->actions().at(index)->trigger();
        // Triggering an action from code does not close the menu, so without this the popup would
        // stay open and Popup would not return.
        popup->close();
    });
}

TEST(PropertyMenu, AChosenVerbRunsBeforePopupReturns)
{
    TPropertyTree tree;
    tree.resize(300, 200);
    tree.show();
    TProperties *root = tree.Properties();
    TProperty *row = AddTestText(root, "row", 1);
    TPropertyMenu *menu = row->AddMenu(true);
    TProperty *ranFor = nullptr;
    menu->AddVerb("Первая", -1, NoOp, true);
    // Capturing the local by reference works because the verb has run by the time Popup returns.
    menu->AddVerb("Вторая", -1, [&](TProperty *property, TPropertyVerbProc *) { ranFor = property; }, true);
    PickVerbWhenOpen(1);
    menu->Popup(tree.mapToGlobal(QPoint(100, 20)), QRect(tree.mapToGlobal(QPoint(80, 0)), QSize(20, 20)));
    EXPECT_EQ(ranFor, row);
}

TEST(PropertyMenu, AVerbThatRefillsThePageEndsThePopupSafely)
{
    TPropertyTree tree;
    tree.resize(300, 200);
    tree.show();
    TTreeProperties *root = tree.Properties();
    TPropertyMenu *menu = AddTestText(root, "row", 1)->AddMenu(true);
    bool refilled = false;
    menu->AddVerb("Заново", -1,
                  [&](TProperty *, TPropertyVerbProc *) {
                      root->BeginUpdate();
                      root->Clear();
                      AddTestText(root, "new row", 2);
                      root->EndUpdate(true);
                      refilled = true;
                  },
                  true);
    PickVerbWhenOpen(0);
    // The verb clears away the row that owns this menu while Popup is still on the stack. Popup
    // has to finish without that row, and the test reads only root afterwards.
    menu->Popup(tree.mapToGlobal(QPoint(100, 20)), QRect(tree.mapToGlobal(QPoint(80, 0)), QSize(20, 20)));
    EXPECT_TRUE(refilled);
    ASSERT_EQ(root->GetCount(), 1);
    EXPECT_EQ(root->GetItem(0)->Name(), "new row");
}

} // namespace
