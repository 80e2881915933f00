// The classes that have a counterpart in PROJ give its results on a grid of their domain.
// Series that knowingly differ from PROJ's exact forms have wider tolerances.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <geodesic.h>
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

namespace {

enum class Figure { Sphere, Ellipsoid };

// How our point is compared with PROJ's.
enum class Comparison {
    Both,            // |dX| and |dY| within the tolerance, metres
    YAndRelativeX,   // |dY| within the tolerance, |dX| within 5e-4 of |X|
    KavraiskyScaled, // PROJ's kav7 scaled to our standard parallel first
};

struct ConformanceCase
{
    const char *label;
    const char *className;
    std::function<void(TWorldProjection &)> setup;
    // The PROJ operation without the figure, the central meridian and the offsets.
    std::function<std::string(const TWorldProjection &)> operation;
    Figure figure;
    TModelRect domain;
    double tolerance;
    Comparison comparison = Comparison::Both;
};

std::string Number(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(17);
    text << value;
    return text.str();
}

std::string Fixed(const char *operation)
{
    return operation;
}

std::string ProjString(const ConformanceCase &row, const TWorldProjection &projection)
{
    std::string text = row.operation(projection);
    if (row.figure == Figure::Sphere)
        text += " +R=" + Number(projection.SphereRadius);
    else
        text += " +a=" + Number(projection.EllipsoidA) + " +b=" + Number(projection.EllipsoidB);
    text += " +lon_0=" + Number(projection.HasCentralMeridian ? projection.CentralMeridian : 0);
    text += " +x_0=" + Number(projection.OffsetX) + " +y_0=" + Number(projection.OffsetY);
    return text;
}

void Krassovsky(TWorldProjection &p)
{
    p.EllipsoidA = Krassovsky_A;
    p.EllipsoidB = Krassovsky_B;
    p.CentralMeridian = 33;
    p.OffsetX = 500000;
    p.OffsetY = -200000;
}

void Sphere(TWorldProjection &p)
{
    p.CentralMeridian = 33;
    p.OffsetX = 1500;
    p.OffsetY = -2500;
}

std::function<void(TWorldProjection &)> SphereWith(double standardParallel)
{
    return [standardParallel](TWorldProjection &p) {
        Sphere(p);
        p.StandardParallel = standardParallel;
    };
}

std::function<void(TWorldProjection &)> SphereWithK(double k1, double k2)
{
    return [k1, k2](TWorldProjection &p) {
        Sphere(p);
        p.K1 = k1;
        p.K2 = k2;
    };
}

// Longitudes within the given distance of the central meridian 33.
TModelRect Zone(double halfWidth, double lat = 80)
{
    return DoubleRect(33 - halfWidth, -lat, 33 + halfWidth, lat);
}

const TModelRect World = DoubleRect(-180, -90, 180, 90);
const TModelRect NoPoles = DoubleRect(-180, -89, 180, 89);

const ConformanceCase Cases[] = {
    {"Cassini", "TCassiniCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cass"); },
     Figure::Sphere, Zone(45, 90), 1e-6},
    {"Mercator", "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 35;
     },
     [](const TWorldProjection &p) { return "+proj=merc +lat_ts=" + Number(p.StandardParallel); },
     Figure::Ellipsoid, DoubleRect(-180, -89.98, 180, 89.98), 1e-6},
    {"Mercator on the equator", "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 0;
     },
     [](auto &) { return Fixed("+proj=merc +lat_ts=0"); }, Figure::Ellipsoid,
     DoubleRect(-180, -85, 180, 85), 1e-6},
    {"isocylindrical", "TIsoCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cea"); },
     Figure::Sphere, World, 1e-6},
    {"square", "TSquareEquidistantCylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eqc"); }, Figure::Sphere, World, 1e-6},
    {"equidistant with A = B", "TEquidistantCylinderProjection",
     [](TWorldProjection &p) {
         Sphere(p);
         p.StandardParallel = 50;
     },
     [](auto &) { return Fixed("+proj=eqc"); }, Figure::Ellipsoid, World, 1e-6},
    {"Wetch", "TWetchCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cc"); },
     Figure::Sphere, DoubleRect(-180, -87.1, 180, 87.1), 1e-6},
    {"Gall", "THollCylinderProjection", SphereWith(45), [](auto &) { return Fixed("+proj=gall"); },
     Figure::Sphere, World, 1e-6},
    {"Sanson", "TPointSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=sinu"); }, Figure::Sphere, World, 1e-6},
    // PROJ's moll ends its Newton steps at 1e-7 and misses its own poles by up to 112 m; ours
    // are exact there (see the pseudocylinders' edge cases).
    {"Mollweide", "TPointEllipticIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=moll"); }, Figure::Sphere, NoPoles, 1e-6},
    {"Eckert IV", "TEkkertEllipticIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eck4"); }, Figure::Sphere, World, 1e-6},
    {"sinusoidal with a pole line", "TLineSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eck6"); }, Figure::Sphere, World, 1e-6},
    {"combined with K (0, 1)", "TComboIsometricPseudocylinderProjection", SphereWithK(0, 1),
     [](auto &) { return Fixed("+proj=sinu"); }, Figure::Sphere, World, 1e-6},
    {"combined with K (0, 0)", "TComboIsometricPseudocylinderProjection", SphereWithK(0, 0),
     [](auto &) { return Fixed("+proj=cea"); }, Figure::Sphere, NoPoles, 1e-6},
    {"equal-area cylinder", "TAuthalicCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 40;
     },
     [](const TWorldProjection &p) {
         const double r0 = ParallelRadius(p.StandardParallel, p.EllipsoidA, p.EllipsoidB);
         return "+proj=cea +R=" + Number(r0) + " +lat_ts=" + Number(p.StandardParallel);
     },
     Figure::Sphere, World, 1e-6},
    {"Gauss-Krüger within 3 degrees", "TGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(3), 5e-3},
    // The series ends with the fourth power of the longitude difference in Y: its missing
    // sixth-power term reaches 0.16 m at 6 degrees.
    {"Gauss-Krüger within 6 degrees", "TGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(6), 0.17},
    {"UTM within 3 degrees", "TUTMProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=0.9996"); }, Figure::Ellipsoid, Zone(3), 5e-3},
    {"UTM within 6 degrees", "TUTMProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=0.9996"); }, Figure::Ellipsoid, Zone(6), 0.17},
    {"wide zone within 30 degrees", "TWideGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(30, 90), 1e-3},
    {"wide zone within 59 degrees", "TWideGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(59, 90), 0.25},
    {"Gauss-Lambert", "TTransverseCylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Sphere, Zone(45, 89), 1e-6},
    {"Kavraisky sinusoidal", "TKavraiSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=wag1"); }, Figure::Sphere, World, 1e-4},
    {"Kavraisky elliptical", "TKavraiEllipticPseudocylinderProjection", SphereWith(30),
     [](auto &) { return Fixed("+proj=kav7"); }, Figure::Sphere, World, 1e-5,
     Comparison::KavraiskyScaled},
    {"TsNIIGAiK", "TGinzburgPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=gins8"); }, Figure::Sphere, World, 1e-6,
     Comparison::YAndRelativeX},
};

