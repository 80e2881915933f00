/*
 * Checks the base projection, the world projections on a sphere or an ellipsoid, and the tables of
 * reference figures. Tests either create a projection by its class name through
 * CreateWorldProjection or use a small subclass whose results can be worked out by hand.
 * Parameters are public fields, so a test sets the figure, offsets or sampling mode first and then
 * calls Project, ProjectRect or an inverse. World projections take degrees, longitude in X, and
 * answer in the radius's units. The defaults for new projections are shared by the whole process,
 * so the test that alters them also resets them.
 */
#include "library/geometry/projections/WorldProjection.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/ReferenceEllipsoids.h"
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A projection that counts its Project calls and projects like the plate carrée.
class CountingProjection : public TWorldProjection
{
public:
    // Mutable because Project is const yet has to count itself.
    mutable int calls = 0;
    // The radius is checked before a point is written. A longitude of 180 then lands at pi times
    // SphereRadius plus OffsetX, which lets the tests below predict scales and inverses by hand.
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override
    {
        ++calls;
        CheckSphere();
        ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
            return TModelPoint{SphereRadius * p.X * DegreesToRadians + OffsetX,
                               SphereRadius * p.Y * DegreesToRadians + OffsetY};
        });
    }
};

// Turns a raised projection error into its text, so one comparison covers both the raise and the
// message. Exceptions of other types pass through and fail the calling test.
QString MessageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EProjectionError &error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(Projection, BaseAddsAndSubtractsTheOffsetsInPlace)
{
    TProjection projection;
    projection.OffsetX = 10;
    projection.OffsetY = -5;
    TModelPoint points[2] = {{1, 2}, {3, 4}};
    // Source and destination are the same array, so a point must be read in full before it is
    // overwritten. 1 + 10 gives 11 and 4 - 5 gives -1; Unproject then subtracts the same offsets.
    projection.Project(2, points, points);
    EXPECT_EQ(points[0].X, 11);
    EXPECT_EQ(points[1].Y, -1);
    projection.Unproject(2, points, points);
    EXPECT_EQ(points[1].X, 3);
    EXPECT_EQ(points[0].Y, 2);
    EXPECT_EQ(projection.GetKind(), 1);
    EXPECT_EQ(projection.GetScale(), 1.0);
    EXPECT_EQ(projection.GetMeanScale({1, 1}), 1.0);
    EXPECT_TRUE(SameDoubleRect(projection.GetSourceExtent(), DoubleRect(-180, -90, 180, 90)));
}

TEST(Projection, PointHelpersCopyWithoutAProjectionAndRectanglesStayEmpty)
{
    TModelPoint dst;
    ProjectPoint(nullptr, {5, 6}, dst);
    EXPECT_TRUE(SameModelPoint(dst, {5, 6}));
    UnprojectPoint(nullptr, {7, 8}, dst);
    EXPECT_TRUE(SameModelPoint(dst, {7, 8}));
    EXPECT_TRUE(SameDoubleRect(ProjectRectByOutline(nullptr, DoubleRect(1, 2, 3, 4)),
                               DoubleRect(1, 2, 3, 4)));

    // An empty rectangle has no outline to sample: the result is empty and the counter stays at 0.
    CountingProjection projection;
    EXPECT_TRUE(IsModelRectEmpty(ProjectRectByOutline(&projection, EmptyDoubleRect)));
    // The qualified call picks the base class's ProjectRect. The world projection's own version
    // would take the empty rectangle for the whole world.
    EXPECT_TRUE(IsModelRectEmpty(projection.TProjection::ProjectRect(EmptyDoubleRect)));
    EXPECT_EQ(projection.calls, 0);
}

TEST(Projection, NewProjectionsTakeTheProcessWideDefaults)
{
    // A reference to the shared defaults, so these assignments affect projections created from
    // here on, until the reset.
    TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    defaults.OffsetX = 500000;
    defaults.StandardParallel = 30;
    defaults.EllipsoidA = Krassovsky_A;
    defaults.EllipsoidB = Krassovsky_B;
    const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    EXPECT_EQ(mercator->OffsetX, 500000);
    EXPECT_EQ(mercator->StandardParallel, 30);
    // No index is stored with the defaults; row 3 is found from the two Krassovsky axes.
    EXPECT_EQ(mercator->FindEllipsoidIndex(), 3);

    // Without this reset, later tests in the same process would start from the changed offset,
    // parallel and ellipsoid.
    ResetProjectionParamDefaults();
    const auto fresh = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    EXPECT_EQ(fresh->OffsetX, 0);
    EXPECT_EQ(fresh->StandardParallel, 45);
    EXPECT_EQ(fresh->EllipsoidA, 6370997);
    EXPECT_EQ(fresh->K2, 2);
    EXPECT_EQ(fresh->OutlineMode, TWorldProjection::OutlineSampling);
}

