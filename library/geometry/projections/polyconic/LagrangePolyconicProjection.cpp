#include "library/geometry/projections/polyconic/LagrangePolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/IsometricLatitudeInverse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ROAD_DEFINE_PROJECTION_CLASS(TLagrangePolyconicProjection)

TLagrangePolyconicProjection::TLagrangePolyconicProjection()
{
    OutlineMode = GridSampling;
    HasStandardParallel = true;
    HasCentralMeridian = true;
    HasK = true;
}

void TLagrangePolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Лагранжа"),
            QStringLiteral("Равноугольная поликоническая проекция Лагранжа, в которой параллели и "
                           "меридианы являются окружностями. Проекция имеет два свободных "
                           "параметры. Параметр K[1] определяет частный масштаб длин в центральной "
                           "точке (обычно =1). Второй параметр K[2] влияет на форму изоколы: <1 - "
                           "овалы, вытянутые вболь параллелей, >1 - овалы вытянутые вдоль "
                           "меридианов, =1 - окружностями (получается стереографическая проекция), "
                           "=0 - параллельные линии (получается цилиндрическая проекция)."),
            1500};
}

namespace {

// The constants of the mapping: t = b U^w gives the latitude chi of the auxiliary sphere,
// w dlam its longitude, and the equatorial stereographic projection of diameter C places it.
struct LagrangeConstants
{
    double w, b, scale, e;
};

LagrangeConstants LagrangeConstantsOf(const TLagrangePolyconicProjection &p)
{
    const double ea = p.EllipsoidA, eb = p.EllipsoidB;
    const double lat0 = std::clamp(p.StandardParallel, -89.999, 89.999);
    const double k = p.K1 < 1e-10 ? 1e-10 : p.K1;
    const double w = p.K2 < 0.0001 ? 0.0001 : p.K2;
    const double c = 2 * std::atan(std::sin(lat0 * DegreesToRadians) / w);
    double b = std::tan(c / 2 + QuarterPi) * std::pow(IsometricLatitudeFunction(lat0, ea, eb), -w);
    if (!std::isfinite(b))
        b = 1;
    double a = (1 / std::cos(c) + 1) / w;
    if (!std::isfinite(a))
        a = 1;
    return {w, b, ParallelRadius(lat0, ea, eb) * a * k, Eccentricity(ea, eb)};
}

} // namespace

void TLagrangePolyconicProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const LagrangeConstants constants = LagrangeConstantsOf(*this);
    const double w = constants.w, b = constants.b, scale = constants.scale, e = constants.e;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // chi = 2 atan(t) - pi/2 with t = b U^w, U the isometric latitude function; its sine
        // and cosine follow from t without the angle itself, for either sign of t (b is
        // negative when K2 is below the sine of the standard parallel).
        const double phi = p.Y * DegreesToRadians;
        double u = std::tan(QuarterPi + phi / 2);
        if (e != 0) {
            const double es = e * std::sin(phi);
            u *= std::pow((1 - es) / (1 + es), e / 2);
        }
        const double t = b * std::pow(u, w);
        // Beyond 1 the reciprocal keeps t^2 from overflowing; no number at all counts as the
        // south pole.
        double sinChi = -1, cosChi = 0;
        if (std::abs(t) > 1) {
            const double r = 1 / t, rr = r * r;
            sinChi = (1 - rr) / (1 + rr);
            cosChi = 2 * r / (1 + rr);
        } else if (!std::isnan(t)) {
            const double tt = t * t;
            sinChi = (tt - 1) / (tt + 1);
            cosChi = 2 * t / (tt + 1);
        }
        const double d = w * (p.X - CentralMeridian) * DegreesToRadians;
        const double l = scale / (std::cos(d) * cosChi + 1);
        return TModelPoint{l * cosChi * std::sin(d) + OffsetX, l * sinChi + OffsetY};
    });
}

TWorldProjection::TLongitudeRange TLagrangePolyconicProjection::GetLongitudeRange() const
{
    return AboutCentralMeridian(std::min(180.0, 90 / LagrangeConstantsOf(*this).w));
}

// In units of C the image is tan((d + i q) / 2), q = ln t, d = w dlam (with t < 0, q = ln |t|
// and d turned by a half turn): the complex arctangent gives d within a half turn of the
// central meridian's image and q in closed form, q from the ratio of the squared distances to
// the images of the poles. The latitude follows from the isometric latitude (q - ln |b|) / w.
bool TLagrangePolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const LagrangeConstants constants = LagrangeConstantsOf(*this);
    const double w = constants.w, scale = constants.scale;
    if (!(scale != 0 && std::isfinite(scale)))
        return false;
    const double lnB = std::log(std::abs(constants.b));
    const bool turned = constants.b < 0;
    const TIsometricLatitudeInverse isometric(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = (p.X - OffsetX) / scale, y = (p.Y - OffsetY) / scale;
        const double xx = x * x;
        const double towardsSouth = xx + (1 - y) * (1 - y);
        const double q = std::log1p(4 * y / towardsSouth) / 2;
        double d = std::atan2(2 * x, (1 - y) * (1 + y) - xx);
        if (turned)
            d += d > 0 ? -std::numbers::pi : std::numbers::pi;
        const double psi = (q - lnB) / w;
        return TModelPoint{InverseLongitude(d / w, CentralMeridian),
                           isometric.Latitude(psi) * RadiansToDegrees};
    });
    return true;
}
