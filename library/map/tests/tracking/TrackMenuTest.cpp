/*
 * Builds the context menu for a running input from the number of points entered, and checks its
 * entries by position, its shortcuts and the command passed to the callback.
 */
#include "library/map/tracking/TrackMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

TEST(TrackMenu, EntriesKeysAndTheDeletionRule)
{
    int chosen = -1;
    std::unique_ptr<QMenu> menu = BuildTrackMenu(nullptr, 1, [&](int command) { chosen = command; });
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 19);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("Отменить ввод"));
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(actions[6]->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(actions[18]->text(), QString::fromUtf8("Перпендикуляр от створа..."));
    EXPECT_EQ(actions[18]->data().toInt(), 18);
    // One point: nothing to delete.
    EXPECT_FALSE(actions[2]->isEnabled());
    // The callback gets the entry's command, not its position: entry 13 reports 20.
    actions[13]->trigger();
    EXPECT_EQ(chosen, 20);
    EXPECT_TRUE(BuildTrackMenu(nullptr, 2, [](int) {})->actions()[2]->isEnabled());
}
