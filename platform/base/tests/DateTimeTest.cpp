/*
 * Checks conversions on both sides of the epoch, rounding at midnight and the fixed clock.
 */
#include "platform/base/DateTime.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(DateTime, ConvertsBothWays)
{
    struct Case { double value; QDateTime moment; };
    const Case cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {45658.5, QDateTime(QDate(2025, 1, 1), QTime(12, 0))},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(DateTimeFromQt(c.moment), c.value) << c.value;
        EXPECT_EQ(DateTimeToQt(c.value), c.moment) << c.value;
    }
}

TEST(DateTime, RoundsAFractionJustBelowMidnightIntoTheNextDay)
{
    // The value is about 0.009 ms short of day 2, so it rounds to a full day.
    EXPECT_EQ(DateTimeToQt(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

TEST(DateTime, NowAndDateReadTheClockThatAScopeFixes)
{
    {
        NowScope clock(39873.75);
        EXPECT_EQ(Now(), 39873.75);
        EXPECT_EQ(Date(), 39873.0);
        {
            NowScope inner(100.5);
            EXPECT_EQ(Now(), 100.5);
        }
        // The inner scope puts back the outer moment, not the system clock.
        EXPECT_EQ(Now(), 39873.75);
    }
    // Day 45000 lies before 2025-01-01, which is 45658, so a correctly set clock passes.
    EXPECT_GT(Now(), 45000.0); // the system clock again
}
