/*
 * Checks cylindrical projections by their behaviour at the edges and by figures that can be worked
 * out by hand: zone limits, clamps near the poles, errors for unusable parameters, and scales.
 * Objects are declared by their concrete type or created by class name and used through
 * TWorldProjection. Parameters are often reassigned between projections of one object, so an
 * expectation can depend on the assignments above it.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/cylindrical/GaussKrugerProjection.h"
#include "library/geometry/projections/cylindrical/UTMProjection.h"
#include "library/geometry/projections/cylindrical/WideGaussKrugerProjection.h"
#include "platform/base/MathErrors.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Changes the object in place. Without this call a projection keeps its default axes, which the
// equidistant test uses as a sphere.
void UseKrassovsky(TWorldProjection &projection)
{
    projection.EllipsoidA = Krassovsky_A;
    projection.EllipsoidB = Krassovsky_B;
}

// Y divided by R differentiated by the latitude in radians: the meridian scale of a normal
// cylinder on the sphere.
double MeridianScale(const TWorldProjection &projection, double lat)
{
    // The half step h is in degrees. Taking points on both sides cancels the first-order error of
    // the difference, and dividing by SphereRadius leaves a plain ratio, 1 where the meridian is
    // true to scale.
    const double h = 1e-5;
    const double dy = Projected(projection, {0, lat + h}).Y - Projected(projection, {0, lat - h}).Y;
    return dy / (2 * h * DegreesToRadians) / projection.SphereRadius;
}

} // namespace

TEST(GaussKrugerProjection, KrassovskyZoneEdgeCases)
{
    TGaussKrugerProjection gaussKruger;
    UseKrassovsky(gaussKruger);
    EXPECT_EQ(gaussKruger.GetCentralScaleFactor(), 1.0);

    const TModelPoint origin = Projected(gaussKruger, {0, 0});
    EXPECT_EQ(origin.X, 0);
    EXPECT_EQ(origin.Y, 0);
    gaussKruger.OffsetX = 500000;
    gaussKruger.OffsetY = 100;
    const TModelPoint shifted = Projected(gaussKruger, {0, 0});
    EXPECT_EQ(shifted.X, 500000);
    EXPECT_EQ(shifted.Y, 100);
    // The figures that follow are measured from the zone's origin, so the shift has to be taken
    // off again.
    gaussKruger.OffsetX = gaussKruger.OffsetY = 0;

    const TModelPoint threeEast = Projected(gaussKruger, {3, 0});
    // Three degrees of the equator are 6378245 * 0.05236, about 333964, and the projection
    // stretches that slightly away from the central meridian.
    EXPECT_NEAR(threeEast.X, 334000, 500);
    EXPECT_EQ(threeEast.Y, 0);

    // Beyond 45 degrees from the central meridian points pile up on the zone's edge.
    for (const double lat : {0.0, 30.0, -60.0}) {
        EXPECT_TRUE(
            SameModelPoint(Projected(gaussKruger, {50, lat}), Projected(gaussKruger, {45, lat})));
        EXPECT_TRUE(
            SameModelPoint(Projected(gaussKruger, {-80, lat}), Projected(gaussKruger, {-45, lat})));
    }
}

TEST(GaussKrugerProjection, UTMIsTheSeriesScaledByItsCentralFactor)
{
    TGaussKrugerProjection gaussKruger;
    TUTMProjection utm;
    TWideGaussKrugerProjection wide;
    for (TWorldProjection *projection :
         {static_cast<TWorldProjection *>(&gaussKruger), static_cast<TWorldProjection *>(&utm)}) {
        UseKrassovsky(*projection);
        projection->CentralMeridian = 27;
    }
    EXPECT_EQ(utm.GetCentralScaleFactor(), 0.9996);
    EXPECT_EQ(wide.GetCentralScaleFactor(), 1.0);
    for (const TModelPoint point : PointGrid(DoubleRect(21, -70, 33, 70), 4, 5)) {
        const TModelPoint g = Projected(gaussKruger, point);
        const TModelPoint u = Projected(utm, point);
        // Offsets are left alone, so both coordinates scale as a whole. A false easting added
        // inside either class would break the plain product.
        EXPECT_NEAR(u.X, 0.9996 * g.X, 1e-8) << PointText(point);
        EXPECT_NEAR(u.Y, 0.9996 * g.Y, 1e-8) << PointText(point);
    }
}

TEST(TransverseCylinders, LongitudesBeyondTheZoneStayOnItsEdge)
{
    for (const char *name : {"TCassiniCylinderProjection", "TTransverseCylinderProjection",
                             "TWideGaussKrugerProjection"}) {
        SCOPED_TRACE(name);
        const auto projection = CreateWorldProjection(QString::fromLatin1(name));
        projection->CentralMeridian = 100;
        // The wide variant's zone reaches 60 degrees from its central meridian, that of the other
        // two 45. The outer points fall at longitudes 180 and 165, so neither passes 180.
        const double edge =
            QStringLiteral("TWideGaussKrugerProjection") == QLatin1String(name) ? 60 : 45;
        EXPECT_TRUE(SameModelPoint(Projected(*projection, {100 + edge + 20, 40}),
                                   Projected(*projection, {100 + edge, 40})));
    }
}

TEST(ConformalCylinderProjection, PolesLandOnTheClampOfTenParallelRadii)
{
    const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    UseKrassovsky(*mercator);
    mercator->StandardParallel = 30;
    mercator->OffsetY = 1000;
    const double r0 = ParallelRadius(30, Krassovsky_A, Krassovsky_B);
    // The Mercator ordinate is infinite at a pole, so it is cut at 10 * r0 on both sides. The cut
    // applies before OffsetY is added, which is why the two values lie symmetrically about 1000.
    EXPECT_DOUBLE_EQ(Projected(*mercator, {10, 90}).Y, 1000 + 10 * r0);
    EXPECT_DOUBLE_EQ(Projected(*mercator, {10, -90}).Y, 1000 - 10 * r0);
    EXPECT_NEAR(Projected(*mercator, {10, 0}).Y, 1000, 1e-6);
    EXPECT_NEAR(Projected(*mercator, {90, 0}).X, r0 * std::numbers::pi / 2, 1e-6);
}

TEST(WetchCylinderProjection, LatitudesBeyondTheClampGiveTheClampsOrdinate)
{
    const auto wetch = CreateWorldProjection(QStringLiteral("TWetchCylinderProjection"));
    EXPECT_EQ(Projected(*wetch, {0, 89.95}).Y, Projected(*wetch, {0, 89.9}).Y);
    EXPECT_EQ(Projected(*wetch, {0, -90}).Y, Projected(*wetch, {0, -89.9}).Y);
    // R tan 45 is one radius. The same tangent grows without bound towards a pole, hence the limit
    // at 89.9 degrees.
    EXPECT_NEAR(Projected(*wetch, {0, 45}).Y, NominalRadius, 1e-6);
}

TEST(EquidistantCylinderProjection, ASphereShapedEllipsoidIgnoresTheStandardParallel)
{
    const auto equidistant =
        CreateWorldProjection(QStringLiteral("TEquidistantCylinderProjection"));
    const TModelPoint point{120, -35};
    equidistant->StandardParallel = 60;
    const TModelPoint at60 = Projected(*equidistant, point);
    equidistant->StandardParallel = 0;
    // Scaling X by the standard parallel would halve it at 60 degrees against 0, so equal images
    // show that the parameter has no effect while the axes are equal.
    EXPECT_TRUE(SameModelPoint(Projected(*equidistant, point), at60));
    EXPECT_NEAR(at60.X, NominalRadius * 120 * DegreesToRadians, 1e-6);

    // On the ellipsoid the parallels are true on the standard parallel.
    UseKrassovsky(*equidistant);
    equidistant->StandardParallel = 60;
    EXPECT_NEAR(Projected(*equidistant, point).X,
                ParallelRadius(60, Krassovsky_A, Krassovsky_B) * 120 * DegreesToRadians, 1e-6);
    EXPECT_NEAR(Projected(*equidistant, point).Y,
                MeridianArcLength(-35, Krassovsky_A, Krassovsky_B), 1e-6);
}

TEST(AuthalicCylinderProjection, APolarStandardParallelIsRefused)
{
    const auto cylinder = CreateWorldProjection(QStringLiteral("TAuthalicCylinderProjection"));
    cylinder->StandardParallel = 90;
    try {
        // The message is compared as well, so the exception is caught by hand, and FAIL is reached
        // only when nothing was thrown.
        Projected(*cylinder, {0, 0});
        FAIL() << "no error";
    } catch (const EProjectionError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неверное значение стандартной параллели"));
    }
    // An equal-area ordinate divides by the cosine of the standard parallel, which vanishes at 90
    // degrees. At 89.9 it is small but usable, so this value must pass.
    cylinder->StandardParallel = 89.9;
    EXPECT_NO_THROW(Projected(*cylinder, {0, 0}));
}

TEST(UrmaevCylinderProjection, MeridianScalesAtZeroSixtyAndEightyDegrees)
{
    const auto urmaev = CreateWorldProjection(QStringLiteral("TUrmaevCylinderProjection"));
    EXPECT_NEAR(MeridianScale(*urmaev, 0), 1.0, 1e-6);
    // A conformal cylinder would give 1 / cos 60 = 2 here and 1 / cos 80 = 5.76 below, so 1.5 and
    // 2 pin down a much slower growth.
    EXPECT_NEAR(MeridianScale(*urmaev, 60), 1.5, 1e-6);
    EXPECT_NEAR(MeridianScale(*urmaev, 80), 2.0, 1e-6);
}

TEST(PerspectiveCylinders, BraunIsGallOnTheEquator)
{
    const auto braun = CreateWorldProjection(QStringLiteral("TBrownCylinderProjection"));
    const auto gall = CreateWorldProjection(QStringLiteral("THollCylinderProjection"));
    gall->StandardParallel = 0;
    for (const TModelPoint point : PointGrid(DoubleRect(-180, -89, 180, 89), 5, 7)) {
        const TModelPoint b = Projected(*braun, point), g = Projected(*gall, point);
        EXPECT_NEAR(b.X, g.X, 1e-8);
        EXPECT_NEAR(b.Y, g.Y, 1e-8);
    }
}

TEST(ComboPerspectiveCylinderProjection, KeepsItsOwnParametersAndRefusesZeroWeights)
{
    TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    // The reference leads to the shared defaults, and the write has to come before the constructor
    // runs for K1 to start at 3.
    defaults.K1 = 3;
    TComboPerspectiveCylinderProjection combo;
    EXPECT_EQ(combo.K1, 3);
    EXPECT_EQ(combo.K2, 2);
    EXPECT_EQ(combo.C, 19112991);
    EXPECT_EQ(combo.D, 12741994);
    EXPECT_FALSE(combo.HasK);
    EXPECT_TRUE(combo.HasStandardParallel);

    EXPECT_EQ(Projected(combo, {10, 0}).Y, 0);
    combo.K1 = 1;
    combo.K2 = -1;
    // The weights add up to 0 while the weighted sum does not, which is a division by zero. With
    // both weights 0 the quotient is 0 / 0, an invalid operation, hence the different exception
    // below.
    EXPECT_THROW(Projected(combo, {10, 30}), EZeroDivide);
    combo.K1 = combo.K2 = 0;
    EXPECT_THROW(Projected(combo, {10, 30}), EInvalidOp);
}
