/*
 * Checks the rules for the width of a combo's dropped list and for the text of its automatic hint.
 * Each test fills a plain input struct, calls the rule and then changes a field or two, so an
 * expectation also rests on what earlier lines left set. No widget is created: the pixel sizes are
 * given numbers, not measured fonts.
 */
#include "library/controls/combos/ComboEditRules.h"

#include <gtest/gtest.h>

TEST(ComboEditRules, DroppedWidth)
{
    DroppedWidthInput automatic;
    automatic.autoDroppedWidth = true;
    automatic.widestItem = 300;
    automatic.itemCount = 5;
    automatic.scrollBarWidth = 17;
    automatic.controlWidth = 120;
    EXPECT_EQ(ComboDroppedWidth(automatic), 307);
    // Ten items need a scroll bar where five did not, so its 17 pixels join 300 + 7.
    automatic.itemCount = 10;
    EXPECT_EQ(ComboDroppedWidth(automatic), 307 + 17);
    automatic.editOrListStyle = false; // owner-draw styles use DroppedWidth
    automatic.droppedWidth = 0;
    EXPECT_EQ(ComboDroppedWidth(automatic), 120);

    DroppedWidthInput fixed;
    fixed.controlWidth = 120;
    fixed.droppedWidth = 3;
    EXPECT_EQ(ComboDroppedWidth(fixed), 120);
    fixed.droppedWidth = 250;
    EXPECT_EQ(ComboDroppedWidth(fixed), 250);
}

TEST(ComboEditRules, AutoHint)
{
    AutoHintInput clipped;
    clipped.text = QStringLiteral("a long text");
    clipped.textWidth = 200;
    clipped.clientWidth = 100;
    clipped.scrollBarWidth = 17;
    clipped.simple = QStringLiteral("A");
    EXPECT_EQ(ComboAutoHint(clipped), QStringLiteral("A\n(a long text)"));
    clipped.format = QStringLiteral("%s");
    EXPECT_EQ(ComboAutoHint(clipped), QStringLiteral("a long text"));
    // Just %s is filled in; the other percent sequences stay as typed.
    clipped.format = QStringLiteral("%d %s %x %%");
    EXPECT_EQ(ComboAutoHint(clipped), QStringLiteral("%d a long text %x %%"));
    clipped.format.clear();
    clipped.simple.clear();
    EXPECT_EQ(ComboAutoHint(clipped), QStringLiteral("a long text"));

    AutoHintInput fits = clipped;
    fits.simple = QStringLiteral("A");
    // This is 77, the widest text that still fits the edit style.
    fits.textWidth = 100 + 1 - 17 - 7;
    EXPECT_EQ(ComboAutoHint(fits), QStringLiteral("A"));
    fits.editStyle = false; // the list style has a pixel less
    EXPECT_EQ(ComboAutoHint(fits), QStringLiteral("A\n(a long text)"));

    AutoHintInput disabled = clipped;
    disabled.simple = QStringLiteral("A");
    disabled.enabled = false;
    EXPECT_EQ(ComboAutoHint(disabled), QStringLiteral("A"));
}
