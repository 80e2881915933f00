// The pseudoconic, polyconic and pseudoazimuthal projections.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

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
