/*
 * Checks the rules of the import engine that need no database: rounding, the mapping of source
 * codes, when the measurement part runs, and how organization intervals split a road into
 * stretches.
 */
#include "import/engine/ImportOptions.h"
#include "import/engine/OrganizationStretches.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/engine/TitleImport.h"

#include <gtest/gtest.h>

TEST(RoadObjectRulesTest, KilometresRoundHalvesToTheEvenNeighbour)
{
    // These halves are exact in binary: 62.5 thousandths go down to the even 62, and 187.5 go up
    // to the even 188.
    EXPECT_DOUBLE_EQ(RoundKm(0.0625), 0.062);
    EXPECT_DOUBLE_EQ(RoundKm(0.1875), 0.188);
    EXPECT_DOUBLE_EQ(RoundKm(19.9995), 20.0);
    EXPECT_DOUBLE_EQ(RoundTo2(2.125), 2.12);
}

TEST(RoadObjectRulesTest, SourceCodesOutsideTheirTableGiveNoPlacement)
{
    // Codes 0 to 4 have a target placement; those on either side of the range give no value.
    const std::pair<int, std::optional<int>> placements[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 2},
                                                             {5, std::nullopt}, {-1, std::nullopt}};
    for (const auto &[source, target] : placements)
        EXPECT_EQ(TargetPlacement(source), target) << source;
    EXPECT_EQ(TargetSide(1), -1);
    EXPECT_EQ(TargetSide(2), 1);
    // Unlike a placement, an unknown side gives 0 and not an empty value.
    EXPECT_EQ(TargetSide(7), 0);
}

TEST(TitleImportFrameTest, TheMeasurementPartRunsOnlyForACheckedMeasurementType)
{
    TImportOptions options;
    options.ObjectTypes = {{2, true}, {37, false}, {43, false}};
    // Type 44 has no item in the list: it counts as unchecked.
    EXPECT_FALSE(IsMeasurementPartChecked(options));
    // One checked measurement type is enough.
    options.ObjectTypes[43] = true;
    EXPECT_TRUE(IsMeasurementPartChecked(options));
}

namespace {

// A key of 0 means that the interval says nothing about that kind of organization.
struct Interval
{
    int primary;
    int secondary;
    double start;
    double end;
};

using Stretch = std::tuple<double, int, int>;

// Each stretch in the result runs from its kilometre to that of the next one.
std::vector<Stretch> Partition(std::initializer_list<Interval> intervals)
{
    TOrganizationStretches stretches;
    for (const Interval &interval : intervals)
        stretches.AddInterval(interval.primary, interval.secondary, interval.start, interval.end);
    std::vector<Stretch> result;
    for (const auto &point : stretches.Breakpoints())
        result.emplace_back(point.Km, point.PrimaryKey, point.SecondaryKey);
    return result;
}

} // namespace

TEST(OrganizationStretchesTest, TwoSourcesMergeIntoOnePartition)
{
    // Key 1 covers 0 to 10 and key 2 covers 5 to 15, so both hold between 5 and 10. The last point
    // has both keys 0 and closes the partition.
    EXPECT_EQ(Partition({{1, 0, 0, 10}, {0, 2, 5, 15}}),
              (std::vector<Stretch>{{0, 1, 0}, {5, 1, 2}, {10, 0, 2}, {15, 0, 0}}));
    // Intervals that meet within 0.001 km share one breakpoint, in either order.
    EXPECT_EQ(Partition({{1, 0, 0, 10.0004}, {2, 0, 10, 12}}),
              (std::vector<Stretch>{{0, 1, 0}, {10.0004, 2, 0}, {12, 0, 0}}));
    EXPECT_EQ(Partition({{1, 0, 5, 10}, {2, 0, 0, 4}, {3, 0, 4.0004, 5}}),
              (std::vector<Stretch>{{0, 2, 0}, {4, 3, 0}, {5, 1, 0}, {10, 0, 0}}));
    // A gap keeps both keys 0.
    EXPECT_EQ(Partition({{1, 0, 0, 2}, {1, 0, 3, 4}}),
              (std::vector<Stretch>{{0, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}));
}
