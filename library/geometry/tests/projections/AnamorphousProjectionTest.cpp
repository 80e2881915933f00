/*
 * Tests a projection that shifts points by vectors stored at the nodes of a grid. Inside the area
 * the vectors are blended between neighbouring nodes, linearly or along a smooth curve, and in a
 * margin one cell wide they fade to zero. The fixture supplies a grid whose vectors are still
 * zero; tests set the vectors they need and look at the images through Moved. Further tests cover
 * the inverse, the limits on counts and indexes, and the calculation hook.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/anamorphic/AnamorphousErrors.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A grid of 4 x 2 cells over x 0..40, y 0..20: cells of 10 by 10.
class AnamorphousGrid : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hook is a global shared by all projections, so it is cleared both before and after a
        // test to keep one test from affecting the next.
        AnamorphousCalculateHook = nullptr;
        grid.Area = DoubleRect(0, 0, 40, 20);
        grid.SetCountX(4);
        grid.SetCountY(2);
        grid.LinearInterpolation = true;
    }
    void TearDown() override { AnamorphousCalculateHook = nullptr; }

    TModelPoint Moved(const TModelPoint &point) const { return Projected(grid, point); }

    TAnamorphousProjection grid;
};

} // namespace

TEST_F(AnamorphousGrid, ZeroVectorsLeaveThePointsAlone)
{
    for (const TModelPoint point : PointGrid(DoubleRect(-20, -20, 60, 40), 9, 9))
        EXPECT_TRUE(SameModelPoint(Moved(point), point)) << PointText(point);
}

TEST_F(AnamorphousGrid, ANodeVectorFadesToItsNeighbours)
{
    // Node (2, 1) lies at (20, 10), since cells measure 10 by 10 from the origin.
    grid.SetVector(2, 1, {10, 0});
    const TModelPoint node = Moved({20, 10});
    EXPECT_DOUBLE_EQ(node.X, 30);
    EXPECT_DOUBLE_EQ(node.Y, 10);
    // The cell centre takes half the weight along x and half along y, so a quarter of the vector:
    // 25 + 2.5 = 27.5.
    const TModelPoint centre = Moved({25, 15});
    EXPECT_DOUBLE_EQ(centre.X, 27.5);
    EXPECT_DOUBLE_EQ(centre.Y, 15);
    // A neighbouring node does not move.
    EXPECT_DOUBLE_EQ(Moved({30, 10}).X, 30);

    grid.LinearInterpolation = false;
    EXPECT_DOUBLE_EQ(Moved({20, 10}).X, 30);
    EXPECT_DOUBLE_EQ(Moved({25, 15}).X, 27.5);
    // A quarter of the way to the next node the smooth weight is 1 - 2 * 0.0625 = 0.875, which
    // gives 31.25; the linear blend would give 30. At nodes and cell centres both blends agree, so
    // only this point tells them apart.
    EXPECT_DOUBLE_EQ(Moved({22.5, 10}).X, 22.5 + 10 * (1 - 2 * 0.25 * 0.25));
}

TEST_F(AnamorphousGrid, TheMarginFadesTheBorderVectorsToZero)
{
    grid.SetVector(0, 1, {4, 6});
    // One full cell left of the area: unchanged.
    EXPECT_TRUE(SameModelPoint(Moved({-10, 10}), TModelPoint{-10, 10}));
    // Just inside the margin: nearly the whole vector of column 0.
    const TModelPoint inside = Moved({-1e-9, 10});
    EXPECT_NEAR(inside.X, 4, 1e-6);
    EXPECT_NEAR(inside.Y, 16, 1e-6);
    // Halfway through the margin half of the 4 is left.
    EXPECT_NEAR(Moved({-5, 10}).X, -5 + 2, 1e-12);

    // Node (4, 2) is the top right corner (40, 20), so the margins end at x = 50 and y = 30.
    grid.SetVector(4, 2, {-8, 2});
    // The outer edge of the right and top margins is still outside the correction.
    EXPECT_TRUE(SameModelPoint(Moved({50, 20}), TModelPoint{50, 20}));
    EXPECT_TRUE(SameModelPoint(Moved({40, 30}), TModelPoint{40, 30}));
    // Just inside the edge the weight is about 1e-7, so the shift has to approach zero without a
    // jump.
    EXPECT_NEAR(Moved({49.999999, 20}).X, 49.999999, 1e-4);
    EXPECT_NEAR(Moved({40, 20}).X, 32, 1e-12);
}

TEST_F(AnamorphousGrid, TheInverseFindsTheBatchBackInPlaceWithBothBlends)
{
    // Vectors of up to a third of a cell, different at every node.
    for (int row = 0; row <= 2; ++row)
        for (int column = 0; column <= 4; ++column)
            grid.SetVector(column, row,
                           {3 * std::sin(column + 2.0 * row), 2.5 * std::cos(3.0 * column - row)});
    // The area, its margin and beyond; an odd count leaves a part batch.
    const std::vector<TModelPoint> points = PointGrid(DoubleRect(-15, -15, 55, 35), 15, 11);
    for (const bool linear : {true, false}) {
        SCOPED_TRACE(linear);
        grid.LinearInterpolation = linear;
        std::vector<TModelPoint> batch(points.size());
        grid.Project(int(points.size()), points.data(), batch.data());
        // Source and target are the same array, so the inverse must not overwrite a point that it
        // still needs.
        grid.Unproject(int(batch.size()), batch.data(), batch.data());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(batch[i].X, points[i].X, 1e-9) << PointText(points[i]);
            EXPECT_NEAR(batch[i].Y, points[i].Y, 1e-9) << PointText(points[i]);
        }
    }
}

TEST_F(AnamorphousGrid, CountsStayWithin1To1000AndKeepTheNodes)
{
    grid.SetVector(1, 1, {3, 4});
    // Zero is raised to one cell, which still has node columns 0 and 1, so the vector at (1, 1)
    // survives the shrinking.
    grid.SetCountX(0);
    EXPECT_EQ(grid.CountX(), 1);
    EXPECT_TRUE(SameModelPoint(grid.GetVector(1, 1), TModelPoint{3, 4}));
    grid.SetCountX(5000);
    EXPECT_EQ(grid.CountX(), 1000);
    grid.SetCountY(-3);
    EXPECT_EQ(grid.CountY(), 1);
    grid.SetCountY(1001);
    EXPECT_EQ(grid.CountY(), 1000);
    // A count of 1000 cells has nodes 0..1000, and nodes gained by growing start with a zero
    // vector.
    EXPECT_TRUE(SameModelPoint(grid.GetVector(1000, 1000), TModelPoint{0, 0}));
}

TEST_F(AnamorphousGrid, NodesOutsideTheGridRaise)
{
    const QString message =
        QStringLiteral("Индексы вектора смещения выходят за допустимые значения");
    // Four by two cells have columns 0..4 and rows 0..2; the pairs step one past each end. The
    // last valid node, (4, 2), is accepted below.
    for (const auto &[column, row] :
         {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
        try {
            grid.SetVector(column, row, {1, 1});
            ADD_FAILURE() << column << " " << row;
        } catch (const EListError &error) {
            EXPECT_EQ(error.Message(), message);
        }
        EXPECT_THROW(grid.GetVector(column, row), EListError);
    }
    EXPECT_NO_THROW(grid.SetVector(4, 2, {1, 1}));
}

TEST_F(AnamorphousGrid, NotifyAsksTheHookOnlyWhenOneIsAssigned)
{
    grid.SetVector(1, 1, {3, 4});
    // Without a hook the call leaves the vectors as they are.
    grid.Notify(7, 8);
    EXPECT_TRUE(SameModelPoint(grid.GetVector(1, 1), TModelPoint{3, 4}));

    int calls = 0;
    // The hook receives the projection itself, not a copy, so the vector it sets is visible in the
    // grid afterwards.
    AnamorphousCalculateHook = [&](TAnamorphousProjection &projection, int a, int b) {
        ++calls;
        EXPECT_EQ(&projection, &grid);
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, 8);
        projection.SetVector(1, 1, {0, 0});
    };
    grid.Notify(7, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(SameModelPoint(grid.GetVector(1, 1), TModelPoint{0, 0}));
}

TEST_F(AnamorphousGrid, ADegenerateAreaAndOddPointsAreCopied)
{
    grid.SetVector(1, 1, {3, 4});
    // A NaN coordinate cannot be placed in a cell, so the point comes back as it was, its valid Y
    // included.
    const TModelPoint odd{NAN, 10};
    const TModelPoint out = Moved(odd);
    EXPECT_TRUE(std::isnan(out.X));
    EXPECT_EQ(out.Y, 10);
    // With zero width there are no cells to find. In the normal area (10, 10) is node (1, 1) and
    // would move to (13, 14).
    grid.Area = DoubleRect(0, 0, 0, 20);
    EXPECT_TRUE(SameModelPoint(Moved({10, 10}), TModelPoint{10, 10}));
}

TEST_F(AnamorphousGrid, AnEmptyRectangleStandsForTheArea)
{
    grid.SetVector(4, 2, {5, 5});
    // The left side exceeds the right, which marks the rectangle as empty, so the whole area is
    // projected instead. Its corner (40, 20) moves by (5, 5) and stretches the bounds to 45 and
    // 25.
    const TModelRect bounds = grid.ProjectRect(DoubleRect(1, 1, -1, -1));
    EXPECT_DOUBLE_EQ(bounds.Left, 0);
    EXPECT_DOUBLE_EQ(bounds.Bottom, 0);
    EXPECT_DOUBLE_EQ(bounds.Right, 45);
    EXPECT_DOUBLE_EQ(bounds.Top, 25);
}
