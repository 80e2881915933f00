/*
 * Fixes the base cone's K at 5, placing the main parallels a fifth of the span north and south of
 * the south parallel; the inherited MakeCone does the rest.
 */
#include "library/geometry/projections/conic/Equidistortion2RectConformalConicProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion2RectConformalConicProjection)

TEquidistortion2RectConformalConicProjection::TEquidistortion2RectConformalConicProjection()
{
    // The base initialises K to 7 before this body runs. Parallels 40 and 60 give 44 and 36.
    K = 5;
}

void TEquidistortion2RectConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Для прямоугольной территории"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на двух "
                           "главных параллелях. Широты главных параллелей вычисляются на основании "
                           "северной и южной широт проекции по формулам: "
                           "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; "
                           "Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. Управляющий коэффициент "
                           "K выбран равным 5."),
            1500};
}
