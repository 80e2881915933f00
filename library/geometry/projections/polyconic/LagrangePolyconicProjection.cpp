#include "library/geometry/projections/polyconic/LagrangePolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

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

void TLagrangePolyconicProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double ea = EllipsoidA, eb = EllipsoidB;
    const double lat0 = std::clamp(StandardParallel, -89.999, 89.999);
    const double k = K1 < 1e-10 ? 1e-10 : K1;
    const double w = K2 < 0.0001 ? 0.0001 : K2;
    const double c = 2 * std::atan(std::sin(lat0 * DegreesToRadians) / w);
    double b = std::tan(c / 2 + QuarterPi) * std::pow(IsometricLatitudeFunction(lat0, ea, eb), -w);
    if (!std::isfinite(b))
        b = 1;
    double a = (1 / std::cos(c) + 1) / w;
    if (!std::isfinite(a))
        a = 1;
    const double scale = ParallelRadius(lat0, ea, eb) * a * k;
    const double e = Eccentricity(ea, eb);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // chi = 2 atan(t) - pi/2 with t = b U^w, U the isometric latitude function; its sine
        // and cosine follow from t without the angle itself.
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
        if (t > 1) {
            const double r = 1 / t, rr = r * r;
            sinChi = (1 - rr) / (1 + rr);
            cosChi = 2 * r / (1 + rr);
        } else if (t >= 0) {
            const double tt = t * t;
            sinChi = (tt - 1) / (tt + 1);
            cosChi = 2 * t / (tt + 1);
        }
        const double d = w * (p.X - CentralMeridian) * DegreesToRadians;
        const double l = scale / (std::cos(d) * cosChi + 1);
        return TModelPoint{l * cosChi * std::sin(d) + OffsetX, l * sinChi + OffsetY};
    });
}