TEST(ReferenceFigures, TablesAndLookUpByValue)
{
    ASSERT_EQ(ReferenceEllipsoids().size(), 36u);
    EXPECT_EQ(ReferenceEllipsoids()[0].B, 634863.0188);
    EXPECT_EQ(ReferenceEllipsoids()[35].Name, QStringLiteral("Гелмерта"));
    EXPECT_EQ(ReferenceSpheres()[2].Radius, 6370997);

    TWorldProjection projection;
    const TReferenceEllipsoid &krassovsky = ReferenceEllipsoids()[3];
    projection.EllipsoidA = krassovsky.A;
    projection.EllipsoidB = krassovsky.B;
    EXPECT_EQ(projection.FindEllipsoidIndex(), 3);
    // Both axes are copied from one row, because the look-up needs the pair to match.
    projection.EllipsoidA = ReferenceEllipsoids()[7].A;
    projection.EllipsoidB = ReferenceEllipsoids()[7].B;
    EXPECT_EQ(projection.FindEllipsoidIndex(), 7);
    // The major axis still belongs to row 7, but no row has this pair, so the answer is -1.
    projection.EllipsoidB = 6356000;
    EXPECT_EQ(projection.FindEllipsoidIndex(), -1);
    // The nominal sphere as an ellipsoid is row 2.
    projection.EllipsoidA = projection.EllipsoidB = 6370997;
    EXPECT_EQ(projection.FindEllipsoidIndex(), 2);

    // Unlike the ellipsoid look-up, the sphere look-up answers 0 for radii such as 6000000 and 0.
    // An index of 0 therefore does not prove that the radius is in the table.
    struct
    {
        double radius;
        int index;
    } const spheres[] = {{6371000, 1}, {6370997, 2}, {6378245, 0}, {6000000, 0}, {0, 0}};
    for (const auto &row : spheres) {
        projection.SphereRadius = row.radius;
        EXPECT_EQ(projection.FindSphereIndex(), row.index) << row.radius;
    }
}

// Setting a bad figure raises nothing, since the fields are plain data; the error comes at the
// next Project call.
TEST(ReferenceFigures, InvalidFiguresRaiseAtProject)
{
    const QString ellipsoidMessage = QStringLiteral("Параметры референц-эллипсоида заданы неверно");
    const QString sphereMessage = QStringLiteral("Параметры референц-сферы заданы неверно");
    const auto gaussKruger = CreateWorldProjection(QStringLiteral("TGaussKrugerProjection"));
    const TModelPoint point{1, 1};
    TModelPoint out;
    // Returns a callable instead of projecting at once, so that Project runs inside MessageOf's
    // try block.
    const auto project = [&](const TWorldProjection &p) {
        return [&] { p.Project(1, &point, &out); };
    };

    // The second axis must not exceed the first: 6378000 against 6356000 is refused.
    gaussKruger->EllipsoidA = 6356000;
    gaussKruger->EllipsoidB = 6378000;
    EXPECT_EQ(MessageOf(project(*gaussKruger)), ellipsoidMessage);
    gaussKruger->EllipsoidB = 0;
    EXPECT_EQ(MessageOf(project(*gaussKruger)), ellipsoidMessage);
    // NaN compares false with every number, so a check that merely looks for a wrong order or a
    // value below zero would let it through.
    gaussKruger->EllipsoidB = NAN;
    EXPECT_EQ(MessageOf(project(*gaussKruger)), ellipsoidMessage);

    const auto sanson =
        CreateWorldProjection(QStringLiteral("TPointSinusoidalIsometricPseudocylinderProjection"));
    sanson->SphereRadius = 0;
    EXPECT_EQ(MessageOf(project(*sanson)), sphereMessage);
    sanson->SphereRadius = -1;
    EXPECT_EQ(MessageOf(project(*sanson)), sphereMessage);

    // The inverse never raises: it answers with the estimate it has.
    TModelPoint back;
    EXPECT_NO_THROW(sanson->Unproject(1, &point, &back));
    EXPECT_NO_THROW(gaussKruger->Unproject(1, &point, &back));
}

TEST(WorldProjection, ScaleIsThreeHundredSixtyOverTheProjectedWorldWidth)
{
    CountingProjection projection;
    // The radius is chosen to make the equator 40000000 long: 360 / 40000000 = 0.000009.
    projection.SphereRadius = 40000000 / (2 * std::numbers::pi);
    EXPECT_NEAR(projection.GetScale(), 0.000009, 1e-18);
    EXPECT_NEAR(projection.GetMeridianScale({10, 10}), 0.000009, 1e-18);
    EXPECT_NEAR(projection.GetMeanScale({10, 10}), 0.000009, 1e-18);
    EXPECT_EQ(projection.GetAngle({10, 10}), 0);

    // A world of no finite width has the scale 1.
    projection.SphereRadius = INFINITY;
    EXPECT_EQ(projection.GetScale(), 1.0);
}

