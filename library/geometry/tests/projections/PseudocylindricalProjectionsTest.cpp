/*
 * Checks pseudocylindrical projections against properties that can be computed independently:
 * known pole and equator positions, symmetry, the area element of the sphere, arc lengths on the
 * ellipsoid, and the handling of control parameters outside their range. Most tests create a class
 * by its registered name and work through the base class; the trapezoid tests construct theirs
 * directly to reach its meridians. Expected values on the sphere use NominalRadius, so those tests
 * rely on the initial radius and central meridian.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "platform/base/MathErrors.h"

#include "library/core/geometry/DoubleRects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

std::unique_ptr<TWorldProjection> Create(const char *name)
{
    return CreateWorldProjection(QString::fromLatin1(name));
}

// |d(X, Y) / d(lambda, phi)| by central differences, angles in radians.
double Jacobian(const TWorldProjection &projection, const TModelPoint &point)
{
    // In degrees, like the points. The denominator below is the full distance between the two
    // samples in radians, about 3.49e-6, which makes the result comparable with R squared times
    // cos phi. The absolute value at the end drops the orientation.
    const double h = 1e-4;
    const TModelPoint east = Projected(projection, {point.X + h, point.Y});
    const TModelPoint west = Projected(projection, {point.X - h, point.Y});
    const TModelPoint north = Projected(projection, {point.X, point.Y + h});
    const TModelPoint south = Projected(projection, {point.X, point.Y - h});
    const double step = 2 * h * DegreesToRadians;
    const double xl = (east.X - west.X) / step, yl = (east.Y - west.Y) / step;
    const double xp = (north.X - south.X) / step, yp = (north.Y - south.Y) / step;
    return std::abs(xl * yp - xp * yl);
}

} // namespace

TEST(PseudocylindricalProjections, SansonMollweideAndEckertEdgeCases)
{
    const double r = NominalRadius;
    const auto sanson = Create("TPointSinusoidalIsometricPseudocylinderProjection");
    EXPECT_NEAR(Projected(*sanson, {180, 0}).X, std::numbers::pi * 6370997, 1e-6);

    const auto mollweide = Create("TPointEllipticIsometricPseudocylinderProjection");
    for (const double lon : {-180.0, -37.0, 0.0, 90.0, 180.0}) {
        const TModelPoint pole = Projected(*mollweide, {lon, 90});
        EXPECT_NEAR(pole.X, 0, 1e-6) << lon;
        // The pole is a single point at sqrt(2) * R, about 9,009,950, whatever the longitude.
        EXPECT_DOUBLE_EQ(pole.Y, std::numbers::sqrt2 * r) << lon;
        EXPECT_DOUBLE_EQ(Projected(*mollweide, {lon, -90}).Y, -std::numbers::sqrt2 * r) << lon;
        EXPECT_EQ(Projected(*mollweide, {lon, 0}).Y, 0) << lon;
    }

    const auto eckert = Create("TEkkertEllipticIsometricPseudocylinderProjection");
    const double equator = Projected(*eckert, {180, 0}).X;
    // Here the pole is a line half as long as the equator, so longitude still moves X at latitude
    // 90.
    EXPECT_NEAR(Projected(*eckert, {180, 90}).X, equator / 2, 1e-6);
    EXPECT_NEAR(Projected(*eckert, {-180, -90}).X, -equator / 2, 1e-6);
}

TEST(PseudocylindricalProjections, GinzburgIsSymmetricAboutTheCentralMeridian)
{
    const auto ginzburg = Create("TGinzburgPseudocylinderProjection");
    for (const TModelPoint point : PointGrid(DoubleRect(0, -90, 180, 90), 6, 7)) {
        const TModelPoint east = Projected(*ginzburg, point);
        const TModelPoint west = Projected(*ginzburg, {-point.X, point.Y});
        // The comparison is exact, so both halves must go through the same arithmetic. On the
        // central meridian it requires X to equal its own negative, which only zero does.
        EXPECT_EQ(east.X, -west.X) << PointText(point);
        EXPECT_EQ(east.Y, west.Y) << PointText(point);
    }
}

TEST(PseudocylindricalProjections, CombinedVariantsFixTheirControlParameters)
{
    struct
    {
        const char *name;
        double k1, k2;
        bool fixed;
    } const rows[] = {{"TComboIsometricPseudocylinderProjection", 0.5, 0.4, false},
                      {"TCombo1IsometricPseudocylinderProjection", 0.5, 0.4, true},
                      {"TCombo2IsometricPseudocylinderProjection", 0.4, 0.5, true}};
    // One general instance serves all rows and takes over each variant's parameters before the
    // comparison.
    const auto general = Create("TComboIsometricPseudocylinderProjection");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto variant = Create(row.name);
        // Read straight after creation, so these are the initial values of the class, not
        // something the test has set.
        EXPECT_EQ(variant->K1, row.k1);
        EXPECT_EQ(variant->K2, row.k2);
        EXPECT_TRUE(variant->HasK);
        EXPECT_EQ(variant->FixedK, row.fixed);
        general->K1 = row.k1;
        general->K2 = row.k2;
        for (const TModelPoint point : PointGrid(DoubleRect(-180, -80, 180, 80), 3, 5))
            EXPECT_TRUE(SameModelPoint(Projected(*variant, point), Projected(*general, point)));
    }
}

TEST(PseudocylindricalProjections, EqualAreaClassesKeepTheSphereAreaElement)
{
    struct
    {
        const char *name;
        double k1, k2;
    } const rows[] = {{"THoyovekIsometricPseudocylinderProjection", 1, 1},
                      {"THoyovekIsometricPseudocylinderProjection", 0.7, 0.2},
                      {"TComboIsometricPseudocylinderProjection", 0.5, 0.4},
                      {"TCombo1IsometricPseudocylinderProjection", 0.5, 0.4},
                      {"TCombo2IsometricPseudocylinderProjection", 0.4, 0.5},
                      {"TComboIsometricPseudocylinderProjection", 0.2, 0.3}};
    const double r2 = NominalRadius * NominalRadius;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto projection = Create(row.name);
        projection->K1 = row.k1;
        projection->K2 = row.k2;
        // Stops at 80 degrees because the expected value goes to zero at the poles, where the
        // ratio below would lose its meaning.
        for (const TModelPoint point : PointGrid(DoubleRect(-170, -80, 170, 80), 5, 9)) {
            const double expected = r2 * std::cos(point.Y * DegreesToRadians);
            // A ratio makes the tolerance relative: at latitude 60 the expected element is half of
            // R squared, at 80 only about 0.17 of it, and both are held to one part in a million.
            EXPECT_NEAR(Jacobian(*projection, point) / expected, 1, 1e-6) << PointText(point);
        }
    }
}

TEST(PseudocylindricalProjections, ControlParametersOutsideTheirRangeHaveStandIns)
{
    const TModelPoint point{100, 40};
    const auto hojovec = Create("THoyovekIsometricPseudocylinderProjection");
    const TModelPoint ones = Projected(*hojovec, point);
    // Zero for both must give the same image as the initial parameters, which were used for the
    // point above.
    hojovec->K1 = hojovec->K2 = 0;
    EXPECT_TRUE(SameModelPoint(Projected(*hojovec, point), ones));

    const auto mikhailov = Create("TMichailovPseudocylinderProjection");
    EXPECT_EQ(mikhailov->K1, 1);
    EXPECT_EQ(mikhailov->K2, 2);
    const TModelPoint standard = Projected(*mikhailov, point);
    mikhailov->K1 = 0;
    EXPECT_TRUE(SameModelPoint(Projected(*mikhailov, point), standard));
    // Both parameters are out of range at once, and each must fall back independently to its
    // initial value, 1 and 2.
    mikhailov->K1 = -3;
    mikhailov->K2 = 0;
    EXPECT_TRUE(SameModelPoint(Projected(*mikhailov, point), standard));
    // A positive K1 that is too small is not replaced by the initial value but raised to a floor:
    // 0.0005 must give the same image as 0.001.
    mikhailov->K1 = 0.0005;
    const TModelPoint tiny = Projected(*mikhailov, point);
    mikhailov->K1 = 0.001;
    EXPECT_TRUE(SameModelPoint(Projected(*mikhailov, point), tiny));
}

TEST(PseudocylindricalProjections, UrmaevParametricPutsFailedPointsOnTheOrigin)
{
    const auto urmaev = Create("TUrmaevPseudocylinderProjection");
    EXPECT_EQ(urmaev->K1, 0.9);
    EXPECT_EQ(urmaev->K2, 0.8);
    // Offsets other than zero tell a point placed on the origin from one left at (0, 0).
    urmaev->OffsetX = 10;
    urmaev->OffsetY = 20;
    TModelPoint points[2] = {{30, 40}, {60, -50}};
    urmaev->K1 = urmaev->K2 = 0;
    // Projected in place, so a failed point has to be overwritten; one that was merely skipped
    // would still hold its source coordinates.
    urmaev->Project(2, points, points);
    EXPECT_TRUE(SameModelPoint(points[0], {10, 20}));
    EXPECT_TRUE(SameModelPoint(points[1], {10, 20}));
    // K2 sin phi beyond 1 has no arcsine.
    urmaev->K1 = 1;
    // At latitude 60 the product is 1.5 * 0.866 = 1.30, which fails; at 20 it is 1.5 * 0.342 =
    // 0.51, so that point must get an image of its own away from the origin.
    urmaev->K2 = 1.5;
    EXPECT_TRUE(SameModelPoint(Projected(*urmaev, {30, 60}), {10, 20}));
    EXPECT_FALSE(SameModelPoint(Projected(*urmaev, {30, 20}), {10, 20}));
}

TEST(TrapezoidPseudocylinderProjection, EqualParallelsGiveTheMeridianArc)
{
    TTrapezoidPseudocylinderProjection trapezoid;
    EXPECT_EQ(trapezoid.Meridian1, -45);
    EXPECT_EQ(trapezoid.Meridian2, 45);
    EXPECT_TRUE(trapezoid.HasParallels);
    trapezoid.EllipsoidA = Krassovsky_A;
    trapezoid.EllipsoidB = Krassovsky_B;
    // Equal parallels leave no difference in latitude to derive a slope from, so this case is
    // checked against its own formula.
    trapezoid.SouthParallel = trapezoid.NorthParallel = 50;
    // The default meridians' mean of 0 moves to -0.001.
    const double m = -0.001;
    for (const TModelPoint point : PointGrid(DoubleRect(-60, -70, 60, 70), 4, 5)) {
        const double s = MeridianArcLength(point.Y, Krassovsky_A, Krassovsky_B);
        const TModelPoint image = Projected(trapezoid, point);
        EXPECT_NEAR(image.Y, s, 1e-6) << PointText(point);
        // The minus sign belongs to the expected image: where s is positive, points east of m have
        // a negative X. On the equator s is 0 and the whole row falls on one point.
        EXPECT_NEAR(image.X, -s * (point.X - m) * DegreesToRadians, 1e-6) << PointText(point);
    }
}

TEST(TrapezoidPseudocylinderProjection, TrueAlongItsParallelsBetweenItsMeridians)
{
    TTrapezoidPseudocylinderProjection trapezoid;
    trapezoid.EllipsoidA = Krassovsky_A;
    trapezoid.EllipsoidB = Krassovsky_B;
    trapezoid.SouthParallel = 40;
    trapezoid.NorthParallel = 60;
    trapezoid.Meridian1 = 20;
    trapezoid.Meridian2 = 40;
    // The images of the parallels between the two meridians have the parallels' lengths.
    for (const double lat : {40.0, 60.0}) {
        // A difference of two images on the same parallel, so any constant shift in X cancels out.
        const double width = Projected(trapezoid, {40, lat}).X - Projected(trapezoid, {20, lat}).X;
        EXPECT_NEAR(width, ParallelRadius(lat, Krassovsky_A, Krassovsky_B) * 20 * DegreesToRadians,
                    1e-3)
            << lat;
    }
}

TEST(PseudocylindricalProjections, KavraiskyEllipticalRaisesTheFloatingPointErrorItMeets)
{
    const auto kavraisky = Create("TKavraiEllipticPseudocylinderProjection");
    EXPECT_NO_THROW(Projected(*kavraisky, {180, 90}));
    // Beyond 104 degrees of latitude the meridian's ellipse has no square root.
    EXPECT_THROW(Projected(*kavraisky, {10, 120}), EInvalidOp);
    // So has a standard parallel beyond 104 degrees, which the divisor takes.
    kavraisky->StandardParallel = 110;
    // Latitude 20 lies well within the limit, so the error can only come from the standard
    // parallel set above.
    EXPECT_THROW(Projected(*kavraisky, {10, 20}), EInvalidOp);
}
