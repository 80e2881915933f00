/*
 * Maps between geographic and plane points for a cone that descendants describe through MakeCone,
 * and supplies the radius and latitude functions such cones are built from. Project takes one cone
 * per call and applies its Radius to each point; UnprojectClosedForm recovers a signed radius and
 * an angle, then gets the latitude from the cone's Latitude or by solving Radius numerically. The
 * returned functions hold their own copies of the axes and constants, so a cone does not depend on
 * the projection object after MakeCone returns.
 */
#include "library/geometry/projections/conic/ConicProjection.h"

#include "library/geometry/projections/AuthalicSeries.h"
#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/InverseTrigonometry.h"
#include "library/geometry/projections/MeridianArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Tied to the step in TableLatitude: 1800 cells of a tenth of a degree run from -90 (cell 0) to 90
// (cell 1800), so the table needs one node more than cells.
constexpr int RadiusTableCells = 1800;
constexpr int MinPointsForTable = 256;

double TableLatitude(int cell)
{
    return -90.0 + cell / 10.0;
}

} // namespace

void TConicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    const TCone cone = MakeCone();
    const double apexY = cone.ApexY + OffsetY;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double rho = cone.Radius(p.Y);
        const double t = cone.Alpha * (p.X - CentralMeridian) * DegreesToRadians;
        // A negative radius puts the point above the apex: rho = -5 at t = 0 gives Y = apexY + 5.
        return TModelPoint{OffsetX + rho * std::sin(t), apexY - rho * std::cos(t)};
    });
}

bool TConicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    const TCone cone = MakeCone();
    // Alpha is divided by below, so a zero or non-finite one is refused before dst is written.
    if (!(std::isfinite(cone.Alpha) && cone.Alpha != 0))
        return false;
    const double apexY = cone.ApexY + OffsetY;
    const double sign = cone.Radius(0) < 0 ? -1 : 1;
    const double inverseAlpha = 1 / cone.Alpha;
    // The radius falls northwards; negated it rises, which both the solver and the binary search
    // in the table rely on.
    const auto rising = [&](double lat) { return -cone.Radius(lat); };
    const auto slope = [&](double lat) { return (rising(lat + 1e-6) - rising(lat - 1e-6)) / 2e-6; };
    // Without a closed inverse, for more than a few points, the radius at every tenth of a
    // degree brackets each root within one cell; the chord of the cell gives the start and
    // stands in for the slope, which differs from it by a thousandth at most.
    std::vector<double> rises;
    if (!cone.Latitude && count > MinPointsForTable) {
        rises.resize(RadiusTableCells + 1);
        for (int i = 0; i <= RadiusTableCells; ++i)
            rises[i] = rising(TableLatitude(i));
    }
    const auto solve = [&](double value) {
        // The negated comparison also catches NaN, which would otherwise reach the search; it ends
        // at -90.
        if (!(value > rises.front()))
            return -90.0;
        if (!(value < rises.back()))
            return 90.0;
        // The first node strictly above the value closes the cell, so atHi > atLo and the division
        // below is never by zero, even next to a flat stretch of equal radii. With nodes 1, 3, 5
        // and value 4 the cell is 3 to 5 and the guess its middle.
        const auto above = std::upper_bound(rises.begin(), rises.end(), value);
        const int cell = std::clamp(int(above - rises.begin()) - 1, 0, RadiusTableCells - 1);
        const double lo = TableLatitude(cell), hi = TableLatitude(cell + 1);
        const double atLo = rises[cell], atHi = rises[cell + 1];
        const double guess = lo + (hi - lo) * (value - atLo) / (atHi - atLo);
        const double chord = (atHi - atLo) / (hi - lo);
        return SolveIncreasingBetween(
            rising, [chord](double) { return chord; }, value, lo, hi, atLo, atHi, guess);
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // The sign undoes the mirroring of a southern cone: dx and dy become |rho| sin(t) and
        // |rho| cos(t) for either apex, and rho gets its sign back on the next line.
        const double dx = sign * (p.X - OffsetX), dy = sign * (apexY - p.Y);
        const double rho = sign * std::sqrt(dx * dx + dy * dy);
        const double lon = InverseLongitude(PlaneAngle(dx, dy) * inverseAlpha, CentralMeridian);
        // NAN sends a missing closed form and one that fails for this point down the same numeric
        // path. The table is empty whenever Latitude exists, so a failed point is solved over the
        // whole range.
        double lat = cone.Latitude ? cone.Latitude(rho) : NAN;
        if (!std::isfinite(lat))
            lat = rises.empty() ? SolveIncreasingBetween(rising, slope, -rho, -90.0, 90.0,
                                                         rising(-90), rising(90), 0.0)
                                : solve(-rho);
        return TModelPoint{lon, std::clamp(lat, -90.0, 90.0)};
    });
    return true;
}

