/*
 * Fixes the base cone's K at 4, which moves the main parallels a quarter of the span away from the
 * south parallel; the inherited MakeCone does the rest.
 */
#include "library/geometry/projections/conic/Equidistortion2OvalConformalConicProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion2OvalConformalConicProjection)

TEquidistortion2OvalConformalConicProjection::TEquidistortion2OvalConformalConicProjection()
{
    // Replaces the default of 7 once the base constructor has run. Parallels 40 and 60 give 45 and
    // 35.
    K = 4;
}

void TEquidistortion2OvalConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Для овальной территории"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на двух "
                           "главных параллелях. Широты главных параллелей вычисляются на основании "
                           "северной и южной широт проекции по формулам: "
                           "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; "
                           "Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. Управляющий коэффициент "
                           "K выбран равным 4."),
            1500};
}
