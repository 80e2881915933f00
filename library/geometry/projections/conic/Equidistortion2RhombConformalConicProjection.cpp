/*
 * Fixes the base cone's K at 3, so a third of the span separates each main parallel from the south
 * parallel; the inherited MakeCone does the rest.
 */
#include "library/geometry/projections/conic/Equidistortion2RhombConformalConicProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion2RhombConformalConicProjection)

TEquidistortion2RhombConformalConicProjection::TEquidistortion2RhombConformalConicProjection()
{
    // A smaller K spreads the main parallels further apart: 40 and 61 give 47 and 33, against 43
    // and 37 with the base default.
    K = 3;
}

void TEquidistortion2RhombConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Для ромбовидной территории"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на двух "
                           "главных параллелях. Широты главных параллелей вычисляются на основании "
                           "северной и южной широт проекции по формулам: "
                           "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; "
                           "Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. Управляющий коэффициент "
                           "K выбран равным 3."),
            1500};
}
