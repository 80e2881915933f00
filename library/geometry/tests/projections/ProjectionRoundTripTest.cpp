// Every class finds its points back: the class's own inverse and the shared numeric inverse
// both give the source point within 1e-9 degrees over a grid of the class's domain, and agree.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// One row of the shared table. The class's own inverse is checked over domain. numericDomain has
// three states: absent means the numeric inverse uses domain too, a rectangle narrows it, and an
// empty rectangle leaves the numeric check out.
struct RoundTripCase
{
    // Looked up in the registry at run time, so a misspelt name compiles and shows up only as a
    // null projection in the tests.
    const char *className;
    TModelRect domain;
    // Runs on a fresh instance before anything is projected. It takes the base class, so one
    // function can serve many rows; a row that needs fields of its own class casts down inside its
    // lambda.
    std::function<void(TWorldProjection &)> setup;
    // Where the shared numeric inverse is checked as well, when that is narrower than the
    // domain of the class's own inverse: it converges only where the image is monotonic along
    // the parallels and the central meridian from its start.
    std::optional<TModelRect> numericDomain = std::nullopt;
};

// Longitudes reach 40 degrees to either side of the central meridian 30 that KrassovskyAt30 sets.
// A different meridian there would put this domain off centre.
const TModelRect Transverse = DoubleRect(-10, -80, 70, 80);
const TModelRect World = DoubleRect(-170, -80, 170, 80);

const TModelRect Cone = DoubleRect(-150, -60, 150, 85);
// The mirror image of Cone in the equator, for rows with negative standard parallels: latitudes
// -60 to 85 become -85 to 60. The numeric pair below mirrors in the same way.
const TModelRect SouthernCone = DoubleRect(-150, -85, 150, 60);
const TModelRect ConeNumeric = DoubleRect(-60, -40, 60, 60);
const TModelRect SouthernConeNumeric = DoubleRect(-60, -60, 60, 40);
// Lies inside NearPole and around the pole (50, 40): 15 degrees of longitude to either side of 40,
// and 20 degrees of latitude to either side of 50.
const TModelRect NearPoleNumeric = DoubleRect(25, 30, 55, 70);
// The numeric inverse is not checked: from its start on the central meridian it meets the flat
// rim of the gnomonic and orthographic images.
const TModelRect ClosedFormOnly = DoubleRect(1, 1, -1, -1);
// Points within 90 degrees of the pole (50, 40).
const TModelRect NearPole = DoubleRect(10, 5, 70, 85);

// The two offsets differ in size and sign, so an inverse that swapped them or left one out could
// not return to the source point.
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

// Leaves the ellipsoid axes as the class creates them, unlike Krassovsky, so rows with this setup
// run on the class's default figure.
void Offsets(TWorldProjection &p)
{
    p.OffsetX = -3000;
    p.OffsetY = 7000;
}

// The parallel is captured by value because the returned function sits in the table long after
// this call has ended.
std::function<void(TWorldProjection &)> KrassovskyAt(double standardParallel)
{
    return [standardParallel](TWorldProjection &p) {
        Krassovsky(p);
        p.StandardParallel = standardParallel;
    };
}

// South is the numerically smaller latitude in the southern rows as well: -70 and -40, not -40 and
// -70.
std::function<void(TWorldProjection &)> KrassovskyBetween(double south, double north)
{
    return [south, north](TWorldProjection &p) {
        Krassovsky(p);
        p.SouthParallel = south;
        p.NorthParallel = north;
    };
}

// Latitude comes first here, while points hold longitude in X: PoleAt(50, 40) is the point {40,
// 50}. The rotation of 30 degrees makes the inverse undo a turn as well as the offsets. The
// ellipsoid axes are not touched.
std::function<void(TWorldProjection &)> PoleAt(double lat, double lon)
{
    return [lat, lon](TWorldProjection &p) {
        Offsets(p);
        p.PoleLatitude = lat;
        p.PoleLongitude = lon;
        p.Rotation = 30;
    };
}

