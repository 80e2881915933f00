/*
 * Checks the bounds and the element access of an array whose dimensions are numbered from 1 and
 * have their own lower bounds. A wrong dimension or position is answered with false, not with an
 * exception.
 */
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArray, BoundsAndElementsByDimension)
{
    // Each pair is a lower bound and a count: {-1, 2} spans -1 to 0, and {3, 3} spans 3 to 5.
    TSafeArray array({{-1, 2}, {3, 3}});
    EXPECT_EQ(array.DimCount(), 2);
    std::int32_t bound = 0;
    ASSERT_TRUE(array.GetLBound(2, bound));
    EXPECT_EQ(bound, 3);
    ASSERT_TRUE(array.GetUBound(2, bound));
    EXPECT_EQ(bound, 5);
    ASSERT_TRUE(array.GetUBound(1, bound));
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(array.GetLBound(0, bound));
    EXPECT_FALSE(array.GetLBound(3, bound));

    ASSERT_TRUE(array.PutElement({0, 4}, Variant::Integer(9)));
    Variant value;
    ASSERT_TRUE(array.GetElement({0, 4}, value));
    EXPECT_EQ(value, Variant::Integer(9));
    ASSERT_TRUE(array.GetElement({-1, 4}, value));
    EXPECT_TRUE(value.IsEmpty());
    for (const std::vector<std::int32_t> &outside : std::vector<std::vector<std::int32_t>>{{1, 4}, {0, 6}, {0}, {0, 4, 0}})
        EXPECT_FALSE(array.GetElement(outside, value));
}

TEST(SafeArray, AnEmptyVectorHasItsUpperBoundBelowItsLowerOne)
{
    const TSafeArray array = TSafeArray::Vector({}, 1);
    std::int32_t lower = 0, upper = 0;
    ASSERT_TRUE(array.GetLBound(1, lower));
    ASSERT_TRUE(array.GetUBound(1, upper));
    // No elements from 1 on means an upper bound of 0, so a loop from lower to upper never runs.
    EXPECT_EQ(upper, lower - 1);
    Variant value;
    EXPECT_FALSE(array.GetElement({1}, value));
}

} // namespace
