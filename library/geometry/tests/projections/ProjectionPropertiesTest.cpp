// Classes without a counterpart in PROJ keep the property they are named for: equal area,
// true scale along the meridians, conformality.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The local scales of a projection at a point from central differences of its image.
struct LocalScales
{
    double meridian; // h, along the meridian
    double parallel; // k, along the parallel
    double area;     // the area scale
    double cosAngle; // the cosine of the angle between the images of meridian and parallel
};

LocalScales ScalesAt(const TWorldProjection &p, const TModelPoint &point)
{
    constexpr double step = 1e-5; // degrees
    const TModelPoint east = Projected(p, {point.X + step, point.Y});
    const TModelPoint west = Projected(p, {point.X - step, point.Y});
    const TModelPoint north = Projected(p, {point.X, point.Y + step});
    const TModelPoint south = Projected(p, {point.X, point.Y - step});
    const double d = 2 * step * DegreesToRadians;
    const double xl = (east.X - west.X) / d, yl = (east.Y - west.Y) / d;
    const double xp = (north.X - south.X) / d, yp = (north.Y - south.Y) / d;
    double m, r;
    if (p.UseSphere) {
        m = p.SphereRadius;
        r = p.SphereRadius * std::cos(point.Y * DegreesToRadians);
    } else {
        const double a = p.EllipsoidA, e2 = EccentricitySquared(p.EllipsoidA, p.EllipsoidB);
        const double s = std::sin(point.Y * DegreesToRadians);
        m = a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
        r = ParallelRadius(point.Y, p.EllipsoidA, p.EllipsoidB);
    }
    const double h = std::hypot(xp, yp) / m, k = std::hypot(xl, yl) / r;
    return {h, k, std::abs(xl * yp - xp * yl) / (m * r),
            (xl * xp + yl * yp) / (std::hypot(xl, yl) * std::hypot(xp, yp))};
}

std::unique_ptr<TWorldProjection> Create(const char *className, bool krassovsky)
{
    auto projection = CreateWorldProjection(QString::fromLatin1(className));
    if (krassovsky) {
        projection->EllipsoidA = Krassovsky_A;
        projection->EllipsoidB = Krassovsky_B;
    }
    projection->CentralMeridian = 30;
    projection->SouthParallel = 40;
    projection->NorthParallel = 70;
    projection->OffsetX = 500;
    projection->OffsetY = 900;
    return projection;
}

struct PropertyCase
{
    const char *className;
    bool krassovsky;
    TModelRect domain;
    double tolerance;
};

} // namespace

TEST(ProjectionProperties, EqualAreaClassesKeepTheArea)
{
    const PropertyCase cases[] = {
        {"TAuthalicConicProjection", false, DoubleRect(-60, -60, 120, 80), 1e-6},
        {"TAuthalic3ConicProjection", true, DoubleRect(-60, -60, 120, 80), 1e-6},
        {"TAuthalic1ConicProjection", true, DoubleRect(-60, -60, 120, 80), 1e-6},
        {"TAuthalic2ConicProjection", true, DoubleRect(-60, -60, 120, 80), 1e-6},
        {"TBonnPseudoconicProjection", true, DoubleRect(-60, -60, 120, 80), 1e-6},
        {"TVihelPseudoazimuthalProjection", false, DoubleRect(-150, -60, 150, 80), 1e-6},
        // Exact on the sphere; on the ellipsoid its equation for the cone angle keeps the
        // eccentricity to first order, and the area drifts by up to 1.4e-5 at 60 degrees of
        // longitude.
        {"TAuthalicPolyconicProjection", false, DoubleRect(-30, -65, 90, 75), 1e-6},
        {"TAuthalicPolyconicProjection", true, DoubleRect(-30, -65, 90, 75), 2e-5},
    };
    for (const PropertyCase &row : cases) {
        SCOPED_TRACE(row.className);
        const auto projection = Create(row.className, row.krassovsky);
        double worst = 0;
        for (const TModelPoint point : PointGrid(row.domain, 7, 7))
            worst = std::max(worst, std::abs(ScalesAt(*projection, point).area - 1));
        EXPECT_LE(worst, row.tolerance);
    }
}

TEST(ProjectionProperties, EquidistantConesAreTrueAlongTheMeridians)
{
    for (const char *className : {"TEquidistantConicProjection", "TEquidistant1ConicProjection",
                                  "TEquidistant2ConicProjection", "TEquidistant3ConicProjection",
                                  "TEquidistant4ConicProjection", "TEquidistant5ConicProjection"}) {
        SCOPED_TRACE(className);
        const auto projection = Create(className, true);
        for (const TModelPoint point : PointGrid(DoubleRect(-60, -60, 120, 80), 6, 6))
            EXPECT_NEAR(ScalesAt(*projection, point).meridian, 1, 1e-6) << PointText(point);
    }
}

TEST(ProjectionProperties, TheOvalConformalProjectionIsConformal)
{
    const auto oval = Create("TOvalConformalAzimuthalProjection", true);
    oval->StandardParallel = 50;
    for (const TModelPoint point : PointGrid(DoubleRect(-40, -50, 100, 80), 6, 6)) {
        const LocalScales scales = ScalesAt(*oval, point);
        EXPECT_NEAR(scales.meridian / scales.parallel, 1, 1e-6) << PointText(point);
        EXPECT_NEAR(scales.cosAngle, 0, 1e-6) << PointText(point);
    }
    // True to scale where the middle meridian and parallel cross.
    EXPECT_NEAR(ScalesAt(*oval, {30, 50}).parallel, 1, 1e-6);
}