// Both table-driven tests walk these rows. A class may have several rows, one for each setup worth
// checking, such as both hemispheres of a cone. A newly registered geographic class needs at least
// one row here, or the coverage check at the end of the first test fails.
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
    // Braun's cylinder: the positive image is flat, the equator a limit of both.
    {"TComboPerspectiveCylinderProjection", DoubleRect(-170, -80, 170, 90),
     [](TWorldProjection &p) {
         Offsets(p);
         // C and D are reached through the concrete class. The cast is to a reference, so a row
         // paired with the wrong class throws std::bad_cast instead of going on with a null
         // pointer.
         auto &combo = dynamic_cast<TComboPerspectiveCylinderProjection &>(p);
         combo.K2 = 0;
         // Computed from the radius and standard parallel the instance holds at this moment.
         // Setting either of them after this line would leave C and D at the old value.
         combo.C = combo.D = p.SphereRadius * std::cos(p.StandardParallel * DegreesToRadians);
     }},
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
         // The row before this one keeps the class's initial K1 and K2; here both are zero, and
         // the next row takes 0 and 1, so terms weighted by either parameter drop out in turn.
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
         // The parallels and meridians below bound only a small part of the World domain, so most
         // of the grid tests the inverse well outside them.
         Krassovsky(p);
         p.SouthParallel = 40;
         p.NorthParallel = 60;
         auto &trapezoid = dynamic_cast<TTrapezoidPseudocylinderProjection &>(p);
         trapezoid.Meridian1 = 20;
         trapezoid.Meridian2 = 40;
     }},
    {"TConformalConicProjection", Cone, KrassovskyAt(50), ConeNumeric},
    {"TLambertConformalConicProjection", Cone, KrassovskyAt(50), ConeNumeric},
    {"TLambertConformalConicProjection", SouthernCone, KrassovskyAt(-50), SouthernConeNumeric},
    {"TConeConformalConicProjection", Cone, KrassovskyAt(50), ConeNumeric},
    {"TConeConformalConicProjection", SouthernCone, KrassovskyAt(-50), SouthernConeNumeric},
    {"TEquidistortionConformalConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistortionConformalConicProjection", SouthernCone, KrassovskyBetween(-70, -40),
     SouthernConeNumeric},
    {"TEquidistortion1ConformalConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistortion2ConformalConicProjection", Cone, KrassovskyBetween(30, 65), ConeNumeric},
    {"TEquidistortion2RectConformalConicProjection", Cone, KrassovskyBetween(30, 65), ConeNumeric},
    {"TEquidistortion2OvalConformalConicProjection", Cone, KrassovskyBetween(30, 65), ConeNumeric},
    {"TEquidistortion2RhombConformalConicProjection", Cone, KrassovskyBetween(30, 65), ConeNumeric},
    {"TEquidistortion2MinConformalConicProjection", Cone, KrassovskyBetween(30, 65), ConeNumeric},
    {"TAuthalicConicProjection", Cone, Offsets, ConeNumeric},
    {"TAuthalic1ConicProjection", Cone, KrassovskyAt(50), ConeNumeric},
    {"TAuthalic1ConicProjection", SouthernCone, KrassovskyAt(-50), SouthernConeNumeric},
    {"TAuthalic2ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TAuthalic3ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistantConicProjection", Cone, Krassovsky, ConeNumeric},
    {"TEquidistant1ConicProjection", Cone, KrassovskyAt(50), ConeNumeric},
    {"TEquidistant2ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistant3ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistant4ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TEquidistant5ConicProjection", Cone, KrassovskyBetween(40, 70), ConeNumeric},
    {"TPerspectiveConicProjection", DoubleRect(-60, 10, 60, 80), KrassovskyAt(50)},
    {"TBonnPseudoconicProjection", World, KrassovskyAt(50), DoubleRect(-120, -80, 120, 80)},
    {"THeartPseudoconicProjection", World, Offsets, DoubleRect(-80, -60, 80, 60)},
    {"TLagrangePolyconicProjection", DoubleRect(-150, -70, 150, 70),
     [](TWorldProjection &p) {
         // KrassovskyAt only builds a function; the second pair of parentheses applies it to p.
         KrassovskyAt(20)(p);
         p.K2 = 0.5;
     }},
    {"TSimplePolyconicProjection", DoubleRect(-60, -60, 60, 60), Krassovsky},
    {"TModifiedPolyconicProjection", DoubleRect(-20, 40, 20, 60), Krassovsky},
    {"TAuthalicPolyconicProjection", DoubleRect(-80, -70, 80, 70), Krassovsky},
    {"TOrthogonalPolyconicProjection", DoubleRect(-100, -80, 100, 80), Krassovsky},
    {"TAzimuthalProjection", NearPole, PoleAt(50, 40)},
    {"TAzimuthalProjection", NearPole,
     [](TWorldProjection &p) {
         // The order decides the offsets: PoleAt calls Offsets, which replaces the 1000 and 2000
         // set here with -3000 and 7000. Only the ellipsoid axes survive from this call.
         Krassovsky(p);
         PoleAt(50, 40)(p);
     }},
    {"TAzimuthal1Projection", NearPole, PoleAt(50, 40)},
    {"TPoleConformalAzimuthalProjection", DoubleRect(-170, 10, 170, 89), PoleAt(90, 40),
     DoubleRect(0, 40, 80, 85)},
    {"TPoleConformalAzimuthalProjection", DoubleRect(0, 40, 80, 85),
     [](TWorldProjection &p) {
         Krassovsky(p);
         PoleAt(90, 40)(p);
     }},
    {"TOvalConformalAzimuthalProjection", DoubleRect(-50, -60, 50, 60), Krassovsky},
    {"TEllipsoidConformalAzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TSphereConformalAzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TAuthalicAzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TAuthalic1AzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TGnomonicAzimuthalProjection", DoubleRect(-30, -30, 30, 30), PoleAt(0, 0), ClosedFormOnly},
    {"TStereographicAzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TOrthographicAzimuthalProjection", NearPole, PoleAt(50, 40), ClosedFormOnly},
    {"TLairAzimuthalProjection", NearPole, PoleAt(50, 40), NearPoleNumeric},
    {"TVihelPseudoazimuthalProjection", DoubleRect(-50, -40, 50, 60), Offsets},
    {"TGinzburgPseudoazimuthalProjection", World, PoleAt(50, 40), NearPoleNumeric},
    {"TGinzburg1PseudoazimuthalProjection", World, PoleAt(50, 40), NearPoleNumeric},
    {"TAnamorphousProjection", World,
     [](TWorldProjection &p) {
         auto &grid = dynamic_cast<TAnamorphousProjection &>(p);
         // The grid gets its size before any vector is addressed by index. The two vectors differ
         // in size and direction, so the inverse cannot succeed by undoing one uniform shift.
         grid.SetCountX(4);
         grid.SetCountY(2);
         grid.SetVector(2, 1, {3, -2});
         grid.SetVector(1, 1, {-1, 1});
     }},
};

} // namespace

