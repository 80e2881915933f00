/*
 * Checks how cursor ids resolve to Qt cursors: the first test walks fixed ids, the second stores
 * cursors under id 4321 and reads them back. Nothing here removes a stored cursor, so the second
 * test needs an id that no other code in the same process has stored before it runs.
 */
#include "platform/ui/events/ScreenCursors.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(ScreenCursors, StandardIdsGiveThePlatformShapes)
{
    // The last two rows, -23 and 5, expect the arrow as the fallback.
    const struct
    {
        TCursor id;
        Qt::CursorShape shape;
    } cases[] = {
        {crDefault, Qt::ArrowCursor},  {crNone, Qt::BlankCursor},     {crIBeam, Qt::IBeamCursor},
        {crSizeNS, Qt::SizeVerCursor}, {crSizeWE, Qt::SizeHorCursor}, {crHourGlass, Qt::WaitCursor},
        {crHSplit, Qt::SplitHCursor},  {crVSplit, Qt::SplitVCursor},  {crHandPoint, Qt::PointingHandCursor},
        {crSizeAll, Qt::SizeAllCursor}, {-23, Qt::ArrowCursor},       {5, Qt::ArrowCursor},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenCursor(c.id).shape(), c.shape) << c.id;
}

TEST(ScreenCursors, StoredCursorsReplaceWhatTheIdHeld)
{
    EXPECT_FALSE(HasStoredScreenCursor(4321));
    EXPECT_EQ(ScreenCursor(4321).shape(), Qt::ArrowCursor);
    QPixmap picture(8, 8);
    picture.fill(Qt::black);
    SetScreenCursor(4321, QCursor(picture, 2, 3));
    EXPECT_TRUE(HasStoredScreenCursor(4321));
    EXPECT_EQ(ScreenCursor(4321).shape(), Qt::BitmapCursor);
    EXPECT_EQ(ScreenCursor(4321).hotSpot(), QPoint(2, 3));
    // Storing under an id that already holds a cursor must replace it, so the bitmap shape gives
    // way to the cross.
    SetScreenCursor(4321, QCursor(Qt::CrossCursor));
    EXPECT_EQ(ScreenCursor(4321).shape(), Qt::CrossCursor);
}

} // namespace
