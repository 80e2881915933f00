/*
 * Tests the arithmetic behind the drop-down panes without creating a widget: mouse points become
 * angles, times or calendar dates, and ranges select presets, ticks and labels. Screen coordinates
 * grow downwards, and the dials in these tables are centred on (50, 50). Results from trigonometry
 * are compared with a tolerance, while dates and table entries must match exactly.
 */
#include "library/controls/panes/AngleDialTables.h"
#include "library/controls/panes/PaneGeometry.h"

#include <gtest/gtest.h>

TEST(PaneGeometry, AngleDialDragFollowsOriginAndRange)
{
    // The same point gives different angles by origin: (10, 50) is 270 clockwise from the top but
    // 180 counter-clockwise from the right. A range reaching below zero turns 270 into -90 before
    // any limit applies, and a range starting at 1 lifts 0 to 1.
    struct Case { int x; int y; TAngleOrigin origin; TAngleRange range; double expected; };
    const Case cases[] = {
        {50, 90, aoTopCW, ar90_90, 90},         // bottom: 180 lies outside and is clamped
        {10, 50, aoTopCW, arUnlimited, 270},    // 9 o'clock
        {10, 50, aoRightCCW, arUnlimited, 180},
        {90, 50, aoTopCW, ar0_90, 90},
        {50, 10, aoRightCCW, ar0_90, 90},
        {10, 50, aoTopCW, ar180_180, -90},
        {10, 50, aoTopCW, ar1_270, 270},
        {50, 10, aoTopCW, ar1_179, 1},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(AngleDialDragAngle(c.x, c.y, 50, 50, c.origin, c.range), c.expected, 1e-9)
            << c.x << "," << c.y << " range " << c.range;
}

TEST(PaneGeometry, ClockDragTakesTheNearerHalfOfTheDay)
{
    // The whole part of the value is the day, and it must come back unchanged. Only the fraction
    // follows the mouse.
    const TDateTime day = 39873;
    struct Case { double now; int x; int y; double expected; };
    const Case cases[] = {
        {14.0 / 24, 90, 50, 15.0 / 24}, // 3 o'clock
        {2.0 / 24, 90, 50, 3.0 / 24},
        {9.0 / 24, 90, 50, 15.0 / 24},  // as near to 03:00 as to 15:00
        {11.0 / 24, 50, 10, 12.0 / 24}, // 12 o'clock
        {20.0 / 24, 50, 90, 18.0 / 24}, // 6 o'clock
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ClockDragValue(c.x, c.y, 50, 50, day + c.now), day + c.expected, 1e-9) << c.now * 24;
}

TEST(PaneGeometry, MonthGridStartsOnTheMondayBeforeTheFirst)
{
    // 1 March 2009 is a Sunday, so the first row has to begin six days earlier. When the first is
    // itself a Monday, as in the next check, no row is put before it.
    EXPECT_EQ(CalendarFirstCell(EncodeDate(2009, 3, 17)), EncodeDate(2009, 2, 23));
    EXPECT_EQ(CalendarFirstCell(EncodeDate(2010, 2, 10)), EncodeDate(2010, 2, 1)); // a Monday
    const TDateTime first = EncodeDate(2009, 2, 23);
    EXPECT_EQ(CalendarDateAt(first, 10, 20), first);
    // The column is (169 - 4) / 27 = 6 and the row (93 - 16) / 15 = 5, both cut to whole numbers,
    // so the cell is 5 * 7 + 6 = 41 days after the first.
    EXPECT_EQ(CalendarDateAt(first, 4 + 27 * 6 + 3, 16 + 15 * 5 + 2), first + 41);
    // Below the grid: a date after the six shown weeks.
    EXPECT_EQ(CalendarDateAt(first, 10, 16 + 15 * 7), first + 49);
}

TEST(PaneGeometry, SegmentDistances)
{
    const QPointF a(0, 0);
    const QPointF b(10, 0);
    EXPECT_DOUBLE_EQ(DistanceToSegment(QPointF(5, 3), a, b), 3);
    // The point lies past the end of the segment, so the distance runs to b: 3 across and 4 down
    // give 5, where the endless line would give 4.
    EXPECT_DOUBLE_EQ(DistanceToSegment(QPointF(13, 4), a, b), 5);
    EXPECT_DOUBLE_EQ(DistanceToSegment(QPointF(-3, 4), a, b), 5);
    // So short a segment is measured from its first end alone. The true nearest point, (0.5, 0.5),
    // would give about 4.3.
    EXPECT_DOUBLE_EQ(DistanceToSegment(QPointF(3, 4), a, QPointF(0.5, 0.5)), 5); // a point
}

TEST(AngleDialTables, PresetsAndTicksByRange)
{
    EXPECT_EQ(AnglePresets(arUnlimited), (std::array{0, 90, 180, 270}));
    EXPECT_EQ(AnglePresets(ar1_270), (std::array{30, 45, 90, 180}));
    EXPECT_EQ(AnglePresets(ar89_89), (std::array{-15, 0, 15, 30}));
    EXPECT_EQ(AnglePresets(ar1_179), (std::array{30, 45, 90, 120}));
    const TickRange turned = AngleTickRange(ar45_90, aoRightCCW);
    EXPECT_EQ(turned.first, 24);
    EXPECT_EQ(turned.last, 33);
    EXPECT_EQ(AngleDialRedLabels(ar0_360, aoRightCCW).size(), 4u);
    EXPECT_TRUE(AngleDialBlueLabels(ar45_45, aoTopCW).empty());
}
