/*
 * Checks how TCustomImageList handles sparse indexes, cuts a strip into pictures, and reports
 * changes and its own destruction.
 */
#include "platform/ui/drawing/CustomImageList.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QImage Filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(CustomImageList, IndexesMayHaveGaps)
{
    TCustomImageList list;
    // Setting index 5 on an empty list makes Count 6, and a skipped index such as 2 gives a null
    // image.
    list.SetImage(5, Filled(16, 16, Qt::red));
    EXPECT_EQ(list.Count(), 6);
    EXPECT_FALSE(list.HasImage(2));
    EXPECT_TRUE(list.Image(2).isNull());
    EXPECT_TRUE(list.HasImage(5));
    EXPECT_FALSE(list.HasImage(-1));
    EXPECT_FALSE(list.HasImage(6));
}

TEST(CustomImageList, AStripIsCutByTheListWidthWithTheMaskTransparent)
{
    QImage strip = Filled(40, 16, Qt::green);
    // Pictures are 16 wide here, so x 17 of the strip becomes x 1 of picture 1.
    strip.setPixelColor(17, 3, QColor(0xFF, 0x00, 0xFF));
    TCustomImageList list;
    EXPECT_EQ(list.AddMasked(strip, Colors::clFuchsia), 0);
    ASSERT_EQ(list.Count(), 2) << "the 8 pixels at the right end make no picture";
    EXPECT_EQ(list.Image(1).pixelColor(1, 3).alpha(), 0);
    EXPECT_EQ(list.Image(1).pixelColor(2, 3), QColor(Qt::green));
}

TEST(CustomImageList, HoldersHearOfChangesAndOfDestruction)
{
    auto *list = new TCustomImageList;
    QPointer<TCustomImageList> holder(list);
    QSignalSpy changed(list, &TCustomImageList::Changed);
    list->Add(Filled(16, 16, Qt::blue));
    list->Clear();
    // Add and Clear each send one Changed signal.
    EXPECT_EQ(changed.count(), 2);
    delete list;
    EXPECT_TRUE(holder.isNull());
}

} // namespace
