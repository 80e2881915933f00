/*
 * Table-driven checks of rectangle editing: where the numbered handles lie and which cursor they
 * show, which handle a point hits, and how a resized rectangle is brought back to a proportion.
 * The loops tag a failure with the handle, kind or point of its case. Functions that change their
 * argument in place get a fresh copy per case, so no case sees the result of an earlier one.
 */
#include "library/core/geometry/RectAspect.h"
#include "library/core/geometry/RectHandles.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RectHandles, PositionsAndCursors)
{
    // The side of 11 is odd, so the middle shows how halves round: 11 / 2 gives 5. Sizing handles
    // lie 7 outside the edges, at -7 and 11 + 7 = 18, rotation handles 14 outside, at -14 and 25.
    const TRect r{0, 0, 11, 11};
    struct Case { int number; TPoint point; int cursor; };
    const Case cases[] = {
        {0, {-7, -7}, Cursors::crSizeNWSE}, {1, {5, -7}, Cursors::crSizeNS},
        {3, {18, 5}, Cursors::crSizeWE},    {6, {-7, 18}, Cursors::crSizeNESW},
        {9, {25, -14}, 193},                {11, {-14, 25}, 191},
        {12, {0, -16}, 233},                {15, {27, 11}, 238},
        {19, {-16, 0}, 237},
    };
    for (const Case &c : cases) {
        TPoint p{99, 99};
        GetRectHandlePoint(r, c.number, p);
        EXPECT_EQ(p, c.point) << c.number;
        EXPECT_EQ(GetRectHandleCursor(c.number), c.cursor) << c.number;
    }
    // Numbers past the last handle leave the caller's point as it was, so a caller has to set it
    // first.
    TPoint unchanged{99, 99};
    GetRectHandlePoint(r, 20, unchanged);
    EXPECT_EQ(unchanged, (TPoint{99, 99}));
    EXPECT_EQ(GetRectHandleCursor(20), Cursors::crDefault);
    EXPECT_EQ(GetRectHandleCursor(-1), Cursors::crDefault);
}

TEST(RectHandles, FindsOnlySizingAndRotationHandlesStrictlyWithinTolerance)
{
    // Handle 0 lies at (-7, -7) and handle 8 at (-14, -14). The point (-10, -11) is 5 away from
    // both, which makes it a tie.
    const TRect r{0, 0, 100, 50};
    struct Case { TPoint p; int tolerance; int handle; };
    const Case cases[] = {
        {{-7, -7}, 1, 0},
        {{-7, -7}, 0, -1},
        {{-7, -4}, 3, -1},   // exactly at the tolerance
        {{-7, -4}, 4, 0},
        {{-10, -11}, 6, 0},  // as near to handle 0 as to handle 8: the lower number
        {{100, -16}, 3, -1}, // a skew handle
        {{114, 64}, 2, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindRectHandle(r, c.p, c.tolerance), c.handle) << c.p << " tol " << c.tolerance;
}

TEST(RectAspect, KindsKeepTheProportion)
{
    const TDoubleRect wide = DoubleRect(0, 0, 20, 10);
    const TDoubleRect tall = DoubleRect(0, 0, 10, 20);
    struct Case { TDoubleRect r; int kind; TDoubleRect result; };
    // Corner kinds 0, 2 and 4 lengthen the shorter side, and the kind picks the edge that moves.
    // Kind 3 derives the height from the width, kind 1 the width from the height, both around the
    // middle. Kind -1 takes the mean of both sides, (20 + 10) / 2 = 15, around the centre.
    const Case cases[] = {
        {wide, 0, DoubleRect(0, 0, 20, 20)},
        {wide, 4, DoubleRect(0, -10, 20, 10)},
        {tall, 0, DoubleRect(-10, 0, 10, 20)},
        {tall, 2, DoubleRect(0, 0, 20, 20)},
        {wide, 3, DoubleRect(0, -5, 20, 15)},
        {wide, 1, DoubleRect(5, 0, 15, 10)},
        {DoubleRect(-10, -5, 10, 5), -1, DoubleRect(-7.5, -7.5, 7.5, 7.5)},
        {wide, 9, wide},
    };
    for (const Case &c : cases) {
        TDoubleRect r = c.r;
        KeepRectAspect(r, c.kind, 1, 1);
        EXPECT_EQ(r, c.result) << "kind " << c.kind << " of " << c.r;
    }
    TDoubleRect r = wide;
    // At 4 to 1 a width of 20 needs a height of 5, centred on 5: from 2.5 to 7.5.
    KeepRectAspect(r, 3, 4, 1);
    EXPECT_EQ(r, DoubleRect(0, 2.5, 20, 7.5));
}

TEST(RectAspect, DeviceRectangleByHandle)
{
    struct Case { TRect r; int handle; double ratioX, ratioY; TRect result; };
    const Case cases[] = {
        // Handle h resizes by kind (h + 7) mod 8, on the rectangle read with y upwards.
        {{0, 0, 20, 10}, 3, 1, 1, {0, 0, 20, 20}},
        // Kind 3 fits the height around the middle: 2.5 and 7.5 round to even.
        {{0, 0, 20, 10}, 4, 4, 1, {0, 2, 20, 8}},
        {{0, 0, 20, 10}, 8, 1, 1, {0, 0, 20, 10}},
        {{0, 0, 20, 10}, -1, 1, 1, {0, 0, 20, 10}},
        // A proportion that is no number keeps what cannot be computed.
        {{0, 0, 20, 10}, 4, std::numeric_limits<double>::quiet_NaN(), 1, {0, 0, 20, 10}},
    };
    for (const Case &c : cases) {
        TRect r = c.r;
        KeepIntRectAspect(r, c.handle, c.ratioX, c.ratioY);
        EXPECT_EQ(r, c.result) << "handle " << c.handle;
    }
}