// Each row gets a new projection, which is set up and sent through forward and back on a grid,
// first with the class's own inverse and then with the numeric one. The names met on the way are
// collected, and the closing loop compares them with the registry so that no geographic class goes
// untested.
TEST(ProjectionRoundTrip, EveryClassFindsItsGridBackWithBothInverses)
{
    QStringList covered;
    for (const RoundTripCase &row : RoundTripCases) {
        SCOPED_TRACE(row.className);
        const auto projection = CreateWorldProjection(QString::fromLatin1(row.className));
        // An ASSERT, because the next line dereferences the pointer. It ends the whole test, so
        // later rows and the coverage check do not run either.
        ASSERT_NE(projection, nullptr);
        row.setup(*projection);
        covered << QString::fromLatin1(row.className);
        // The default grid has 10 by 10 points with the edges included. For World that means steps
        // of about 37.8 degrees in longitude and 17.8 in latitude.
        for (const TModelPoint point : PointGrid(row.domain)) {
            const TModelPoint closed = Unprojected(*projection, Projected(*projection, point));
            // 1e-9 degrees is about 0.1 mm on the ground. Longitude is compared as well, so a
            // domain must leave out places where several longitudes share one image, such as a
            // pole drawn as a point.
            EXPECT_NEAR(closed.X, point.X, 1e-9) << PointText(point);
            EXPECT_NEAR(closed.Y, point.Y, 1e-9) << PointText(point);
        }
        const TModelRect numericDomain = row.numericDomain.value_or(row.domain);
        // ClosedFormOnly ends here: its left edge 1 lies beyond its right edge -1.
        if (IsModelRectEmpty(numericDomain))
            continue;
        // Both inverses are measured against the source point rather than against each other.
        // Where each is within 1e-9 of it, they are within 2e-9 of one another.
        for (const TModelPoint point : PointGrid(numericDomain)) {
            const TModelPoint numeric =
                projection->UnprojectNumerically(Projected(*projection, point));
            EXPECT_NEAR(numeric.X, point.X, 1e-9) << PointText(point);
            EXPECT_NEAR(numeric.Y, point.Y, 1e-9) << PointText(point);
        }
    }
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        // Classes that are not geographic are passed over, as they need no row in the table.
        // EXPECT rather than ASSERT lets one run name every class that is missing.
        if (projectionClass->IsGeographic()) {
            EXPECT_TRUE(covered.contains(projectionClass->ClassName()))
                << projectionClass->ClassName().toStdString();
        }
    }
}

// A large batch may take another path through a class's inverse than a single point (a cone
// without a closed inverse tabulates its radius first, the combined cylinder its latitude): it
// gives the same points.
TEST(ProjectionRoundTrip, ALargeBatchUnprojectsAsSinglePointsDo)
{
    for (const RoundTripCase &row : RoundTripCases) {
        SCOPED_TRACE(row.className);
        const auto projection = CreateWorldProjection(QString::fromLatin1(row.className));
        ASSERT_NE(projection, nullptr);
        row.setup(*projection);
        // 48 by 48 gives 2304 points in a single call. With too small a grid a class might stay on
        // its single-point path, and the test would compare that path with itself.
        const std::vector<TModelPoint> source = PointGrid(row.domain, 48, 48);
        std::vector<TModelPoint> points(source.size());
        projection->Project(int(source.size()), source.data(), points.data());
        std::vector<TModelPoint> batch(points.size());
        projection->Unproject(int(points.size()), points.data(), batch.data());
        for (size_t i = 0; i < source.size(); ++i) {
            // The single inverse starts from the same image as the batch, not from the source
            // point, so the difference shows only how the two paths of the inverse disagree.
            const TModelPoint single = Unprojected(*projection, points[i]);
            EXPECT_NEAR(batch[i].X, single.X, 1e-9) << PointText(source[i]);
            EXPECT_NEAR(batch[i].Y, single.Y, 1e-9) << PointText(source[i]);
        }
    }
}

