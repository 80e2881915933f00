/*
 * Checks conic map projections, created by class name, through properties that can be measured on
 * the plane: radii from the apex, true scale on chosen parallels, mirror images across the equator
 * and round trips. A typical test takes a cone on the Krassovsky axes, sets its parallels and
 * offsets, and only then projects, since the images are computed from those fields. Two helpers
 * reduce single images to a radius or to a length per radian, which is compared with values from
 * the ellipsoid functions.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"
#include "library/geometry/projections/conic/PerspectiveConicProjection.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Longitude 30 becomes the axis of the cone, so the tests below centre their points on it.
// Parallels and offsets keep the values the class gives them until a test assigns others.
std::unique_ptr<TWorldProjection> Krassovsky(const char *className)
{
    auto projection = CreateWorldProjection(QString::fromLatin1(className));
    projection->EllipsoidA = Krassovsky_A;
    projection->EllipsoidB = Krassovsky_B;
    projection->CentralMeridian = 30;
    return projection;
}

// The distance of a point's image from the apex at (OffsetX, apexY + OffsetY).
double FromApex(const TWorldProjection &p, const TModelPoint &point, double apexY)
{
    const TModelPoint image = Projected(p, point);
    return std::hypot(image.X - p.OffsetX, image.Y - apexY - p.OffsetY);
}

// The length on the plane of one radian of longitude along the parallel at lat.
double ParallelLengthPerRadian(const TWorldProjection &p, double lat)
{
    // The step is in degrees, so the two points are 2e-4 degrees or about 3.5e-6 radians apart.
    // The chord is then short enough to stand for the arc, yet metres long on an Earth-sized cone,
    // which keeps rounding in the subtraction small.
    constexpr double step = 1e-4;
    const TModelPoint a = Projected(p, {p.CentralMeridian - step, lat});
    const TModelPoint b = Projected(p, {p.CentralMeridian + step, lat});
    return std::hypot(b.X - a.X, b.Y - a.Y) / (2 * step * DegreesToRadians);
}

const char *const NorthernConformalCones[] = {
    "TConeConformalConicProjection",
    "TEquidistortionConformalConicProjection",
    "TEquidistortion1ConformalConicProjection",
    "TEquidistortion2ConformalConicProjection",
    "TEquidistortion2RectConformalConicProjection",
    "TEquidistortion2OvalConformalConicProjection",
    "TEquidistortion2RhombConformalConicProjection",
    "TEquidistortion2MinConformalConicProjection",
};

} // namespace

TEST(ConicProjections, TheTangentConeIsTrueAlongItsStandardParallel)
{
    const auto cone = Krassovsky("TConeConformalConicProjection");
    cone->StandardParallel = 45;
    cone->OffsetX = 1000;
    cone->OffsetY = -2000;
    const double r = ParallelRadius(45, Krassovsky_A, Krassovsky_B);
    // r / sin(phi) is the slant length from the apex of a tangent cone to its circle of contact.
    // At 45 degrees sine and cosine are equal, so c is simply the prime vertical radius there.
    const double c = r / std::sin(45 * DegreesToRadians);
    for (const double lon : {-150.0, -20.0, 30.0, 75.0, 170.0})
        EXPECT_NEAR(FromApex(*cone, {lon, 45}, cone->PolarRadius), c, 1e-6) << lon;
    EXPECT_NEAR(ParallelLengthPerRadian(*cone, 45), r, 1e-3);
}

TEST(ConicProjections, TheFarPoleOfANorthernConformalConeLiesOnTheCap)
{
    for (const char *className : NorthernConformalCones) {
        SCOPED_TRACE(className);
        const auto cone = Krassovsky(className);
        // Setting both a single parallel and a pair lets one setup serve the whole list, whichever
        // of them a class reads.
        cone->StandardParallel = 50;
        cone->SouthParallel = 30;
        cone->NorthParallel = 65;
        // The conformal radius grows without bound towards the far pole, so it has to be cut off.
        // Equal radii at -85, -88 and -90 show that the cut is already in force at -85. The
        // tolerance is relative because the cap radius is large.
        const double cap = FromApex(*cone, {30, -85}, cone->PolarRadius);
        EXPECT_NEAR(FromApex(*cone, {30, -90}, cone->PolarRadius), cap, 1e-6 * cap);
        EXPECT_NEAR(FromApex(*cone, {100, -88}, cone->PolarRadius), cap, 1e-6 * cap);
        EXPECT_NEAR(FromApex(*cone, {30, 90}, cone->PolarRadius), 0, 1e-6);
    }
}

// A cone whose reference latitude lies south of the equator is the mirror image of the
// northern one: its apex towards the south pole, north still up and east still right.
TEST(ConicProjections, ASouthernConeMirrorsTheNorthernOne)
{
    struct MirrorCase
    {
        const char *className;
        // The line the two images mirror each other about: the apex's Y.
        bool aboutPolarRadius;
    };
    const MirrorCase cases[] = {
        {"TConeConformalConicProjection", true},
        {"TEquidistortionConformalConicProjection", true},
        {"TEquidistortion1ConformalConicProjection", true},
        {"TLambertConformalConicProjection", false},
        {"TAuthalic1ConicProjection", true},
        {"TAuthalic2ConicProjection", true},
        {"TEquidistant1ConicProjection", true},
    };
    for (const MirrorCase &row : cases) {
        SCOPED_TRACE(row.className);
        const auto north = Krassovsky(row.className);
        north->StandardParallel = 50;
        north->SouthParallel = 40;
        north->NorthParallel = 70;
        const auto south = Krassovsky(row.className);
        // Negating the pair also swaps it: 40 and 70 become -70 and -40, so SouthParallel stays
        // the smaller of the two.
        south->StandardParallel = -50;
        south->SouthParallel = -70;
        south->NorthParallel = -40;
        const double axis = row.aboutPolarRadius ? north->PolarRadius : 0;
        for (const TModelPoint point : PointGrid(DoubleRect(-60, 10, 120, 80), 5, 5)) {
            const TModelPoint n = Projected(*north, point);
            const TModelPoint s = Projected(*south, {point.X, -point.Y});
            // Mirroring flips Y only: s.Y = 2 * axis - n.Y. X must agree in sign as well as size,
            // which a cone merely turned by 180 degrees would fail.
            EXPECT_NEAR(s.X, n.X, 1e-6) << PointText(point);
            EXPECT_NEAR(s.Y - axis, axis - n.Y, 1e-6) << PointText(point);
        }
    }
}

TEST(ConicProjections, LambertTakesAStandardParallelOnTheEquatorAs45)
{
    const auto onEquator = Krassovsky("TLambertConformalConicProjection");
    // The constant of a tangent cone is sin(phi0), which is 0 on the equator, where the cone opens
    // into a cylinder with no apex at a finite distance.
    onEquator->StandardParallel = 0;
    const auto at45 = Krassovsky("TLambertConformalConicProjection");
    at45->StandardParallel = 45;
    for (const TModelPoint point : PointGrid(DoubleRect(-60, -40, 120, 80), 4, 4))
        EXPECT_TRUE(SameModelPoint(Projected(*onEquator, point), Projected(*at45, point)))
            << PointText(point);
}

// Its radius lacks the factor U(phi0)^alpha: the standard parallel is scaled by U(phi0)^-alpha.
TEST(ConicProjections, LambertKeepsItsScaleOnTheStandardParallel)
{
    const auto lambert = Krassovsky("TLambertConformalConicProjection");
    lambert->StandardParallel = 45;
    const double r = ParallelRadius(45, Krassovsky_A, Krassovsky_B);
    const double scale = ParallelLengthPerRadian(*lambert, 45) / r;
    // At 45 degrees U is about 2.403 and alpha = sin 45 = 0.7071, so the scale is 2.403^-0.7071 =
    // 0.538. A result of 1 would mean that the radius had gained the factor.
    EXPECT_NEAR(scale, 0.538, 5e-4);
}

TEST(ConicProjections, TheTwoParallelEqualAreaConeKeepsBothParallels)
{
    const auto cone = Krassovsky("TAuthalic2ConicProjection");
    cone->SouthParallel = 40;
    cone->NorthParallel = 70;
    for (const double lat : {40.0, 70.0})
        EXPECT_NEAR(ParallelLengthPerRadian(*cone, lat) /
                        ParallelRadius(lat, Krassovsky_A, Krassovsky_B),
                    1, 1e-7)
            << lat;
    // Between the two true parallels the scale has to leave 1. Without this check a projection
    // true on every parallel would pass as well.
    EXPECT_GT(std::abs(ParallelLengthPerRadian(*cone, 55) /
                           ParallelRadius(55, Krassovsky_A, Krassovsky_B) -
                       1),
              1e-3);
}

TEST(ConicProjections, EqualParallelsTakeAHalfDifferenceOf00001)
{
    const auto equal = Krassovsky("TEquidistant3ConicProjection");
    equal->SouthParallel = 50;
    equal->NorthParallel = 50;
    const auto apart = Krassovsky("TEquidistant3ConicProjection");
    // A quotient over NorthParallel - SouthParallel would be 0 / 0 for equal parallels. The images
    // must instead equal those of the pair 49.9999 and 50.0001, a full difference of 0.0002.
    apart->SouthParallel = 50 - 0.0001;
    apart->NorthParallel = 50 + 0.0001;
    for (const TModelPoint point : PointGrid(DoubleRect(-60, -40, 120, 80), 4, 4)) {
        const TModelPoint a = Projected(*equal, point), b = Projected(*apart, point);
        EXPECT_NEAR(a.X, b.X, 1e-6) << PointText(point);
        EXPECT_NEAR(a.Y, b.Y, 1e-6) << PointText(point);
    }
}

TEST(ConicProjections, TheTwoMainParallelVariantsFixTheirCoefficient)
{
    const std::pair<const char *, double> variants[] = {
        {"TEquidistortion2ConformalConicProjection", 7},
        {"TEquidistortion2RectConformalConicProjection", 5},
        {"TEquidistortion2OvalConformalConicProjection", 4},
        {"TEquidistortion2RhombConformalConicProjection", 3},
        {"TEquidistortion2MinConformalConicProjection", 7},
    };
    for (const auto &[className, k] : variants) {
        SCOPED_TRACE(className);
        const auto cone = Krassovsky(className);
        // K is read before any parameter is assigned, so its value comes from construction. The
        // cast to a reference throws if the object is of an unrelated class.
        EXPECT_EQ(dynamic_cast<TEquidistortion2ConformalConicProjection &>(*cone).K, k);
        cone->SouthParallel = 30;
        cone->NorthParallel = 65;
        // True to scale on the first main parallel phiS + (phiN - phiS) / K.
        const double main = 30 + 35 / k;
        // For K = 7 the parallel is 30 + 35 / 7 = 35, for 5 it is 37, for 4 it is 38.75 and for 3
        // about 41.67, so a wrong K moves the true parallel and fails here.
        EXPECT_NEAR(ParallelLengthPerRadian(*cone, main) /
                        ParallelRadius(main, Krassovsky_A, Krassovsky_B),
                    1, 1e-7);
    }
}

TEST(ConicProjections, InvalidAxesRaiseBeforeAnyPoint)
{
    for (const char *className : {"TConeConformalConicProjection", "TEquidistant5ConicProjection",
                                  "TPerspectiveConicProjection"}) {
        SCOPED_TRACE(className);
        const auto cone = Krassovsky(className);
        cone->EllipsoidB = cone->EllipsoidA + 1;
        TModelPoint out;
        const TModelPoint point{30, 50};
        EXPECT_THROW(cone->Project(1, &point, &out), EProjectionError);
    }
    const auto sphere = CreateWorldProjection(QStringLiteral("TAuthalicConicProjection"));
    sphere->SphereRadius = 0;
    TModelPoint out;
    const TModelPoint point{30, 50};
    EXPECT_THROW(sphere->Project(1, &point, &out), EProjectionError);
}

TEST(ConicProjections, ThePerspectiveConeReadsLatitudesBackInBothHemispheres)
{
    // Latitudes whose rays towards the projection point run nearly parallel to the cone are
    // left out: their images lie far beyond the map and the radius changes sign there.
    for (const double lat0 : {-70.0, -40.0, 5.0, 50.0, 75.0}) {
        for (const double distance : {7e6, 1e7, 4e7}) {
            const auto cone = Krassovsky("TPerspectiveConicProjection");
            auto &perspective = dynamic_cast<TPerspectiveConicProjection &>(*cone);
            perspective.StandardParallel = lat0;
            perspective.Distance = distance;
            perspective.OffsetX = 500;
            perspective.OffsetY = -700;
            const double n0 = PrimeVerticalRadius(lat0, Krassovsky_A, Krassovsky_B);
            std::vector<TModelPoint> points;
            // For lat0 = 50 and distance = 1e7 the condition asks for cos(phi - 50) > (2e6 -
            // 6.43e6) / 6.39e6 = -0.69, so latitudes north of about -83.9 stay in the set.
            for (const TModelPoint &point : PointGrid(DoubleRect(-60, -89, 120, 89), 13, 90))
                if (n0 * std::cos((point.Y - lat0) * DegreesToRadians) +
                        distance * std::cos(lat0 * DegreesToRadians) >
                    0.2 * distance)
                    points.push_back(point);
            std::vector<TModelPoint> images(points.size()), back(points.size());
            // The whole set goes through in one call each way. The output vectors must already
            // hold as many elements as the count passed.
            cone->Project(int(points.size()), points.data(), images.data());
            cone->Unproject(int(images.size()), images.data(), back.data());
            for (size_t i = 0; i < points.size(); ++i) {
                SCOPED_TRACE(testing::Message() << lat0 << ' ' << distance << ' '
                                                << PointText(points[i]));
                EXPECT_NEAR(back[i].X, points[i].X, 1e-9);
                EXPECT_NEAR(back[i].Y, points[i].Y, 1e-9);
            }
        }
    }
}
