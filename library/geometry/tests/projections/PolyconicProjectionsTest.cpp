// The pseudoconic, polyconic and pseudoazimuthal projections.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/polyconic/QuarterTurnSine.h"
#include "library/geometry/projections/pseudoazimuthal/ThirdAngleSine.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace {

std::unique_ptr<TWorldProjection> Create(const char *className)
{
    auto projection = CreateWorldProjection(QString::fromLatin1(className));
    projection->OffsetX = 700;
    projection->OffsetY = -300;
    return projection;
}

std::unique_ptr<TWorldProjection> Krassovsky(const char *className)
{
    auto projection = Create(className);
    projection->EllipsoidA = Krassovsky_A;
    projection->EllipsoidB = Krassovsky_B;
    projection->CentralMeridian = 30;
    return projection;
}

} // namespace

TEST(PolyconicProjections, BonneOnTheEquatorApproachesTheSinusoidalProjection)
{
    const auto bonne = Krassovsky("TBonnPseudoconicProjection");
    bonne->StandardParallel = 0;
    const TModelPoint origin = Projected(*bonne, {30, 0});
    for (const double lat : {-60.0, -20.0, 10.0, 45.0, 75.0}) {
        const TModelPoint image = Projected(*bonne, {30.5, lat});
        const double dlam = 0.5 * DegreesToRadians;
        EXPECT_NEAR(image.X - 700, ParallelRadius(lat, Krassovsky_A, Krassovsky_B) * dlam, 0.01)
            << lat;
        EXPECT_NEAR(image.Y - origin.Y, MeridianArcLength(lat, Krassovsky_A, Krassovsky_B), 0.01)
            << lat;
    }
}

TEST(PolyconicProjections, StabWernerPutsTheNorthPoleAtTheOffsets)
{
    const auto heart = Create("THeartPseudoconicProjection");
    heart->CentralMeridian = 20;
    for (const double lon : {-170.0, 20.0, 95.0}) {
        const TModelPoint image = Projected(*heart, {lon, 90});
        EXPECT_NEAR(image.X, 700, 1e-6);
        EXPECT_NEAR(image.Y, -300, 1e-6);
    }
}

TEST(PolyconicProjections, TheSimplePolyconicIsTrueAlongTheCentralMeridian)
{
    const auto polyconic = Krassovsky("TSimplePolyconicProjection");
    for (const double lat : {-80.0, -33.0, 0.5, 47.0, 89.0}) {
        const TModelPoint image = Projected(*polyconic, {30, lat});
        EXPECT_NEAR(image.X, 700, 1e-6) << lat;
        EXPECT_NEAR(image.Y + 300, MeridianArcLength(lat, Krassovsky_A, Krassovsky_B), 1e-6) << lat;
    }
}

TEST(PolyconicProjections, LagrangeClampsItsCoefficients)
{
    const auto clamped = Krassovsky("TLagrangePolyconicProjection");
    clamped->K2 = 0;
    const auto smallest = Krassovsky("TLagrangePolyconicProjection");
    smallest->K2 = 0.0001;
    for (const TModelPoint point : PointGrid(DoubleRect(-60, -60, 120, 60), 4, 4))
        EXPECT_TRUE(SameModelPoint(Projected(*clamped, point), Projected(*smallest, point)))
            << PointText(point);

    const auto point = Krassovsky("TLagrangePolyconicProjection");
    point->K1 = 0;
    for (const TModelPoint source : PointGrid(DoubleRect(-60, -60, 120, 60), 4, 4)) {
        const TModelPoint image = Projected(*point, source);
        EXPECT_NEAR(image.X, 700, 1e-2) << PointText(source);
        EXPECT_NEAR(image.Y, -300, 1e-2) << PointText(source);
    }
}

