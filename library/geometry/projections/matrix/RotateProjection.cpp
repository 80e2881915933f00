/*
 * Derives all matrix elements from one angle in radians. Construction and SetAngle both go through
 * UpdateRotationMatrix, which fills the elements, publishes them as defaults and finally refreshes
 * the inverse that Project uses.
 */
#include "library/geometry/projections/matrix/RotateProjection.h"

#include "library/geometry/projections/ProjectionDefaults.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TRotateProjection)

TRotateProjection::TRotateProjection() : Angle(ProjectionParamDefaults().RotateAngle)
{
    UpdateRotationMatrix();
}

void TRotateProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Поворот и сдвиг"), QStringLiteral("Поворот и сдвиг системы координат."),
            1491};
}

void TRotateProjection::SetAngle(double value)
{
    // An unchanged angle leaves both the elements and the published defaults as they are.
    if (value == Angle)
        return;
    Angle = value;
    UpdateRotationMatrix();
}

void TRotateProjection::UpdateRotationMatrix()
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    // At an angle of pi / 2 the elements are about 0, -1, 1, 0, so Unproject sends (1, 0) to (0,
    // 1) plus the offsets; Project turns the other way.
    P11 = c;
    P21 = s;
    P12 = -s;
    P22 = c;
    P31 = 0;
    P32 = 0;
    P33 = 1;
    TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    defaults.P11 = P11;
    defaults.P12 = P12;
    defaults.P21 = P21;
    defaults.P22 = P22;
    defaults.P31 = P31;
    defaults.P32 = P32;
    defaults.P33 = P33;
    UpdateForwardMatrix();
}
