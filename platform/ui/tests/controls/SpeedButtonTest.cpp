/*
 * Checks that TSpeedButton keeps at most one button down in a group and that a button without a
 * group never stays down.
 */
#include "platform/ui/controls/SpeedButton.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SpeedButton, GroupKeepsOneButtonDown)
{
    QWidget parent;
    TSpeedButton first(&parent), second(&parent), other(&parent);
    first.SetGroupIndex(1);
    second.SetGroupIndex(1);
    other.SetGroupIndex(2);
    other.SetDown(true);
    first.SetDown(true);
    second.SetDown(true);
    EXPECT_FALSE(first.Down());
    EXPECT_TRUE(second.Down());
    EXPECT_TRUE(other.Down());
    // Without AllowAllUp a click leaves the down button down; with it, the click raises it.
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_TRUE(second.Down());
    // Set on one button, the property is read back from the other, because it applies to their
    // whole group.
    second.SetAllowAllUp(true);
    EXPECT_TRUE(first.AllowAllUp());
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_FALSE(second.Down());
}

TEST(SpeedButton, UngroupedButtonNeverStaysDown)
{
    TSpeedButton button;
    int clicks = 0;
    button.OnClick = [&](TSpeedButton *) { ++clicks; };
    // No group index was set, so SetDown(true) has no lasting effect, though a click still calls
    // OnClick.
    button.SetDown(true);
    EXPECT_FALSE(button.Down());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.Down());
}
