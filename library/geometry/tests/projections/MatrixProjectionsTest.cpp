/*
 * Checks the matrix projections, whose coefficients describe the inverse direction: Unproject
 * applies the matrix with its offsets and divides by the projective row, and Project undoes this.
 * Project relies on a forward matrix that UpdateForwardMatrix derives, so coefficients and offsets
 * are set before that call. New objects take their coefficients from shared defaults, which
 * SetAngle overwrites, so one test can affect the next.
 */
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/matrix/AffineProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"

#include "library/core/geometry/DoubleRects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TModelPoint Forward(const TProjection &p, TModelPoint point)
{
    // Source and result are the same object, a copy private to this call, so the tests also rely
    // on projecting in place.
    p.Project(1, &point, &point);
    return point;
}

TModelPoint Backward(const TProjection &p, TModelPoint point)
{
    p.Unproject(1, &point, &point);
    return point;
}

void ExpectPoint(const TModelPoint &actual, double x, double y)
{
    EXPECT_NEAR(actual.X, x, 1e-9);
    EXPECT_NEAR(actual.Y, y, 1e-9);
}

void SetMatrix(TCustomAffineProjection &p, double p11, double p12, double p21, double p22,
               double p31, double p32, double p33)
{
    p.P11 = p11;
    p.P12 = p12;
    p.P21 = p21;
    p.P22 = p22;
    p.P31 = p31;
    p.P32 = p32;
    p.P33 = p33;
    // Offsets are not parameters here but belong to the same matrix, so a test assigns them before
    // calling SetMatrix.
    p.UpdateForwardMatrix();
}

} // namespace

TEST(MatrixProjections, TheOffsetsAreTheLastColumn)
{
    TAffineProjection affine;
    affine.OffsetX = 100;
    affine.UpdateForwardMatrix();
    ExpectPoint(Backward(affine, {0, 0}), 100, 0);
    ExpectPoint(Forward(affine, {100, 0}), 0, 0);
}

TEST(MatrixProjections, TheProjectiveRowDividesTheResult)
{
    TAffineProjection affine;
    affine.OffsetX = 10;
    affine.OffsetY = -4;
    SetMatrix(affine, 2, 1, -1, 3, 0, 0, 2);
    const TModelPoint point{5, 7};
    // P33 = 2 halves both sums: 27 / 2 = 13.5 and 12 / 2 = 6.
    ExpectPoint(Backward(affine, point), (2 * 5 + 7 + 10) / 2.0, (-5 + 3 * 7 - 4) / 2.0);
    const TModelPoint back = Forward(affine, Backward(affine, point));
    ExpectPoint(back, 5, 7);

    // With P31 and P32 set, the divisor varies with the point: 0.005 + 0.014 + 1 = 1.019 at (5,
    // 7).
    SetMatrix(affine, 1, 0.2, 0.1, 1, 0.001, 0.002, 1);
    ExpectPoint(Forward(affine, Backward(affine, point)), 5, 7);
}

TEST(MatrixProjections, ARotationTurnsAboutTheOriginThenShifts)
{
    TRotateProjection rotate;
    rotate.OffsetX = 3;
    rotate.OffsetY = 4;
    rotate.SetAngle(std::numbers::pi / 2);
    // (1, 0) turns to (0, 1) and then moves by (3, 4) to (3, 5). Shifting first would give (-4,
    // 4).
    ExpectPoint(Backward(rotate, {1, 0}), 3, 5);
    ExpectPoint(Forward(rotate, {3, 5}), 1, 0);
}

TEST(MatrixProjections, ARotationBecomesTheMatrixDefault)
{
    TRotateProjection rotate;
    rotate.SetAngle(std::numbers::pi / 6);
    TAffineProjection affine;
    EXPECT_NEAR(affine.P11, std::cos(std::numbers::pi / 6), 1e-15);
    EXPECT_NEAR(affine.P21, 0.5, 1e-15);
    EXPECT_NEAR(affine.P12, -0.5, 1e-15);
    // Without the reset, affine objects created later in this process would start out rotated by
    // 30 degrees.
    ResetProjectionParamDefaults();
}

TEST(MatrixProjections, ScaleOfTheDiagonal)
{
    TAffineProjection affine;
    struct ScaleCase
    {
        double p11, p22, p33, scale;
    };
    // The expected values fit sqrt(|P11 * P22 / P33|): 2 * 8 / 4 = 4 gives 2. A P33 of 0 counts as
    // 1, so 3 * 3 gives 3.
    const ScaleCase cases[] = {
        {2, 2, 1, 2},
        {2, 8, 4, 2},
        {3, 3, 0, 3},
        // A mirror matrix: the absolute value keeps the roots defined.
        {-2, 2, 1, 2},
        {2, 2, -1, 2},
    };
    for (const ScaleCase &row : cases) {
        SetMatrix(affine, row.p11, 0, 0, row.p22, 0, 0, row.p33);
        EXPECT_DOUBLE_EQ(affine.GetScale(), row.scale)
            << row.p11 << " " << row.p22 << " " << row.p33;
        EXPECT_DOUBLE_EQ(affine.GetMeridianScale({1, 1}), row.scale);
        EXPECT_DOUBLE_EQ(affine.GetParallelScale({1, 1}), row.scale);
    }
}

TEST(MatrixProjections, AnEmptyRectangleStandsForTheSquareOf100)
{
    TAffineProjection affine;
    // A right edge below the left one makes the rectangle empty. The result stays at 100 only
    // while the default matrix is the identity.
    const TModelRect bounds = affine.ProjectRect(DoubleRect(1, 1, -1, -1));
    EXPECT_DOUBLE_EQ(bounds.Left, -100);
    EXPECT_DOUBLE_EQ(bounds.Bottom, -100);
    EXPECT_DOUBLE_EQ(bounds.Right, 100);
    EXPECT_DOUBLE_EQ(bounds.Top, 100);

    SetMatrix(affine, 0.5, 0, 0, 0.25, 0, 0, 1);
    const TModelRect scaled = affine.ProjectRect(DoubleRect(0, 0, 10, 10));
    // Project applies the inverse of the matrix: 10 / 0.5 = 20 and 10 / 0.25 = 40.
    EXPECT_DOUBLE_EQ(scaled.Right, 20);
    EXPECT_DOUBLE_EQ(scaled.Top, 40);
}

// Kept as the maps made with it expect: a singular matrix sends every point to the origin.
TEST(MatrixProjections, ASingularMatrixProjectsEveryPointToTheOrigin)
{
    TAffineProjection affine;
    SetMatrix(affine, 0, 0, 0, 0, 0, 0, 0);
    for (const TModelPoint point : {TModelPoint{0, 0}, {5, -3}, {1e9, 1e9}})
        ExpectPoint(Forward(affine, point), 0, 0);
    // The second row of the block is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0
    // although none of the four entries is 0.
    SetMatrix(affine, 1, 2, 2, 4, 0, 0, 1);
    ExpectPoint(Forward(affine, {7, 7}), 0, 0);
}

TEST(MatrixProjections, AMirrorMatrixRoundTrips)
{
    TAffineProjection affine;
    // The determinant is -1. A negative value must still be inverted and not taken for a singular
    // matrix.
    SetMatrix(affine, -1, 0, 0, 1, 0, 0, 1);
    ExpectPoint(Backward(affine, {3, 4}), -3, 4);
    ExpectPoint(Forward(affine, {-3, 4}), 3, 4);
}