double ConeMeanLatitude(double south, double north)
{
    // Parallels symmetric about the equator have equal radii, which would leave the cone formulas
    // without a difference to work with. A mean of exactly 0 becomes -0.001.
    const double mean = (south + north) / 2;
    if (std::abs(mean) < 0.001)
        return mean > 0 ? 0.001 : -0.001;
    return mean;
}

double ConeStandardLatitude(double lat)
{
    if (std::abs(lat) < 0.001)
        return lat > 0 ? 0.001 : -0.001;
    return lat;
}

TParallelPair ConeParallelPair(double south, double north, bool adjustHalfDifference)
{
    const double mean = ConeMeanLatitude(south, north);
    // The half-difference is signed, so swapped parallels give a swapped pair. The pair follows a
    // moved mean: -40 and 40 give -40.001 and 39.999. With adjustment, 50 and 50 give 49.9999 and
    // 50.0001.
    double half = (north - south) / 2;
    if (adjustHalfDifference && std::abs(half) < 0.0001)
        half = 0.0001;
    return {mean - half, mean + half, mean};
}

std::function<double(double)> ConformalConeRadius(const TWorldProjection &projection,
                                                  double referenceLat, double alpha, double c)
{
    const double a = projection.EllipsoidA, b = projection.EllipsoidB;
    // The apex lies towards the pole of the reference latitude; latitudes are mirrored for a
    // southern cone so that one rule serves both.
    const double towardsApex = referenceLat >= 0 ? 1 : -1;
    const double cap = c * std::pow(IsometricLatitudeFunction(-85 * towardsApex, a, b), -alpha);
    const double e = Eccentricity(a, b);
    return [=](double lat) {
        const double mirrored = std::clamp(lat * towardsApex, -90.0, 90.0);
        // Maps the far pole to 0 and the apex pole to 90. The limit 89.999 corresponds to a
        // mirrored latitude of 89.998, beyond which points fall on the apex.
        const double q = mirrored / 2 + 45;
        if (q <= 1e-8)
            return cap;
        if (q > 89.999)
            return 0.0;
        // On a cone from southern parallels alpha and c are both negative, so rho and cap are too;
        // that is why the cap is compared by absolute value.
        const double rho =
            c * std::exp(-alpha * IsometricLatitudeRadians(lat * DegreesToRadians, e));
        if (!std::isfinite(rho))
            return mirrored > 0 ? 0.0 : cap;
        // The radius grows towards the far pole; beyond the cap it stays on the cap.
        return std::abs(rho) > std::abs(cap) ? cap : rho;
    };
}

double ConformalConeConstant(const TWorldProjection &projection, double lat1, double lat2,
                             double fallback)
{
    const double a = projection.EllipsoidA, b = projection.EllipsoidB;
    // Two equal latitudes give 0 / 0, which is how the fallback gets used.
    const double alpha =
        (std::log(ParallelRadius(lat1, a, b)) - std::log(ParallelRadius(lat2, a, b))) /
        (std::log(IsometricLatitudeFunction(lat2, a, b)) -
         std::log(IsometricLatitudeFunction(lat1, a, b)));
    return std::isfinite(alpha) ? alpha : fallback;
}

std::function<double(double)> ConformalConeLatitude(const TWorldProjection &projection,
                                                    double alpha, double c)
{
    const double a = projection.EllipsoidA, b = projection.EllipsoidB;
    return [=](double rho) {
        // Solves rho = c U^-alpha for U. On a southern cone rho and c are both negative, so the
        // base of the power stays positive.
        return InverseIsometricLatitudeFunction(std::pow(rho / c, -1 / alpha), a, b);
    };
}

std::function<double(double)> AuthalicConeRadius(double a, double b, double alpha, double c,
                                                 double referenceLat)
{
    const double sign = referenceLat < 0 ? -1 : 1;
    const TAuthalicSeries series(a, b);
    return [=](double lat) {
        const double rho =
            std::sqrt(2 / alpha * (c - series.Value(std::sin(lat * DegreesToRadians))));
        return std::isfinite(rho) ? sign * rho : 0.0;
    };
}

std::function<double(double)> AuthalicConeLatitude(double a, double b, double alpha, double c)
{
    const TAuthalicSeries series(a, b);
    return [=](double rho) {
        // The radius enters squared, so its sign does not matter and one formula serves both
        // cones.
        return series.Latitude(c - alpha * rho * rho / 2) * RadiansToDegrees;
    };
}

std::function<double(double)> EquidistantConeRadius(double a, double b, double c)
{
    const TMeridianArc arc(a, b);
    return [=](double lat) {
        const double length = arc.Length(lat * DegreesToRadians);
        // A negative c yields negative radii without a separate sign: c = -10 and an arc of 2 give
        // -12.
        return std::isfinite(length) ? c - length : c;
    };
}

std::function<double(double)> EquidistantConeLatitude(double a, double b, double c)
{
    const TMeridianArcInverse arc(a, b);
    return [=](double rho) { return arc.Latitude(c - rho) * RadiansToDegrees; };
}
