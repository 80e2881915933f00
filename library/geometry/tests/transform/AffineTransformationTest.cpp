/*
 * Exercises affine mapping from bare matrices up to the parameterised transformation, then the
 * convertor built from equation coefficients and the system axes conversions. The transformation
 * tests set parameters or a whole matrix, map points through Transform and compare with results
 * worked out by hand. CountingAffine overrides the change notice, so tests can also see which
 * setter calls count as real changes. Its counter is reset after the setup steps, which notify
 * too.
 */
#include "library/core/tests/geometry/GeometryTestHelpers.h"
#include "library/geometry/transform/AffineConvertor.h"
#include "library/geometry/transform/AffineTransformation.h"
#include "library/geometry/transform/SystemAxes.h"

#include "platform/base/MathErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Counts the change notices.
class CountingAffine : public TAffineTransformation
{
public:
    int changes = 0;

protected:
    void Changed() override { ++changes; }
};

void ExpectNear(const TDoublePoint &actual, const TDoublePoint &expected, const char *what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-9) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-9) << what;
}

TModelPoint Mapped(TAffineTransformation &t, TModelPoint p)
{
    t.Transform(1, &p, &p);
    return p;
}

} // namespace

TEST(AffineMatrix, MultiplyAppliesTheFirstThenTheSecond)
{
    const TAffineMatrix shift{1, 0, 0, 1, 3, 4};
    // Points multiply from the left as rows: x' = x*M11 + y*M21 + Dx and y' = x*M12 + y*M22 + Dy.
    const TAffineMatrix quarter = RotationAffineMatrix(Pi / 2);
    const TAffineMatrix m = MultiplyAffineMatrix(shift, quarter); // (1, 0) → (4, 4) → (−4, 4)
    EXPECT_NEAR(1 * m.M11 + 0 * m.M21 + m.Dx, -4, 1e-12);
    EXPECT_NEAR(1 * m.M12 + 0 * m.M22 + m.Dy, 4, 1e-12);
    const TAffineMatrix back = MultiplyAffineMatrix(m, InvertAffineMatrix(m));
    EXPECT_NEAR(back.M11, 1, 1e-12);
    EXPECT_NEAR(back.M21, 0, 1e-12);
    EXPECT_NEAR(back.Dx, 0, 1e-12);
    EXPECT_NEAR(back.Dy, 0, 1e-12);
    // The determinant is 1*4 - 2*2 = 0, so there is no inverse.
    EXPECT_THROW(InvertAffineMatrix({1, 2, 2, 4, 0, 0}), EZeroDivide);
}

TEST(AffineTransformation, SettersClampCompareAndNotify)
{
    CountingAffine t;
    struct Case { double set, read; };
    // The ratio is held between 1e-10 and 1e10. Zero, negative values and NaN all end at the low
    // limit, so the stored ratio is positive.
    const Case ratios[] = {{0, 1e-10}, {-5, 1e-10}, {1e-20, 1e-10}, {1e12, 1e10}, {2, 2},
                           {std::nan(""), 1e-10}};
    for (const Case &c : ratios) {
        t.SetRatioXY(c.set);
        EXPECT_EQ(t.RatioXY(), c.read) << c.set;
    }
    t.SetRatioXY(1);
    t.changes = 0;
    // A difference of 1e-14 counts as equal: the old value of exactly 1 stays and no notice goes
    // out.
    t.SetScale(1 + 1e-14);
    EXPECT_EQ(t.changes, 0);
    EXPECT_EQ(t.Scale(), 1);
    t.SetRotation(1e-13);
    EXPECT_EQ(t.changes, 0);
    t.SetScale(2);
    t.SetOffsetX(5);
    EXPECT_EQ(t.changes, 2);
}