TEST(WorldProjection, RectanglesAreSampledOnTheOutlineOrOnAGrid)
{
    const auto sanson =
        CreateWorldProjection(QStringLiteral("TPointSinusoidalIsometricPseudocylinderProjection"));
    // DoubleRect takes left, bottom, right, top, so the latitudes run from -45 to 60.
    const TModelRect rect = DoubleRect(-30, -45, 30, 60);
    const double r = sanson->SphereRadius;
    // The expected abscissa shrinks with the cosine of the latitude, so the widest sampled row is
    // the one nearest the equator.
    const auto x = [&](double lon, double lat) {
        return r * lon * DegreesToRadians * std::cos(lat * DegreesToRadians);
    };

    // The outline's sides run in 64 steps of 105/64 degrees from -45: the latitude nearest the
    // equator on the sides is -45 + 27 x 105/64.
    const TModelRect outline = sanson->ProjectRect(rect);
    // That latitude is -0.703125; the next sample, 0.9375, lies farther off. The sampled width
    // thus falls slightly short of the true one at latitude 0.
    EXPECT_NEAR(outline.Right, x(30, -45 + 27 * 105.0 / 64), 1e-6);
    EXPECT_NEAR(outline.Left, -outline.Right, 1e-6);
    // The ordinate depends on latitude alone, so the top and bottom sides give exact limits
    // whatever the step.
    EXPECT_NEAR(outline.Top, r * 60 * DegreesToRadians, 1e-6);
    EXPECT_NEAR(outline.Bottom, -r * 45 * DegreesToRadians, 1e-6);
    EXPECT_TRUE(SameDoubleRect(ProjectRectByOutline(sanson.get(), rect), outline));

    // The grid's rows are 7 degrees apart: -3 is the nearest to the equator.
    sanson->OutlineMode = TWorldProjection::GridSampling;
    // 105 degrees in steps of 7 give rows at -45, -38 and so on to -3 and 4. This rectangle comes
    // out narrower than the outline's.
    const TModelRect grid = sanson->ProjectRect(rect);
    EXPECT_NEAR(grid.Right, x(30, -3), 1e-6);
    EXPECT_NEAR(grid.Bottom, outline.Bottom, 1e-6);

    // An empty rectangle stands for the world.
    sanson->OutlineMode = TWorldProjection::OutlineSampling;
    // 64 steps over 180 degrees include latitude 0, so the full half-width, pi times the radius,
    // is reached.
    const TModelRect world = sanson->ProjectRect(EmptyDoubleRect);
    EXPECT_NEAR(world.Right, std::numbers::pi * r, 1e-6);
    EXPECT_NEAR(world.Top, std::numbers::pi / 2 * r, 1e-6);
}

TEST(WorldProjection, NumericInverseWithOffsetsFindsThePointBack)
{
    CountingProjection projection;
    projection.OffsetX = 250000;
    projection.OffsetY = -4000000;
    // The grid stops one degree short of the poles and the date line, so the points lie strictly
    // inside the world.
    for (const TModelPoint point : PointGrid(DoubleRect(-179, -89, 179, 89), 7, 7)) {
        const TModelPoint back = projection.UnprojectNumerically(Projected(projection, point));
        EXPECT_NEAR(back.X, point.X, 1e-9) << PointText(point);
        EXPECT_NEAR(back.Y, point.Y, 1e-9) << PointText(point);
    }
}

TEST(WorldProjection, NumericInverseKeepsLatitudesWithinThePoles)
{
    // Mercator clamps its ordinate at ten parallel radii; a point beyond the clamp is no
    // image, and the inverse answers a latitude within the poles.
    const auto mercator = CreateWorldProjection(QStringLiteral("TConformalCylinderProjection"));
    mercator->EllipsoidA = Krassovsky_A;
    mercator->EllipsoidB = Krassovsky_B;
    const TModelPoint far{1e6, 1e9};
    // The ordinate 1e9 is far beyond ten radii of an Earth-sized figure, so no latitude projects
    // there; the search has to end near the pole instead of running past it.
    const TModelPoint back = mercator->UnprojectNumerically(far);
    EXPECT_LE(back.Y, 90);
    EXPECT_GE(back.Y, 89);
    // Mercator ordinates grow steeply at these latitudes, yet the search must still recover the
    // degrees to 1e-9.
    for (double lat = 75; lat <= 85; lat += 1) {
        const TModelPoint point{40, lat};
        const TModelPoint numeric = mercator->UnprojectNumerically(Projected(*mercator, point));
        EXPECT_NEAR(numeric.Y, lat, 1e-9);
        EXPECT_NEAR(numeric.X, 40, 1e-9);
    }
}
