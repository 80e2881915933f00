// Every class finds its points back: the class's own inverse and the shared numeric inverse
// both give the source point within 1e-9 degrees over a grid of the class's domain, and agree.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct RoundTripCase
{
    const char *className;
    TModelRect domain;
    std::function<void(TWorldProjection &)> setup;
};

const TModelRect Transverse = DoubleRect(-10, -80, 70, 80);
const TModelRect World = DoubleRect(-170, -80, 170, 80);

void KrassovskyAt30(TWorldProjection &p)
{
    p.EllipsoidA = Krassovsky_A;
    p.EllipsoidB = Krassovsky_B;
    p.CentralMeridian = 30;
    p.OffsetX = 500000;
    p.OffsetY = -1000000;
}

void Krassovsky(TWorldProjection &p)
{
    p.EllipsoidA = Krassovsky_A;
    p.EllipsoidB = Krassovsky_B;
    p.OffsetX = 1000;
    p.OffsetY = 2000;
}

void Offsets(TWorldProjection &p)
{
    p.OffsetX = -3000;
    p.OffsetY = 7000;
}

const RoundTripCase RoundTripCases[] = {
    {"TCassiniCylinderProjection", DoubleRect(-10, -80, 70, 80),
     [](TWorldProjection &p) {
         p.CentralMeridian = 30;
         Offsets(p);
     }},
    {"TTransverseCylinderProjection", DoubleRect(-10, -80, 70, 80),
     [](TWorldProjection &p) {
         p.CentralMeridian = 30;
         Offsets(p);
     }},
    {"TGaussKrugerProjection", Transverse, KrassovskyAt30},
    {"TWideGaussKrugerProjection", DoubleRect(-25, -80, 85, 80), KrassovskyAt30},
    {"TUTMProjection", Transverse, KrassovskyAt30},
    {"TConformalCylinderProjection", DoubleRect(-170, -85, 170, 85), Krassovsky},
    {"TAuthalicCylinderProjection", World, Krassovsky},
    {"TIsoCylinderProjection", World, Offsets},
    {"TEquidistantCylinderProjection", World, Krassovsky},
    {"TEquidistantCylinderProjection", World, Offsets},
    {"TSquareEquidistantCylinderProjection", World, Offsets},
    {"TUrmaevCylinderProjection", World, Offsets},
    {"TWetchCylinderProjection", World, Offsets},
    {"TBrownCylinderProjection", World, Offsets},
    {"THollCylinderProjection", World, Offsets},
    {"TComboPerspectiveCylinderProjection", World, Offsets},
    {"TPointSinusoidalIsometricPseudocylinderProjection", World, Offsets},
    {"TLineSinusoidalIsometricPseudocylinderProjection", World, Offsets},
    {"TKavraiSinusoidalIsometricPseudocylinderProjection", World, Offsets},
    {"TPointEllipticIsometricPseudocylinderProjection", World, Offsets},
    {"TLineEllipticIsometricPseudocylinderProjection", World, Offsets},
    {"TEkkertEllipticIsometricPseudocylinderProjection", World, Offsets},
    {"THoyovekIsometricPseudocylinderProjection", World, Offsets},
    {"TComboIsometricPseudocylinderProjection", World, Offsets},
    {"TComboIsometricPseudocylinderProjection", World,
     [](TWorldProjection &p) {
         p.K1 = 0;
         p.K2 = 0;
     }},
    {"TComboIsometricPseudocylinderProjection", World,
     [](TWorldProjection &p) {
         p.K1 = 0;
         p.K2 = 1;
     }},
    {"TCombo1IsometricPseudocylinderProjection", World, Offsets},
    {"TCombo2IsometricPseudocylinderProjection", World, Offsets},
    {"TKavraiEllipticPseudocylinderProjection", World, Offsets},
    {"TGinzburgPseudocylinderProjection", World, Offsets},
    {"TUrmaevSinusoidalPseudocylinderProjection", World, Offsets},
    {"TUrmaevPseudocylinderProjection", World, Offsets},
    {"TMichailovPseudocylinderProjection", World, Offsets},
    {"TTrapezoidPseudocylinderProjection", World,
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.SouthParallel = 40;
         p.NorthParallel = 60;
         auto &trapezoid = dynamic_cast<TTrapezoidPseudocylinderProjection &>(p);
         trapezoid.Meridian1 = 20;
         trapezoid.Meridian2 = 40;
     }},
};

} // namespace

TEST(ProjectionRoundTrip, EveryClassFindsItsGridBackWithBothInverses)
{
    QStringList covered;
    for (const RoundTripCase &row : RoundTripCases) {
        SCOPED_TRACE(row.className);
        const auto projection = CreateWorldProjection(QString::fromLatin1(row.className));
        ASSERT_NE(projection, nullptr);
        row.setup(*projection);
        covered << QString::fromLatin1(row.className);
        for (const TModelPoint point : PointGrid(row.domain)) {
            const TModelPoint image = Projected(*projection, point);
            const TModelPoint closed = Unprojected(*projection, image);
            const TModelPoint numeric = projection->UnprojectNumerically(image);
            EXPECT_NEAR(closed.X, point.X, 1e-9) << PointText(point);
            EXPECT_NEAR(closed.Y, point.Y, 1e-9) << PointText(point);
            EXPECT_NEAR(numeric.X, point.X, 1e-9) << PointText(point);
            EXPECT_NEAR(numeric.Y, point.Y, 1e-9) << PointText(point);
        }
    }
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses())
        EXPECT_TRUE(covered.contains(projectionClass->ClassName()))
            << projectionClass->ClassName().toStdString();
}

TEST(ProjectionRoundTrip, MercatorFindsHighLatitudesBack)
{
    const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    Krassovsky(*mercator);
    for (double lat = 75; lat <= 85; lat += 0.5)
        for (const double sign : {-1.0, 1.0}) {
            const TModelPoint point{-120, sign * lat};
            const TModelPoint image = Projected(*mercator, point);
            EXPECT_NEAR(Unprojected(*mercator, image).Y, point.Y, 1e-9);
            EXPECT_NEAR(mercator->UnprojectNumerically(image).Y, point.Y, 1e-9);
        }
}

TEST(ProjectionRoundTrip, ArraysMayBeProjectedInPlace)
{
    const auto gaussKruger = CreateWorldProjection(QStringLiteral("TGaussKrugerProjection"));
    KrassovskyAt30(*gaussKruger);
    std::vector<TModelPoint> points = PointGrid(Transverse, 4, 4);
    const std::vector<TModelPoint> source = points;
    gaussKruger->Project(int(points.size()), points.data(), points.data());
    EXPECT_TRUE(SameModelPoint(points[5], Projected(*gaussKruger, source[5])));
    gaussKruger->Unproject(int(points.size()), points.data(), points.data());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].Y, source[i].Y, 1e-9);
}

TEST(ProjectionRoundTrip, PointsWithoutANumberNeitherHangNorRaise)
{
    const TModelPoint odd[] = {{NAN, 10}, {10, NAN}, {INFINITY, 0}, {0, -INFINITY},
                               {1e300, 1e300}, {-720, 400}};
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        SCOPED_TRACE(projectionClass->ClassName().toStdString());
        const auto projection = CreateWorldProjection(projectionClass->ClassName());
        for (const TModelPoint &point : odd) {
            TModelPoint out;
            try {
                projection->Project(1, &point, &out);
            } catch (const Exception &) {
                // A floating-point error is the answer some classes give.
            }
            EXPECT_NO_THROW(projection->Unproject(1, &point, &out));
            EXPECT_NO_THROW(out = projection->UnprojectNumerically(point));
        }
    }
}
