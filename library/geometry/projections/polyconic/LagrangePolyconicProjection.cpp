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
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double chi =
            2 * (std::atan(b * std::pow(IsometricLatitudeFunction(p.Y, ea, eb), w)) - QuarterPi);
        if (!std::isfinite(chi))
            chi = -HalfPi;
        const double d = w * (p.X - CentralMeridian) * DegreesToRadians;
        const double l = scale / (std::cos(d) * std::cos(chi) + 1);
        return TModelPoint{l * std::cos(chi) * std::sin(d) + OffsetX, l * std::sin(chi) + OffsetY};
    });
}
