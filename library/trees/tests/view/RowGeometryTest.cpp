/*
 * Checks with fixed numbers where LayOutRow puts the parts of a tree row, and how DraggedRowCount
 * turns a mouse position into a row height. The tests build plain input structures and need no
 * widget, so a failure points at the arithmetic and not at painting.
 */
#include "library/trees/view/RowGeometry.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase
{
    const char *name;
    bool showRoot;
    int level;
    int imagesWidth;
    int imageIndex;
    int stateIndex;
    int rowLeft;
    int buttonLeft;
    int stateLeft; // -1 without a state picture
    int imageLeft; // -1 without images
    int textLeft;
};

// The expected caption position adds up from the left: row left, one indent per level, one more
// with the root shown, 3 pixels, then 16 for a state picture and 16 for an image. Scrolled by 10
// at level 1 this is -10 + 38 + 3 + 16 = 47. An image index of -1 keeps the image position at 22
// but takes no width, so the caption starts there too.
TEST(RowGeometry, PlacesButtonStateImageAndText)
{
    const GeometryCase cases[] = {
        {"root shown, level 0", true, 0, 0, -1, -1, 0, 0, -1, -1, 22},
        {"root hidden, level 0", false, 0, 0, -1, -1, 0, -19, -1, -1, 3},
        {"root shown, level 2", true, 2, 0, -1, -1, 0, 38, -1, -1, 60},
        {"root hidden, level 2", false, 2, 0, -1, -1, 0, 19, -1, -1, 41},
        {"images, index 3", true, 0, 16, 3, -1, 0, 0, -1, 22, 38},
        {"images, no image index", true, 0, 16, -1, -1, 0, 0, -1, 22, 22},
        {"state picture and image", true, 0, 16, 0, 1583, 0, 0, 22, 38, 54},
        {"state index 0 takes no place", true, 0, 16, 0, 0, 0, 0, -1, 22, 38},
        {"scrolled by 10", true, 1, 16, 2, -1, -10, 9, -1, 31, 47},
    };
    for (const GeometryCase &c : cases) {
        RowLayoutInput input;
        input.Row = QRect(c.rowLeft, 0, 300, 16);
        input.Level = c.level;
        input.ShowRoot = c.showRoot;
        input.Indent = 19;
        input.StateImagesWidth = 16;
        input.StateIndex = c.stateIndex;
        input.ImagesWidth = c.imagesWidth;
        input.ImageIndex = c.imageIndex;
        input.TextWidth = 30;
        const RowLayout layout = LayOutRow(input);
        EXPECT_EQ(layout.Button.left(), c.buttonLeft) << c.name;
        EXPECT_EQ(layout.Button.width(), 24) << c.name;
        EXPECT_EQ(layout.StateImage.isEmpty() ? -1 : layout.StateImage.left(), c.stateLeft) << c.name;
        EXPECT_EQ(layout.Image.isEmpty() ? -1 : layout.Image.left(), c.imageLeft) << c.name;
        EXPECT_EQ(layout.Text.left(), c.textLeft) << c.name;
        // The caption rectangle is 7 pixels wider than the text: 30 + 7.
        EXPECT_EQ(layout.Text.width(), 37) << c.name;
    }
}

// Level 1 with the root hidden has no indent before its button, so the button starts at the
// scrolled row's left, -10. Only offsets 4 to 18 of its 24 pixels count as a hit.
TEST(RowGeometry, TheButtonIsHitWhereItIsDrawn)
{
    RowLayoutInput input;
    input.Row = QRect(-10, 0, 300, 16);
    input.Level = 1;
    input.ShowRoot = false;
    const RowLayout layout = LayOutRow(input);
    const int left = layout.Button.left();
    EXPECT_EQ(left, -10);
    EXPECT_FALSE(layout.IsOnButton(QPoint(left + 3, 7)));
    EXPECT_TRUE(layout.IsOnButton(QPoint(left + 4, 7)));
    EXPECT_TRUE(layout.IsOnButton(QPoint(left + 18, 7)));
    EXPECT_FALSE(layout.IsOnButton(QPoint(left + 19, 7)));
}

TEST(RowGeometry, AnEmptyCaptionIsFivePixelsWide)
{
    RowLayoutInput input;
    input.Row = QRect(0, 0, 300, 16);
    input.EmptyText = true;
    EXPECT_EQ(LayOutRow(input).Text.width(), 5);
}

// The row count is the distance from the row's top divided by the item height, rounded, then
// limited.
TEST(RowGeometry, DraggedRowsRoundAndStayWithinTheLimits)
{
    const struct
    {
        int y, top, itemHeight, minRows, maxRows, rows;
    } cases[] = {
        {60, 0, 16, 1, 20, 4},  // 3.75 item heights
        {55, 0, 16, 1, 20, 3},  // 3.44
        {-40, 0, 16, 1, 20, 1}, // never below one row
        {20, 0, 16, 3, 20, 3},  // not below the minimum
        {900, 0, 16, 1, 5, 5},  // not above the maximum
        {60, 0, 0, 1, 20, 0},   // no item height: no drag
    };
    for (const auto &c : cases)
        EXPECT_EQ(DraggedRowCount(c.y, c.top, c.itemHeight, c.minRows, c.maxRows), c.rows) << c.y;
}

} // namespace