TEST(AffineTransformation, MapsByItsParameters)
{
    TAffineTransformation t;
    t.SetScale(2);
    t.SetRotation(Pi / 2);
    ExpectNear(Mapped(t, {1, 0}), {0, 2}, "scale 2, quarter turn");

    TAffineTransformation leaning;
    leaning.SetRatioXY(3);
    leaning.SetAxesAngle(Pi / 6);
    leaning.SetOffsetX(10);
    leaning.SetOffsetY(-1);
    // The ratio makes the y axis 3 long and the angle tilts it to (-3 sin 30°, 3 cos 30°) = (-1.5,
    // 2.598). Adding the x axis (1, 0) and the offset (10, -1) gives about (9.5, 1.598).
    ExpectNear(Mapped(leaning, {1, 1}), {1 - 1.5 + 10, 3 * std::cos(Pi / 6) - 1},
               "y axis leaning towards -x");

    // In place gives what separate arrays give, and the inverse brings the points back.
    TModelPoint points[] = {{1, 2}, {-3, 4}, {0.5, -7}};
    TModelPoint separate[3];
    // The separate result must be computed first, since the in-place call overwrites the input.
    leaning.Transform(3, points, separate);
    leaning.Transform(3, points, points);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(points[i], separate[i]) << i;
    leaning.InverseTransform(3, points, points);
    ExpectNear(points[1], {-3, 4}, "inverse in place");
    leaning.Transform(0, points, points);
    leaning.Transform(-1, points, points);
    ExpectNear(points[1], {-3, 4}, "no points");
}

TEST(AffineTransformation, MovingTheCentreKeepsTheMapping)
{
    CountingAffine t;
    t.SetScale(2);
    // 3π/2 lies outside the half-turn range on purpose: moving the centre rewrites it as the equal
    // angle -π/2, which accounts for the single notice expected below.
    t.SetRotation(3 * Pi / 2);
    t.SetOffsetX(7);
    const TModelPoint before = Mapped(t, {3, -4});
    t.changes = 0;
    t.SetCenterX(100);
    EXPECT_EQ(t.CenterX(), 100);
    ExpectNear(Mapped(t, {3, -4}), before, "after moving the centre");
    EXPECT_NEAR(t.Rotation(), -Pi / 2, 1e-12);
    EXPECT_EQ(t.changes, 1) << "only the rotation is written differently";
    t.SetCenter({100, 0});
    EXPECT_EQ(t.changes, 1) << "the same centre changes nothing";

    TAffineTransformation centreOnly;
    // A centre alone moves no point, so it does not count against identity. An offset of 1e-13 is
    // within the tolerance, 0.5 is not.
    centreOnly.SetCenter({5, 6});
    EXPECT_TRUE(centreOnly.IsIdentity());
    centreOnly.SetOffsetY(1e-13);
    EXPECT_TRUE(centreOnly.IsIdentity());
    centreOnly.SetOffsetY(0.5);
    EXPECT_FALSE(centreOnly.IsIdentity());
}

TEST(AffineTransformation, FromAMatrix)
{
    CountingAffine mirror;
    mirror.SetFromMatrix({1, 0, 0, -1, 0, 0});
    EXPECT_EQ(mirror.Scale(), 1);
    EXPECT_EQ(mirror.Rotation(), 0);
    EXPECT_NEAR(mirror.RatioXY(), 1, 1e-12);
    // The flip is carried by the axes angle, not by a negative ratio: leaning the y axis by π
    // takes (0, 1) to (0, -1).
    EXPECT_NEAR(mirror.AxesAngle(), Pi, 1e-12);
    // Setting a whole matrix sends one notice, not one for each parameter.
    EXPECT_EQ(mirror.changes, 1);
    ExpectNear(Mapped(mirror, {0, 1}), {0, -1}, "mirror");

    // Any matrix comes back as the same mapping.
    const TAffineMatrix sheared{2, 1, -0.5, 3, 4, 5};
    TAffineTransformation t;
    t.SetFromMatrix(sheared);
    const TAffineMatrix rebuilt = t.GetMatrix();
    for (auto [a, b] : {std::pair{rebuilt.M11, sheared.M11}, {rebuilt.M12, sheared.M12},
                        {rebuilt.M21, sheared.M21}, {rebuilt.M22, sheared.M22},
                        {rebuilt.Dx, sheared.Dx}, {rebuilt.Dy, sheared.Dy}})
        EXPECT_NEAR(a, b, 1e-12);

    // A zero or non-finite scale leaves the ratio and the axes angle as they were.
    TAffineTransformation flat;
    flat.SetRatioXY(3);
    flat.SetAxesAngle(0.5);
    // The x axis maps to (0, 0), so the scale is 0 and the ratio and angle cannot be derived from
    // it.
    flat.SetFromMatrix({0, 0, 1, 1, 2, 3});
    EXPECT_EQ(flat.Scale(), 0);
    EXPECT_EQ(flat.RatioXY(), 3);
    EXPECT_EQ(flat.AxesAngle(), 0.5);
    flat.SetFromMatrix({std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0});
    EXPECT_EQ(flat.RatioXY(), 3);
}

