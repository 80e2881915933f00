/*
 * Tests the functions that turn a safe array of variants into lists of model points, integers or
 * integer points. They return false and empty the output when the array itself is unusable. A
 * single element of an unsuitable type does not fail the call; it becomes 0 and keeps its place,
 * so the X and Y pairing of later elements does not shift.
 */
#include "library/geometry/automation/SafeArrayConverters.h"

#include <gtest/gtest.h>

namespace {

std::vector<Variant> Integers(std::initializer_list<int> values)
{
    std::vector<Variant> items;
    for (int value : values)
        items.push_back(Variant::Integer(value));
    return items;
}

TEST(SafeArrayConverters, FiveNumbersGiveTwoModelPointsAndDropTheOddOne)
{
    const TSafeArray array = TSafeArray::Vector(Integers({1, 2, 3, 4, 5}), 3);
    // Filled with three points beforehand to show that old content is replaced: the result is
    // exactly (1, 2) and (3, 4), with the odd 5 dropped.
    TModelPointDynArray points{{9, 9}, {9, 9}, {9, 9}};
    ASSERT_TRUE(SafeArrayToModelPoints(&array, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].X, 1);
    EXPECT_EQ(points[0].Y, 2);
    EXPECT_EQ(points[1].X, 3);
    EXPECT_EQ(points[1].Y, 4);
}

TEST(SafeArrayConverters, ATextElementGivesZeroInItsPlace)
{
    // Doubles, singles and currency are taken as numbers, but the text "3" is not parsed. The
    // pairs come out as (1.5, 2) and (0, 4.25).
    const TSafeArray array = TSafeArray::Vector(
        {Variant::Double(1.5), Variant::Single(2), Variant::OleStr("3"), Variant::Currency(4.25)});
    TModelPointDynArray points;
    ASSERT_TRUE(SafeArrayToModelPoints(&array, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].X, 1.5);
    EXPECT_EQ(points[0].Y, 2);
    EXPECT_EQ(points[1].X, 0);
    EXPECT_EQ(points[1].Y, 4.25);
}

TEST(SafeArrayConverters, UnusableArraysGiveFalseAndEmptyOutput)
{
    const TSafeArray empty({{5, 0}});
    const TSafeArray square({{0, 2}, {0, 2}});
    for (const TSafeArray *array : {static_cast<const TSafeArray *>(nullptr), &empty, &square}) {
        // The outputs start with content, so the empty checks below prove that a failed call
        // clears them.
        TModelPointDynArray points{{1, 1}};
        TIntegerDynArray integers{1};
        TPointDynArray intPoints{{1, 1}};
        EXPECT_FALSE(SafeArrayToModelPoints(array, points));
        EXPECT_FALSE(SafeArrayToIntegers(array, integers));
        EXPECT_FALSE(SafeArrayToPoints(array, intPoints));
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(integers.empty());
        EXPECT_TRUE(intPoints.empty());
    }
}

TEST(SafeArrayConverters, IntegersAcceptIntegralTypesAndCurrencyOnly)
{
    const TSafeArray array = TSafeArray::Vector({Variant::SmallInt(-2), Variant::Integer(3), Variant::Currency(6.0),
                                                 Variant::ShortInt(-16), Variant::Byte(17), Variant::Word(18),
                                                 Variant::LongWord(19), Variant::Int64(20), Variant::Double(5),
                                                 Variant::Boolean(true), Variant::OleStr("7"), Variant()},
                                                -1);
    TIntegerDynArray values;
    ASSERT_TRUE(SafeArrayToIntegers(&array, values));
    // Twelve elements give twelve integers. The double, the boolean, the text and the empty
    // variant leave zeros rather than gaps, even though 5 and "7" look convertible.
    EXPECT_EQ(values, (TIntegerDynArray{-2, 3, 6, -16, 17, 18, 19, 20, 0, 0, 0, 0}));
}

TEST(SafeArrayConverters, IntegerPointsRefuseRealsAndCurrency)
{
    // Currency is refused here although the plain integer list accepts it, so the second pair
    // becomes (0, 0) while the call still succeeds.
    const TSafeArray array = TSafeArray::Vector(
        {Variant::Integer(1), Variant::Word(2), Variant::Double(3), Variant::Currency(4)});
    TPointDynArray points;
    ASSERT_TRUE(SafeArrayToPoints(&array, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (TPoint{1, 2}));
    EXPECT_EQ(points[1], (TPoint{0, 0}));
}

} // namespace