TEST(ProjectionRoundTrip, MercatorFindsHighLatitudesBack)
{
    const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    Krassovsky(*mercator);
    // 0.5 is exact in binary, so the loop does reach 85: 21 latitudes, each taken in both
    // hemispheres.
    for (double lat = 75; lat <= 85; lat += 0.5)
        for (const double sign : {-1.0, 1.0}) {
            const TModelPoint point{-120, sign * lat};
            const TModelPoint image = Projected(*mercator, point);
            EXPECT_NEAR(Unprojected(*mercator, image).Y, point.Y, 1e-9);
            EXPECT_NEAR(mercator->UnprojectNumerically(image).Y, point.Y, 1e-9);
        }
}

// The tolerance is a hundred times tighter than in the table tests. The three polar axes give
// flattenings of about 1/298, 1/100 and 1/5, so both ways of reading the latitude back are run.
TEST(ProjectionRoundTrip, MercatorFindsLatitudesBackOnRoundAndFlatFigures)
{
    // The Earth's figures read latitudes back by a series, flatter ones by Newton steps.
    for (const double b : {Krassovsky_B, 0.99 * Krassovsky_A, 0.8 * Krassovsky_A}) {
        const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
        mercator->EllipsoidA = Krassovsky_A;
        mercator->EllipsoidB = b;
        // The poles have no finite image in this projection, so the range stops short of them.
        // Steps of 0.47 from -89.99 give 383 latitudes, the last at about 89.55.
        for (double lat = -89.99; lat <= 89.99; lat += 0.47)
            EXPECT_NEAR(Unprojected(*mercator, Projected(*mercator, {30, lat})).Y, lat, 1e-11)
                << b << ' ' << lat;
    }
}

TEST(ProjectionRoundTrip, ArraysMayBeProjectedInPlace)
{
    const auto gaussKruger = CreateWorldProjection(QStringLiteral("TGaussKrugerProjection"));
    KrassovskyAt30(*gaussKruger);
    std::vector<TModelPoint> points = PointGrid(Transverse, 4, 4);
    // Taken before the call below overwrites points; without it there would be nothing to compare
    // with.
    const std::vector<TModelPoint> source = points;
    // Input and output are the same array, so a class has to read both coordinates of a point
    // before it writes either of them.
    gaussKruger->Project(int(points.size()), points.data(), points.data());
    // The grid runs column by column with 4 rows, so index 5 is column 1, row 1: an interior point
    // at about (16.7, -26.7). It must match the image computed into separate storage.
    EXPECT_TRUE(SameModelPoint(points[5], Projected(*gaussKruger, source[5])));
    gaussKruger->Unproject(int(points.size()), points.data(), points.data());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].Y, source[i].Y, 1e-9);
}

// Covers every registered class with its initial settings, geographic or not. The results are
// never looked at; what counts is that each call returns and which exceptions leave it.
TEST(ProjectionRoundTrip, PointsWithoutANumberNeitherHangNorRaise)
{
    // The same values serve as degrees for Project and as map coordinates for Unproject. 1e300 is
    // finite, but its square overflows a double; {-720, 400} is an ordinary number far outside the
    // range of angles.
    const TModelPoint odd[] = {{NAN, 10},      {10, NAN},      {INFINITY, 0},
                               {0, -INFINITY}, {1e300, 1e300}, {-720, 400}};
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        SCOPED_TRACE(projectionClass->ClassName().toStdString());
        const std::unique_ptr<TProjection> projection = projectionClass->Create();
        // Null for classes outside TWorldProjection, which have no numeric inverse to call here.
        // The unique_ptr above keeps ownership.
        auto *world = dynamic_cast<TWorldProjection *>(projection.get());
        for (const TModelPoint &point : odd) {
            TModelPoint out;
            try {
                projection->Project(1, &point, &out);
            } catch (const Exception &) {
                // A floating-point error is the answer some classes give.
            }
            // Stricter than the forward call: Project may answer with an Exception, but neither
            // inverse may throw anything.
            EXPECT_NO_THROW(projection->Unproject(1, &point, &out));
            if (world) {
                EXPECT_NO_THROW(out = world->UnprojectNumerically(point));
            }
        }
    }
}
