/*
 * Describes the conformal cone that is true to scale on two main parallels, placed at equal
 * distances on either side of the south parallel. MakeCone reads K on each call, so variants
 * change the cone by setting K alone.
 */
#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion2ConformalConicProjection)

TEquidistortion2ConformalConicProjection::TEquidistortion2ConformalConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TEquidistortion2ConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Эквидистантная на двух главных параллелях"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на двух "
                           "главных параллелях. Широты главных параллелей вычисляются на основании "
                           "северной и южной широт проекции по формулам: "
                           "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; "
                           "Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. Значением управляющего "
                           "коэффициента зависит от конфигурации изображаемой территории."),
            1500};
}

TCone TEquidistortion2ConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double span = NorthParallel - SouthParallel;
    // The second main parallel lies south of the south parallel, as the description shown to
    // the user gives it.
    const double latA = SouthParallel + span / K, latB = SouthParallel - span / K;
    // Equal south and north parallels make latA and latB coincide, and alpha falls back to 0.
    const double alpha = ConformalConeConstant(*this, latA, latB, 0);
    // Gives scale one at latA; alpha makes the scale at latB the same, so both are true.
    double c =
        ParallelRadius(latA, a, b) * std::pow(IsometricLatitudeFunction(latA, a, b), alpha) / alpha;
    // With alpha at 0 the division gives infinity. A c of 0 then makes each radius 0, so the
    // forward mapping places points at the apex, while the inverse returns false for the zero
    // constant.
    if (!std::isfinite(c))
        c = 0;
    return {alpha, PolarRadius, ConformalConeRadius(*this, SouthParallel, alpha, c),
            ConformalConeLatitude(*this, alpha, c)};
}
