/*
 * Checks the layout arithmetic of an edit with parts at its right edge through tables of plain
 * numbers, then the painting of the drop-down button through a grabbed image. The layout functions
 * need no widget. The painting test installs the global DropDownArrowPainter hook and has to clear
 * it again before it ends.
 */
#include "library/controls/edits/ComplexEditLayout.h"

#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/tests/edits/ComplexEditTesting.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PlatformHooks.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

TEST(ComplexEditLayoutTest, MarginsKeepTheTextClearOfTheParts)
{
    struct Case
    {
        ComplexEditParts parts;
        int left;
        int right;
    };
    // The right margin adds up the visible parts: 16 + 16 = 32, and a hidden part's width is
    // ignored. The last row adds the extra 10 to 12. The left margin is 1 only in the row whose
    // final flag is false.
    const Case cases[] = {
        {{true, 16, true, 16, 0, true}, 0, 32},
        {{false, 16, true, 18, 0, true}, 0, 19}, // the button alone keeps one pixel more
        {{true, 16, false, 16, 0, true}, 0, 16},
        {{false, 16, false, 16, 0, false}, 1, 0},
        {{true, 12, false, 16, 10, true}, 0, 22},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LeftTextMargin(c.parts), c.left);
        EXPECT_EQ(RightTextMargin(c.parts), c.right);
    }
}

TEST(ComplexEditLayoutTest, ValueTextFollowsTheAlignmentButNeverLeavesTheLeftEdge)
{
    EXPECT_EQ(ValueTextLeft(Qt::AlignLeft, 100, 32, 40, true), 1);
    // 100 - 32 - 40 leaves 28, less 2 with the flag set and less 1 without it.
    EXPECT_EQ(ValueTextLeft(Qt::AlignRight, 100, 32, 40, true), 26);
    EXPECT_EQ(ValueTextLeft(Qt::AlignRight, 100, 32, 40, false), 27);
    // Half of 100 - 32 - 41 = 27, rounded down.
    EXPECT_EQ(ValueTextLeft(Qt::AlignHCenter, 100, 32, 41, true), 13);
    // 50 - 32 - 40 is negative, so the text is held at 1 and runs over on the right instead.
    EXPECT_EQ(ValueTextLeft(Qt::AlignRight, 50, 32, 40, true), 1);
}

TEST(ComplexEditLayoutTest, AutoSizeHeightAndComboRows)
{
    EXPECT_EQ(AutoSizeHeight(96, true), 21);
    EXPECT_EQ(AutoSizeHeight(96, false), 17);
    // 21 * 120 / 96 = 26.25, which becomes 26.
    EXPECT_EQ(AutoSizeHeight(120, true), 26);

    struct Case
    {
        int items;
        int dropDownCount;
        int rows;
        bool scrollBar;
    };
    // With a count of 0, up to ten items are all shown, while eleven drop to 8 rows with a scroll
    // bar. An explicit count is a plain upper limit.
    const Case cases[] = {{15, 0, 8, true}, {10, 0, 10, false}, {11, 0, 8, true},
                          {6, 5, 5, true},  {5, 5, 5, false},   {0, 0, 0, false}};
    for (const Case &c : cases) {
        const ComboListRows rows = ComboRows(c.items, c.dropDownCount);
        EXPECT_EQ(rows.rows, c.rows) << c.items << " items, count " << c.dropDownCount;
        EXPECT_EQ(rows.scrollBar, c.scrollBar) << c.items << " items, count " << c.dropDownCount;
    }
}

// The button's face under its drop-down arrow comes from the installed painter, asked with the
// state the button is in; without a painter, or with a glyph, the button draws itself.
TEST(ComplexEditLayoutTest, TheDropDownArrowPainterPaintsTheButtonFace)
{
    CountingEdit edit;
    edit.SetButtonShow(true);
    edit.resize(120, 21);
    edit.show();
    TComboSpeedButton *button = edit.Button();
    ASSERT_NE(button, nullptr);
    const QColor painted(0xAB, 0x12, 0xCD);
    std::vector<int> kinds;
    DropDownArrowPainter = [&](std::uint8_t kind, TCanvas &canvas, const QRect &rect) {
        kinds.push_back(kind);
        canvas.Painter().fillRect(rect, painted);
    };
    // Each call renders the button once and so asks the painter once; the corner pixel tells who
    // painted the face.
    const auto face = [&] { return button->grab().toImage().pixelColor(1, 1); };
    EXPECT_EQ(face(), painted);
    button->setAttribute(Qt::WA_UnderMouse, true);
    face();
    button->setDown(true);
    face();
    button->setAttribute(Qt::WA_UnderMouse, false);
    face();
    button->setDown(false);
    // One entry per grab: 0 at rest, 2 under the mouse, 5 pressed under the mouse, 4 pressed
    // without it.
    EXPECT_EQ(kinds, (std::vector<int>{0, 2, 5, 4}));

    QPixmap glyph(8, 8);
    glyph.fill(Qt::green);
    button->SetGlyph(glyph);
    EXPECT_NE(face(), painted);
    button->SetGlyph(QPixmap());
    // The hook captures locals by reference, so it must not outlive this test.
    DropDownArrowPainter = nullptr;
    EXPECT_NE(face(), painted);
}
