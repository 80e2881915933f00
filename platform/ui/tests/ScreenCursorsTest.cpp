/*
 * Checks in one table which Qt shape ScreenCursor gives for each cursor id.
 */
#include "platform/ui/ScreenCursors.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenCursors, StandardIdsGiveThePlatformShapes)
{
    // The last two rows use bare numbers, -23 and 5, and expect the arrow, the same shape as
    // crDefault.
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

} // namespace