class ProjOperation
{
public:
    explicit ProjOperation(const std::string &definition)
        : context(proj_context_create()), operation(proj_create(context, definition.c_str()))
    {
    }
    ~ProjOperation()
    {
        proj_destroy(operation);
        proj_context_destroy(context);
    }
    bool Valid() const { return operation != nullptr; }
    TModelPoint Forward(const TModelPoint &degrees) const
    {
        PJ_COORD c = proj_coord(degrees.X * DegreesToRadians, degrees.Y * DegreesToRadians, 0, 0);
        c = proj_trans(operation, PJ_FWD, c);
        return {c.xy.x, c.xy.y};
    }

private:
    PJ_CONTEXT *context;
    PJ *operation;
};

// PROJ's kav7 is true on the equator; ours is true on its standard parallel phi0.
TModelPoint ScaledKavraisky(const TWorldProjection &p, TModelPoint proj)
{
    const double phi0 = p.StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double pi2 = std::numbers::pi * std::numbers::pi;
    const double xScale = c0 * c0 / (std::sqrt(3.0) / 2 * std::sqrt(1 - 3 * phi0 * phi0 / pi2));
    return {p.OffsetX + (proj.X - p.OffsetX) * xScale, p.OffsetY + (proj.Y - p.OffsetY) * c0};
}

} // namespace

TEST(ProjConformance, EveryCounterpartAgreesOnItsGrid)
{
    for (const ConformanceCase &row : Cases) {
        SCOPED_TRACE(row.label);
        const auto projection = CreateWorldProjection(QString::fromLatin1(row.className));
        ASSERT_NE(projection, nullptr);
        row.setup(*projection);
        const std::string definition = ProjString(row, *projection);
        const ProjOperation proj(definition);
        ASSERT_TRUE(proj.Valid()) << definition;
        double worst = 0;
        for (const TModelPoint point : PointGrid(row.domain)) {
            const TModelPoint ours = Projected(*projection, point);
            TModelPoint theirs = proj.Forward(point);
            if (row.comparison == Comparison::KavraiskyScaled)
                theirs = ScaledKavraisky(*projection, theirs);
            const double dx = std::abs(ours.X - theirs.X), dy = std::abs(ours.Y - theirs.Y);
            if (row.comparison == Comparison::YAndRelativeX)
                EXPECT_LE(dx, 5e-4 * std::abs(theirs.X - projection->OffsetX) + 1e-6)
                    << PointText(point);
            else
                EXPECT_LE(dx, row.tolerance) << PointText(point) << " " << definition;
            EXPECT_LE(dy, row.tolerance) << PointText(point) << " " << definition;
            worst = std::max({worst, dy, row.comparison == Comparison::YAndRelativeX ? 0 : dx});
        }
        RecordProperty(row.label, Number(worst));
    }
}

TEST(ProjConformance, EllipsoidalEquidistantOrdinateIsTheGeodesicMeridianArc)
{
    const auto equidistant =
        CreateWorldProjection(QStringLiteral("TEquidistantCylinderProjection"));
    equidistant->EllipsoidA = Krassovsky_A;
    equidistant->EllipsoidB = Krassovsky_B;
    geod_geodesic geodesic;
    geod_init(&geodesic, Krassovsky_A, 1 - Krassovsky_B / Krassovsky_A);
    for (const TModelPoint point : PointGrid(World)) {
        double arc = 0;
        geod_inverse(&geodesic, 0, point.X, point.Y, point.X, &arc, nullptr, nullptr);
        EXPECT_NEAR(Projected(*equidistant, point).Y, std::copysign(arc, point.Y), 1e-3)
            << PointText(point);
    }
}
