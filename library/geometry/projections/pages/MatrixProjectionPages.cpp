/*
 * Shows and applies the rows of the matrix projections. The general transformation lists its nine
 * elements, the rotation lists the origin and its angle, and the first id of an edited row selects
 * the value to change. Element and offset edits meet in the base ApplyProperty, while an angle
 * edit goes through SetAngle; both paths end by recomputing the inverse matrix.
 */
#include "library/geometry/projections/matrix/AffineProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <utility>

void TCustomAffineProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    StoreProjectionParamDefault(Property);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // The offsets belong in this table because they form the matrix's third column, so editing
    // them also makes the cached inverse out of date. An id found in no pair changes no element.
    const std::pair<std::int32_t, double *> elements[] = {
        {ids.P11, &P11}, {ids.P12, &P12}, {ids.OffsetX, &OffsetX}, {ids.P21, &P21}, {ids.P22, &P22},
        {ids.OffsetY, &OffsetY}, {ids.P31, &P31}, {ids.P32, &P32}, {ids.P33, &P33}};
    for (const auto &[id, element] : elements)
        if (id == Property->Ids[0])
            *element = Property->GetAsFloat();
    // This has to follow the assignment, or Project would go on with the inverse of the previous
    // matrix.
    UpdateForwardMatrix();
}

void TAffineProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties *rows =
        Properties->AddLabel(QStringLiteral("Матрица преобразования"), {ids.MatrixGroup}, -1)->GetChildren();
    // The array is indexed from 0 and the captions from 1, so elements[0][2], the horizontal
    // offset, is shown as P[1,3].
    const std::pair<std::int32_t, double> elements[3][3] = {
        {{ids.P11, P11}, {ids.P12, P12}, {ids.OffsetX, OffsetX}},
        {{ids.P21, P21}, {ids.P22, P22}, {ids.OffsetY, OffsetY}},
        {{ids.P31, P31}, {ids.P32, P32}, {ids.P33, P33}}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rows->AddDouble(QStringLiteral("P[%1,%2]").arg(row + 1).arg(column + 1), elements[row][column].second,
                            {elements[row][column].first});
}

void TRotateProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties *rows = Properties->AddLabel(QStringLiteral("Вращение"), {ids.RotateAngle}, -1)->GetChildren();
    rows->AddAngle(QStringLiteral("Угол поворота"), Angle, {ids.RotateAngle});
}

void TRotateProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    // The offset rows added by the inherited FillProperties come this way, since the base class
    // knows how to store them.
    if (Property->Ids[0] != ProjectionPropIds().RotateAngle) {
        TCustomAffineProjection::ApplyProperty(Property);
        return;
    }
    // The angle row holds radians, as the angle is kept.
    StoreProjectionParamDefault(Property);
    // Both calls are needed: the one above records the angle itself as the default, while SetAngle
    // stores it here and publishes the matrix elements made from it.
    SetAngle(Property->GetAsFloat());
}
