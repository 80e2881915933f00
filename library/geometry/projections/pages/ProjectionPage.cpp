/*
 * Adds the origin group with the horizontal and vertical offsets. A derived page can call it first
 * and append its own rows, as the rotation does; a null Properties adds nothing.
 */
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

void TProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties *origin = Properties->AddLabel(QStringLiteral("Начало координат"), {ids.OriginGroup}, -1)->GetChildren();
    origin->AddDouble(QStringLiteral("Смещение по горизонтали"), OffsetX, {ids.OffsetX});
    origin->AddDouble(QStringLiteral("Смещение по вертикали"), OffsetY, {ids.OffsetY});
}
