/*
 * Reuses the parent's series in both directions and supplies its own description and central
 * scale.
 */
#include "library/geometry/projections/cylindrical/UTMProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TUTMProjection)

void TUTMProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("UTM (Гаусса-Боага)"),
            QStringLiteral("Является универсальной поперечно-цилиндрической проекцией Меркатора. "
                           "Известна также как проекция Гаусса-Боага. Применяется для "
                           "составления топографических карт в США."),
            1497};
}

double TUTMProjection::GetCentralScaleFactor() const
{
    // A 1000 m stretch of the central meridian comes out as 999.6 m.
    return 0.9996;
}