TEST(AffineTransformation, NoInverseRaisesAndWritesNothing)
{
    TAffineTransformation t;
    t.SetScale(0);
    t.SetOffsetX(4);
    TModelPoint p{1, 2};
    ExpectNear(Mapped(t, p), {4, 0}, "every point onto the offset");
    // The same variable is source and destination, so a partial write before the exception would
    // show in p.
    EXPECT_THROW(t.InverseTransform(1, &p, &p), EZeroDivide);
    EXPECT_EQ(p, (TModelPoint{1, 2}));
}

TEST(AffineConvertor, TakesTheCoefficientsInTheOrderOfTheEquations)
{
    TAffineConvertor convertor(1, 2, 3, 4, 5, 6);
    TModelPoint p;
    convertor.Convert({10, 100}, p);
    // Each equation lists its x factor, y factor and constant together, unlike TAffineMatrix,
    // where both shifts come last. The results are 213 and 546.
    EXPECT_EQ(p, (TModelPoint{10 + 200 + 3, 40 + 500 + 6}));
}

TEST(SystemAxes, PointsRoundTripAndAnglesFollowTheOrientation)
{
    const TFlatPoint p{3, -7};
    for (int i = 0; i < SystemAxesCount; ++i) {
        const auto axes = TSystemAxes(i);
        EXPECT_EQ(SystemAxesToFlatPoint(axes, FlatToSystemAxesPoint(axes, p)), p) << i;
        // The empty point is a marker, not a position, and must still be recognised after the axes
        // are swapped or negated.
        EXPECT_TRUE(IsEmptyFlatPoint(FlatToSystemAxesPoint(axes, EmptyPoint))) << i;
        EXPECT_TRUE(IsEmptyFlatPoint(SystemAxesToFlatPoint(axes, EmptyPoint))) << i;

        // The determinant of the mapped unit vectors is negative exactly when the axes reverse the
        // turning direction.
        const double det = FlatToSystemAxesPoint(axes, {1, 0}).X * FlatToSystemAxesPoint(axes, {0, 1}).Y
                           - FlatToSystemAxesPoint(axes, {1, 0}).Y * FlatToSystemAxesPoint(axes, {0, 1}).X;
        EXPECT_EQ(IsSystemAxesMirrored(axes), det < 0) << i;
    }
    const double a = 0.3;
    // Entries follow the numeric order of TSystemAxes. Results are not wrapped into one turn: the
    // second is plain -0.3.
    const double angles[SystemAxesCount] = {a, -a, Pi - a, a + Pi, Pi / 2 - a, a + 3 * Pi / 2,
                                            a + Pi / 2, 3 * Pi / 2 - a};
    for (int i = 0; i < SystemAxesCount; ++i)
        EXPECT_DOUBLE_EQ(SystemAxesAngle(TSystemAxes(i), a), angles[i]) << i;

    TFlatPoint points[] = {{1, 2}, {3, 4}};
    FlatToSystemAxesPoints(saXdown_Yright, 2, points, points);
    // For these axes the new x is -y and the new y is x, so both coordinates must be read before
    // either is written in place.
    EXPECT_EQ(points[1], (TFlatPoint{-4, 3}));
    SystemAxesToFlatPoints(saXdown_Yright, 2, points, points);
    EXPECT_EQ(points[1], (TFlatPoint{3, 4}));
}