// The cone angle comes from a start and one correction, without iterating: its image must match
// the plain equation E - o sin E = c solved by bisection in long double, across latitudes near
// the equator (where o is nearly 1) and longitude differences beyond 180 degrees.
TEST(PolyconicProjections, TheEqualAreaConeAngleMatchesItsEquation)
{
    const auto projection = Krassovsky("TAuthalicPolyconicProjection");
    const long double e2 = EccentricitySquared(Krassovsky_A, Krassovsky_B);
    const long double radians = 3.14159265358979323846264338327950288L / 180;
    for (const double lat : {-75.0, -30.0, -0.5, 0.5, 5.0, 30.0, 60.0, 89.9}) {
        for (const double dlon : {-250.0, -179.0, -60.0, -1e-6, 0.001, 20.0, 90.0, 179.9, 300.0}) {
            const long double phi = lat * radians, s = std::sin(phi), cosPhi = std::cos(phi);
            const long double h = cosPhi * cosPhi, m = 1 + e2 * h * h, g = h * (1 + e2 * h);
            const long double c = s * s * s * dlon * radians;
            // m E - g sin E rises with E, and its root lies within 1 of c / m.
            long double low = c / m - 1, high = c / m + 1;
            for (int step = 0; step < 80; ++step) {
                const long double e = (low + high) / 2;
                if (m * e - g * std::sin(e) < c)
                    low = e;
                else
                    high = e;
            }
            const long double e = (low + high) / 2;
            const long double k = Krassovsky_A / std::sqrt(1 - e2 * s * s) * cosPhi / s;
            const TModelPoint image = Projected(*projection, {30 + dlon, lat});
            EXPECT_NEAR(image.X - 700, double(k * std::sin(e)), 1e-6) << lat << " " << dlon;
            EXPECT_NEAR(image.Y + 300,
                        MeridianArcLength(lat, Krassovsky_A, Krassovsky_B) +
                            double(k * (1 - std::cos(e))),
                        1e-6)
                << lat << " " << dlon;
        }
    }
}

// The equal-area polyconic takes sines and cosines within a quarter turn from polynomials; they
// must keep the relative accuracy of the library's, down to small angles.
TEST(PolyconicProjections, QuarterTurnSineMatchesTheLibrary)
{
    const long double quarter = 1.57079632679489661923132169163975144L;
    for (int i = -1000; i <= 1000; ++i) {
        const double x = double(quarter * i / 1000);
        for (const double angle : {x, x * 1e-6}) {
            const TQuarterTurnSine result = SineAndLessCosine(angle);
            const long double sine = std::sin((long double)angle);
            const long double lessCos = 2 * std::pow(std::sin((long double)angle / 2), 2);
            EXPECT_NEAR(result.Sin, double(sine), 4e-16 * std::abs(sine)) << angle;
            EXPECT_NEAR(result.LessCos, double(lessCos), 4e-16 * lessCos) << angle;
        }
    }
}

// The radius of the non-convex variant within 90 degrees of the pole comes from a polynomial
// in cos z; it must match sin(z/3) / sin z over that whole range.
TEST(PolyconicProjections, GinzburgRadiusRatioMatchesTheAngle)
{
    for (int i = 0; i <= 2000; ++i) {
        const long double cosZ = i / 2000.0L, z = std::acos(cosZ);
        const long double expected = i == 2000 ? 1.0L / 3 : std::sin(z / 3) / std::sin(z);
        EXPECT_NEAR(ThirdAngleSineRatio(double(cosZ)), double(expected), 1e-15 * expected)
            << double(cosZ);
    }
}

TEST(PolyconicProjections, GinzburgRadiiOfBothVariants)
{
    const auto plain = Create("TGinzburgPseudoazimuthalProjection");
    const auto convex = Create("TGinzburg1PseudoazimuthalProjection");
    for (const double z : {10.0, 60.0, 120.0, 170.0}) {
        const double zr = z * DegreesToRadians;
        const auto radius = [&](const TWorldProjection &p) {
            const TModelPoint image = Projected(p, {z, 0});
            return std::hypot(image.X - 700, image.Y + 300);
        };
        EXPECT_NEAR(radius(*plain), 3 * NominalRadius * std::sin(zr / 3), 1e-6) << z;
        EXPECT_NEAR(radius(*convex), 2 * NominalRadius * std::sin(zr / 2), 1e-6) << z;
    }
}

// The sheets' series are kept as written: on the central meridian X is 0, and Y grows with a
// quarter of the latitude difference in radians.
TEST(PolyconicProjections, TheModifiedPolyconicKeepsItsSheetSeries)
{
    const auto sheet = Krassovsky("TModifiedPolyconicProjection");
    sheet->SouthParallel = 52;
    sheet->NorthParallel = 56;
    const TModelPoint south = Projected(*sheet, {30, 52});
    EXPECT_NEAR(south.X, 700, 1e-9);
    EXPECT_NEAR(south.Y, -300, 1e-9);
    const TModelPoint north = Projected(*sheet, {30, 56});
    const double arc = MeridianArcLength(56, Krassovsky_A, Krassovsky_B) -
                       MeridianArcLength(52, Krassovsky_A, Krassovsky_B);
    const double cosPhi = std::cos(56 * DegreesToRadians);
    EXPECT_NEAR(north.Y + 300, 4 * DegreesToRadians / 4 * (arc - 0.0006092 * cosPhi * cosPhi * arc),
                1e-6);
}
