/*
 * Checks that Qt keys and 16-bit virtual key numbers convert both ways for a table of keys, and
 * that a key or number without a counterpart gives 0.
 */
#include "platform/ui/events/VirtualKeys.h"

#include <Qt>
#include <gtest/gtest.h>

TEST(VirtualKeys, TheNumbersKeyHandlersExchange)
{
    struct Case { int Qt; std::uint16_t Virtual; };
    const Case cases[] = {{Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_Insert, 45},
                          {Qt::Key_0, '0'},     {Qt::Key_9, '9'},     {Qt::Key_M, 77},
                          {Qt::Key_S, 83},      {Qt::Key_Backspace, 8}, {Qt::Key_F2, 0x71}};
    for (const Case &c : cases) {
        EXPECT_EQ(VirtualKeyOfQtKey(c.Qt), c.Virtual) << c.Qt;
        EXPECT_EQ(QtKeyOfVirtualKey(c.Virtual), c.Qt) << c.Virtual;
    }
    // Enter is checked in one direction only, unlike the table rows.
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Enter), 0x0D);
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Eacute), 0);
    EXPECT_EQ(QtKeyOfVirtualKey(0xFF), 0);
}
