/*
 * Checks which hooks run, and in what order, when a right press opens a view's context menu. The
 * mode handler and the view's events write to one shared list, so a test compares the whole
 * sequence at once. Showing the menu blocks inside the click until the menu closes, so a test that
 * lets it open must first queue a timer that closes it.
 */
#include "library/map/tests/MapViewFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records the menu hooks and cancels the menu when told.
class MenuHandler : public TContainerModeHandler
{
public:
    MenuHandler(TCustomContainer *container, QStringList &calls)
        : TContainerModeHandler(container, 0), calls(calls)
    {
    }
    void BuildPopupMenu(int x, int y, QMenu *menu, bool &handled) override
    {
        calls << QStringLiteral("Build %1 %2").arg(x).arg(y);
        menu->addAction(QStringLiteral("added"));
        // Setting the flag here stops the menu after it has been built but before it is shown.
        handled = cancels;
    }
    void PopupMenuClosed() override { calls << "Closed"; }
    bool cancels = false;
    QStringList &calls;
};

// A shown view with a menu of one item, a recording handler and a right click at (20, 30).
class ContextMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = MakeView(200, 150, true);
        menu.addAction(QStringLiteral("item"));
        view->PopupMenu = &menu;
        // The view owns the handler; the plain pointer is kept so that a test can switch
        // cancelling on.
        handler = static_cast<MenuHandler *>(
            view->AddModeHandler(std::make_unique<MenuHandler>(view.get(), calls)));
        view->SetModeHandler(handler, -1, -1);
        view->OnBeforePopupMenu = [this](QObject *) { calls << "Before"; };
        view->OnAfterPopupMenu = [this](QObject *) { calls << "After"; };
    }
    void click()
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 30),
                          view->mapToGlobal(QPointF(20, 30)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &press);
    }
    QMenu menu;
    QStringList calls;
    MenuHandler *handler = nullptr;
    // Declared last and so destroyed first, while the menu and the list it refers to still exist.
    std::unique_ptr<TCustomContainer> view;
};

} // namespace

TEST_F(ContextMenu, OpensBesideTheClickAfterTheHandlerBuiltIt)
{
    QPoint shownAt;
    QTimer::singleShot(0, [&] {
        shownAt = menu.pos();
        EXPECT_TRUE(view->PopupShowing());
        menu.close();
    });
    click();
    EXPECT_EQ(calls, QStringList({"Build 20 30", "Before", "After", "Closed"}));
    // The menu opens 15 pixels right of and below the click: (20, 30) becomes (35, 45).
    EXPECT_EQ(shownAt, view->mapToGlobal(QPoint(35, 45)));
    EXPECT_EQ(menu.actions().size(), 2);
    EXPECT_FALSE(view->PopupShowing());
}

TEST_F(ContextMenu, HandledInBuildOrInTheEventShowsNothing)
{
    handler->cancels = true;
    click();
    EXPECT_EQ(calls, QStringList({"Build 20 30"}));
    EXPECT_FALSE(view->PopupShowing());

    calls.clear();
    // The event comes before the handler's build hook, so handling it leaves the list empty.
    view->OnPopupMenu = [](TCustomContainer &, QMenu *&, bool &handled) { handled = true; };
    click();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ContextMenu, TheEventMayReplaceTheMenu)
{
    QMenu other;
    other.addAction(QStringLiteral("other"));
    view->OnPopupMenu = [&](TCustomContainer &, QMenu *&m, bool &) { m = &other; };
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(other.isVisible());
        other.close();
    });
    click();
    // The handler adds its item to the replacement, giving two, while the original menu keeps its
    // single one.
    EXPECT_EQ(other.actions().size(), 2);
    EXPECT_EQ(menu.actions().size(), 1);
}
