/*
 * Fixes the base cone's K at 7, so the main parallels lie a seventh of the span on either side of
 * the south parallel.
 */
#include "library/geometry/projections/conic/Equidistortion2MinConformalConicProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion2MinConformalConicProjection)

TEquidistortion2MinConformalConicProjection::TEquidistortion2MinConformalConicProjection()
{
    // Set here although the base default is equal, so a change of that default leaves this variant
    // alone. Parallels 40 and 61 give 43 and 37.
    K = 7;
}

void TEquidistortion2MinConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Наименьшие искажения"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на двух "
                           "главных параллелях. Широты главных параллелей вычисляются на основании "
                           "северной и южной широт проекции по формулам: "
                           "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; "
                           "Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. Управляющий коэффициент "
                           "K выбран равным 7."),
            1500};
}
