/*
 * Carries ellipsoid latitudes to a conformal sphere and projects that sphere stereographically
 * about a point on its equator, with the way back in closed form. Project and UnprojectClosedForm
 * each derive k and g afresh through OvalConstantsOf, so they are inverses only while the
 * parameters stay the same. Before the offsets, plane coordinates count from the equator and the
 * central meridian, not from the standard parallel.
 */
#include "library/geometry/projections/azimuthal/OvalConformalAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TOvalConformalAzimuthalProjection)

TOvalConformalAzimuthalProjection::TOvalConformalAzimuthalProjection()
{
    HasStandardParallel = true;
    HasCentralMeridian = true;
}

void TOvalConformalAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Для округлых областей"),
            QStringLiteral("Равноугольная азимутальная проекция для изображения территорий с "
                           "округлыми очертаниями (кроме полярных областей). В точке пересечений "
                           "средних меридианов и параллелей частный масштаб длин равен единице."),
            1500};
}

namespace {

// The constants of the mapping: the conformal sphere's scale factor k (chi from the
// isometric latitude function) and the stereographic diameter g.
struct OvalConstants
{
    double k, g;
};

// The choice of c and g makes the east-west scale 1 where the standard parallel meets the central
// meridian. For 30 degrees tan(c / 2) = 0.5, so cos c = 0.6 and g = 2.667 r; there Project
// multiplies cos c by g / 1.6 = 1.667 r and gets back r, the radius of the parallel.
OvalConstants OvalConstantsOf(double standardParallel, double a, double b)
{
    // Stopping short of the poles keeps cos c, a divisor below, away from 0.
    const double lat0 = std::clamp(standardParallel, -89.999, 89.999);
    const double c = 2 * std::atan(std::sin(lat0 * DegreesToRadians));
    // Scales the function so that the standard parallel receives exactly the conformal latitude c.
    double k = std::tan(c / 2 + QuarterPi) / IsometricLatitudeFunction(lat0, a, b);
    if (!std::isfinite(k))
        k = 1;
    double f = 1 / std::cos(c) + 1;
    if (!std::isfinite(f))
        f = 1;
    return {k, ParallelRadius(lat0, a, b) * f};
}

} // namespace

void TOvalConformalAzimuthalProjection::Project(int count, const TModelPoint *src,
                                                TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const OvalConstants constants = OvalConstantsOf(StandardParallel, a, b);
    const double k = constants.k, g = constants.g;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double chi = 2 * (std::atan(k * IsometricLatitudeFunction(p.Y, a, b)) - QuarterPi);
        // A latitude that yields no number is drawn as the south pole.
        if (!std::isfinite(chi))
            chi = -HalfPi;
        const double d = (p.X - CentralMeridian) * DegreesToRadians;
        const double l = std::cos(chi) * std::cos(d) + 1;
        // The denominator vanishes opposite the projection centre, at chi = 0 and d = 180 degrees,
        // whose image lies at infinity; g alone keeps the result finite.
        const double m = l == 0 ? g : g / l;
        return TModelPoint{m * std::cos(chi) * std::sin(d) + OffsetX, m * std::sin(chi) + OffsetY};
    });
}

TWorldProjection::TLongitudeRange TOvalConformalAzimuthalProjection::GetLongitudeRange() const
{
    return AboutCentralMeridian(90);
}

bool TOvalConformalAzimuthalProjection::IsShown(const TModelPoint &) const
{
    return true;
}

// The inverse of the equatorial stereographic projection of the conformal sphere, then the
// latitude whose isometric latitude function gives that conformal latitude.
bool TOvalConformalAzimuthalProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                            TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const OvalConstants constants = OvalConstantsOf(StandardParallel, a, b);
    const double k = constants.k, g = constants.g;
    // Written as a negation so that a NaN diameter is refused as well, before anything goes to
    // dst.
    if (!(g > 0))
        return false;
    for (int i = 0; i < count; ++i) {
        const double x = src[i].X - OffsetX, y = src[i].Y - OffsetY;
        const double rho = std::hypot(x, y);
        double chi = 0, d = 0;
        // At the origin y * sinC / rho would be 0 / 0; the initial zeros are already the answer
        // there.
        if (rho > 0) {
            const double c = 2 * std::atan(rho / g);
            const double sinC = std::sin(c), cosC = std::cos(c);
            chi = std::asin(std::clamp(y * sinC / rho, -1.0, 1.0));
            // Keeping the sign of cosC lets points farther out than g, where c passes 90 degrees,
            // come back more than 90 degrees from the central meridian.
            d = std::atan2(x * sinC, rho * cosC);
        }
        // Divides k out before seeking the latitude, since Project multiplied it in after the
        // isometric function.
        const double lat = InverseIsometricLatitudeFunction(std::tan(chi / 2 + QuarterPi) / k, a, b);
        dst[i] = {d / DegreesToRadians + CentralMeridian, lat};
    }
    return true;
}
