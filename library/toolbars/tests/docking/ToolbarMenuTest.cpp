/*
 * Tests the context menu that FillToolbarMenu builds from a toolbar set, a host and the toolbar or
 * button under the cursor, plus the switch that hides and shows the whole host. A test builds
 * toolbars on a ToolbarForm, fills a plain QMenu, finds entries by their text and triggers them,
 * then checks the effect on the toolbars themselves. The customize command also depends on the
 * global hook OnCustomizeToolbars, which has to be set before the menu is filled.
 */
#include "library/toolbars/docking/ToolbarMenu.h"
#include "library/toolbars/tests/docking/ApplyFixture.h"

#include <gtest/gtest.h>

#include <QMenu>

namespace {
QAction *FindItem(QMenu &menu, const QString &text)
{
    // The search is depth first and compares the exact text, so a mnemonic ampersand must be part
    // of the text asked for. An entry that opens a submenu is compared itself before its submenu
    // is searched.
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction *inner = FindItem(*action->menu(), text))
                return inner;
    }
    return nullptr;
}

struct HookGuard
{
    // The hook is global and the test's lambda refers to a local variable, so the hook is cleared
    // even when an ASSERT leaves the test early.
    ~HookGuard() { OnCustomizeToolbars = nullptr; }
};
}

TEST(ToolbarMenu, ListsTheHostsToolbarsAndTheLayoutCommands)
{
    HookGuard guard;
    ToolbarForm f;
    TDockableToolbar &main = f.AddFixed(QStringLiteral("Main"));
    f.AddFixed(QStringLiteral("ToolbarMenu"));
    f.AddFixed(QStringLiteral("Off")).setEnabled(false);
    QMenu menu;
    FillToolbarMenu(*f.toolbars, *f.host, menu, &main, nullptr);
    ASSERT_NE(FindItem(menu, QStringLiteral("Main")), nullptr);
    EXPECT_TRUE(FindItem(menu, QStringLiteral("Main"))->isChecked());
    EXPECT_TRUE(FindItem(menu, QStringLiteral("Main"))->font().bold());
    ASSERT_NE(FindItem(menu, QStringLiteral("ToolbarMenu")), nullptr);
    // This toolbar is listed but its entry is greyed, while the disabled toolbar "Off" gets no
    // entry.
    EXPECT_FALSE(FindItem(menu, QStringLiteral("ToolbarMenu"))->isEnabled());
    EXPECT_EQ(FindItem(menu, QStringLiteral("Off")), nullptr);
    EXPECT_NE(FindItem(menu, QStringLiteral("По у&молчанию")), nullptr);
    // No hook is set yet and no button was passed, so neither the customize nor the delete command
    // appears.
    EXPECT_EQ(FindItem(menu, QStringLiteral("&Настройка...")), nullptr);
    EXPECT_EQ(FindItem(menu, QStringLiteral("Удалить кнопку")), nullptr);

    FindItem(menu, QStringLiteral("Main"))->trigger();
    EXPECT_TRUE(main.isHidden());

    bool customized = false;
    OnCustomizeToolbars = [&customized](TDocToolbars &) { customized = true; };
    FillToolbarMenu(*f.toolbars, *f.host, menu, &main, nullptr);
    ASSERT_NE(FindItem(menu, QStringLiteral("&Настройка...")), nullptr);
    FindItem(menu, QStringLiteral("&Настройка..."))->trigger();
    EXPECT_TRUE(customized);
}

TEST(ToolbarMenu, DeletesTheButtonItWasOpenedOn)
{
    ToolbarForm f;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.AddItem(-1, ikSeparator, -1, {}, {}, QStringLiteral("a"));
    user.AddItem(-1, ikSeparator, -1, {}, {}, QStringLiteral("b"));
    f.Apply();
    TAcceptToolbar *control = f.Control(user.Id);
    QMenu menu;
    // Index 1 is the button of item "b", so "a" has to be the one that survives.
    FillToolbarMenu(*f.toolbars, *f.host, menu, control, Buttons(*control)[1]);
    ASSERT_NE(FindItem(menu, QStringLiteral("Свойства кнопки...")), nullptr);
    FindItem(menu, QStringLiteral("Удалить кнопку"))->trigger();
    ASSERT_EQ(user.GetItemCount(), 1);
    EXPECT_EQ(user.GetItem(0).Name, QStringLiteral("a"));
    // No event loop runs here, so deferred deletions are delivered by hand before the buttons are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Buttons(*control).size(), 1);
}

TEST(ToolbarMenu, SwitchAllHidesTheHostAndShowsTheEnabledToolbars)
{
    ToolbarForm f;
    TDockableToolbar &main = f.AddFixed(QStringLiteral("Main"));
    TDockableToolbar &off = f.AddFixed(QStringLiteral("Off"));
    off.setEnabled(false);
    // Hidden beforehand, so that switching on has to show it again rather than leave it as it was.
    main.hide();
    f.toolbars->SwitchAll(false);
    EXPECT_TRUE(f.host->isHidden());
    f.toolbars->SwitchAll(true);
    EXPECT_FALSE(f.host->isHidden());
    EXPECT_FALSE(main.isHidden());
    EXPECT_TRUE(off.isHidden());
}
