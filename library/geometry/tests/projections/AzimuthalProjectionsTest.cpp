/*
 * Checks azimuthal projections by the images of chosen points, given as longitude and then
 * latitude. WithPole creates a projection by class name, sets its pole and moves its origin to
 * (700, -300), so that a lost offset shows up. FromCentre measures the distance from that origin,
 * which reduces a radius law to one number to compare with a formula. Other tests look at
 * directions, at rotation and at which members take the ellipsoid axes into account.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The members that place points through the oblique pole.
const char *const ObliqueMembers[] = {
    "TAzimuthalProjection",
    "TAzimuthal1Projection",
    "TPoleConformalAzimuthalProjection",
    "TEllipsoidConformalAzimuthalProjection",
    "TSphereConformalAzimuthalProjection",
    "TAuthalicAzimuthalProjection",
    "TAuthalic1AzimuthalProjection",
    "TGnomonicAzimuthalProjection",
    "TStereographicAzimuthalProjection",
    "TOrthographicAzimuthalProjection",
    "TLairAzimuthalProjection",
};

// The pole is passed latitude first, the reverse of the order in points: a pole of (50, 40) is the
// point {40, 50}.
std::unique_ptr<TWorldProjection> WithPole(const char *className, double lat, double lon)
{
    auto projection = CreateWorldProjection(QString::fromLatin1(className));
    projection->PoleLatitude = lat;
    projection->PoleLongitude = lon;
    projection->OffsetX = 700;
    projection->OffsetY = -300;
    return projection;
}

double FromCentre(const TWorldProjection &p, const TModelPoint &point)
{
    const TModelPoint image = Projected(p, point);
    return std::hypot(image.X - p.OffsetX, image.Y - p.OffsetY);
}

} // namespace

TEST(AzimuthalProjections, ThePoleLiesAtTheOffsets)
{
    for (const char *className : ObliqueMembers) {
        SCOPED_TRACE(className);
        const auto projection = WithPole(className, 50, 40);
        // A standard parallel may change the scale, but the pole has to stay at the offsets.
        projection->StandardParallel = 60;
        const TModelPoint image = Projected(*projection, {40, 50});
        EXPECT_NEAR(image.X, 700, 1e-6);
        EXPECT_NEAR(image.Y, -300, 1e-6);
    }
}

TEST(AzimuthalProjections, TheFarHemisphereLiesOnTheNinetyDegreeCircle)
{
    const auto postel = WithPole("TAzimuthalProjection", 0, 0);
    // A quarter of a great circle, the distance to a point 90 degrees from the pole. Points at 120
    // and 180 degrees are held at the same radius.
    const double rim = NominalRadius * std::numbers::pi / 2;
    EXPECT_NEAR(FromCentre(*postel, {120, 0}), rim, 1e-6);
    EXPECT_NEAR(FromCentre(*postel, {90, 0}), rim, 1e-6);
    EXPECT_NEAR(FromCentre(*postel, {180, 0}), rim, 1e-6);
}

TEST(AzimuthalProjections, TheGnomonicCircleHoldsEverythingBeyond45Degrees)
{
    const auto gnomonic = WithPole("TGnomonicAzimuthalProjection", 0, 0);
    // The listed points are more than 45 degrees from the pole; {60, 30}, for example, is about 64
    // degrees away. They land at the radius for 45 degrees, where the tangent is 1. At 30 degrees
    // the plain tangent law still holds.
    for (const TModelPoint point : {TModelPoint{46, 0}, {60, 30}, {0, -80}, {150, 10}})
        EXPECT_NEAR(FromCentre(*gnomonic, point), NominalRadius, 1e-6) << PointText(point);
    EXPECT_NEAR(FromCentre(*gnomonic, {30, 0}), NominalRadius * std::tan(std::numbers::pi / 6),
                1e-6);
}

TEST(AzimuthalProjections, StereographicEqualsTheConformalSphere)
{
    const auto stereographic = WithPole("TStereographicAzimuthalProjection", 35, -20);
    const auto conformal = WithPole("TSphereConformalAzimuthalProjection", 35, -20);
    for (const TModelPoint point : PointGrid(DoubleRect(-80, -20, 40, 85), 5, 5))
        EXPECT_TRUE(SameModelPoint(Projected(*stereographic, point), Projected(*conformal, point)))
            << PointText(point);
}

TEST(AzimuthalProjections, ScaleFactorsOfTheStandardParallel)
{
    // Postel true on the equator: sin(pi/2) / (pi/2).
    const auto postel = WithPole("TAzimuthal1Projection", 90, 0);
    postel->StandardParallel = 0;
    // Latitude 60 is 30 degrees from the pole, so the divisor is the unscaled radius and the
    // quotient is the scale factor, 2 / pi.
    EXPECT_NEAR(FromCentre(*postel, {10, 60}) / (NominalRadius * 30 * DegreesToRadians), 0.6366,
                1e-4);
    // Lambert's equal-area projection true on the south pole keeps a factor of 1e-5.
    const auto lambert = WithPole("TAuthalic1AzimuthalProjection", 90, 0);
    lambert->StandardParallel = -90;
    // The unscaled equal-area radius is 2 R sin(z / 2), with z = 30 degrees here. The factor is
    // held at 1e-5 so that the image does not collapse to a point.
    EXPECT_NEAR(FromCentre(*lambert, {10, 60}) /
                    (2 * NominalRadius * std::sin(15 * DegreesToRadians)),
                1e-5, 1e-12);
}

TEST(AzimuthalProjections, ARotationTurnsThePointsAboutTheOffsets)
{
    const auto plain = WithPole("TAuthalicAzimuthalProjection", 40, 10);
    const auto turned = WithPole("TAuthalicAzimuthalProjection", 40, 10);
    // A quarter turn takes an offset (dx, dy) from the centre to (dy, -dx), which is clockwise
    // with Y pointing up. The centre itself stays in place.
    turned->Rotation = 90;
    for (const TModelPoint point : PointGrid(DoubleRect(-30, 0, 60, 80), 4, 4)) {
        const TModelPoint a = Projected(*plain, point), b = Projected(*turned, point);
        EXPECT_NEAR(b.X - 700, a.Y + 300, 1e-6) << PointText(point);
        EXPECT_NEAR(b.Y + 300, -(a.X - 700), 1e-6) << PointText(point);
    }
}

TEST(AzimuthalProjections, ThePolarAspectPutsThePoleMeridianOnTheNegativeX)
{
    const auto postel = WithPole("TAzimuthalProjection", 90, 25);
    const TModelPoint onPoleMeridian = Projected(*postel, {25, 60});
    EXPECT_LT(onPoleMeridian.X - 700, 0);
    EXPECT_NEAR(onPoleMeridian.Y, -300, 1e-6);
    // Longitude 115 is 90 degrees east of the pole meridian and falls on the positive Y axis,
    // which fixes the sense in which longitudes run as well as their start.
    const TModelPoint east = Projected(*postel, {115, 60});
    EXPECT_NEAR(east.X, 700, 1e-6);
    EXPECT_GT(east.Y + 300, 0);
}

// Their axes are neither shown nor saved: a program-wide Krassovsky must not bend them.
TEST(AzimuthalProjections, SphereMembersIgnoreTheEllipsoidAxes)
{
    for (const char *className :
         {"TStereographicAzimuthalProjection", "TAuthalicAzimuthalProjection",
          "TGinzburgPseudoazimuthalProjection"}) {
        SCOPED_TRACE(className);
        const auto plain = WithPole(className, 50, 40);
        const auto bent = WithPole(className, 50, 40);
        bent->EllipsoidA = Krassovsky_A;
        bent->EllipsoidB = Krassovsky_B;
        for (const TModelPoint point : PointGrid(DoubleRect(0, 10, 80, 85), 4, 4))
            EXPECT_TRUE(SameModelPoint(Projected(*plain, point), Projected(*bent, point)))
                << PointText(point);
        // Even a B twice as long as A must raise nothing, since these members leave the axes out
        // of account.
        bent->EllipsoidB = bent->EllipsoidA * 2;
        TModelPoint out;
        const TModelPoint point{40, 50};
        EXPECT_NO_THROW(bent->Project(1, &point, &out));
    }
}

TEST(AzimuthalProjections, EllipsoidMembersTestTheirAxes)
{
    for (const char *className : {"TAzimuthalProjection", "TPoleConformalAzimuthalProjection",
                                  "TOvalConformalAzimuthalProjection"}) {
        SCOPED_TRACE(className);
        const auto projection = WithPole(className, 50, 40);
        // Setting the zero axis raises nothing by itself; the error comes when a point is
        // projected.
        projection->EllipsoidB = 0;
        TModelPoint out;
        const TModelPoint point{40, 50};
        EXPECT_THROW(projection->Project(1, &point, &out), EProjectionError);
    }
}

TEST(AzimuthalProjections, LaHireRadiusLaw)
{
    const auto lair = WithPole("TLairAzimuthalProjection", 0, 0);
    for (const double z : {0.0, 15.0, 45.0, 80.0, 90.0}) {
        const double zr = z * DegreesToRadians;
        // The pole is at (0, 0), so longitude z on the equator is also the angular distance from
        // it. The radius grows from 0 at the pole to R / 1.7071, about 0.586 R, at 90 degrees.
        const double expected =
            NominalRadius * std::sin(zr) / (std::cos(zr) + 1 + std::sin(std::numbers::pi / 4));
        EXPECT_NEAR(FromCentre(*lair, {z, 0}), expected, 1e-6) << z;
    }
}
