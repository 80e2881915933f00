/*
 * Selects the convex radius law by setting a flag in the constructor; the inherited projection and
 * its inverse both read that flag at run time, so no formula is repeated here.
 */
#include "library/geometry/projections/pseudoazimuthal/Ginzburg1PseudoazimuthalProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TGinzburg1PseudoazimuthalProjection)

TGinzburg1PseudoazimuthalProjection::TGinzburg1PseudoazimuthalProjection()
{
    Convex = true;
}

void TGinzburg1PseudoazimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гинзбурга (выпуклая)"),
            QStringLiteral("Псевдоазимутальная проекция Гинзбурга с эффектом выпуклости "
                           "(сферичности)."),
            1500};
}
