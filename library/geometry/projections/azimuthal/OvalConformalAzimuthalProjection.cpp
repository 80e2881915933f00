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

void TOvalConformalAzimuthalProjection::Project(int count, const TModelPoint *src,
                                                TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double lat0 = std::clamp(StandardParallel, -89.999, 89.999);
    const double c = 2 * std::atan(std::sin(lat0 * DegreesToRadians));
    double e = std::tan(c / 2 + QuarterPi) / IsometricLatitudeFunction(lat0, a, b);
    if (!std::isfinite(e))
        e = 1;
    double f = 1 / std::cos(c) + 1;
    if (!std::isfinite(f))
        f = 1;
    const double g = ParallelRadius(lat0, a, b) * f;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double chi = 2 * (std::atan(e * IsometricLatitudeFunction(p.Y, a, b)) - QuarterPi);
        if (!std::isfinite(chi))
            chi = -HalfPi;
        const double d = (p.X - CentralMeridian) * DegreesToRadians;
        const double l = std::cos(chi) * std::cos(d) + 1;
        const double m = l == 0 ? g : g / l;
        return TModelPoint{m * std::cos(chi) * std::sin(d) + OffsetX, m * std::sin(chi) + OffsetY};
    });
}

bool TOvalConformalAzimuthalProjection::UnprojectClosedForm(int, const TModelPoint *,
                                                            TModelPoint *) const
{
    // No closed form: the numeric inverse answers.
    return false;
}
