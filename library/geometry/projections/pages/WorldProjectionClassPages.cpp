/*
 * Adds the property rows peculiar to several map projections and stores their edits. Each
 * FillProperties puts the inherited rows first and then its own. The ApplyProperty methods match
 * the first id against their own fields and hand other rows to TWorldProjection; the trapezoid one
 * calls the inherited method in every case. Angles are kept in degrees but travel through the rows
 * in radians, so both directions convert them.
 */
#include "library/geometry/projections/conic/ConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"
#include "library/geometry/projections/conic/PerspectiveConicProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <utility>

namespace {

// Stores the row's value in the field whose id it carries; false when none does.
template <std::size_t N>
bool StoreInField(TProperty *Property, const std::pair<std::int32_t, double *> (&Fields)[N])
{
    // The first matching id ends the search, so a field is written at most once. Only the first id
    // is compared.
    for (const auto &[id, field] : Fields)
        if (id == Property->Ids[0]) {
            *field = Property->GetAsFloat();
            // The true result tells the caller that the edit is done and must not go on to the
            // inherited handler.
            return true;
        }
    return false;
}

} // namespace

void TComboPerspectiveCylinderProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties *points =
        Properties->AddLabel(QStringLiteral("Точки проецирования"), {ids.PointsGroup}, -1)->GetChildren();
    // The length range starts at 0, so these rows are not offered negative values.
    points->AddDoubleEx(QStringLiteral("Передняя точка"), C, ProjectionLengthRange(), {ids.FrontPoint});
    points->AddDoubleEx(QStringLiteral("Задняя точка"), D, ProjectionLengthRange(), {ids.RearPoint});
    TProperties *weights = Properties->AddLabel(QStringLiteral("Управляющие коэффициенты"),
                                                {ids.CylinderCoefficientsGroup}, -1)->GetChildren();
    weights->AddDoubleEx(QStringLiteral("K(1)"), K1, ProjectionLengthRange(), {ids.K1});
    weights->AddDoubleEx(QStringLiteral("K(2)"), K2, ProjectionLengthRange(), {ids.K2});
}

void TComboPerspectiveCylinderProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // The pairs hold addresses of this object's fields and are built anew in each call, so they
    // cannot point into another instance. An id listed here is stored in this class and does not
    // reach TWorldProjection.
    const std::pair<std::int32_t, double *> own[] = {
        {ids.FrontPoint, &C}, {ids.RearPoint, &D}, {ids.K1, &K1}, {ids.K2, &K2}};
    if (!StoreInField(Property, own))
        TWorldProjection::ApplyProperty(Property);
}

void TTrapezoidPseudocylinderProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // A meridian of 90 degrees is handed to the row as about 1.5708; without the factor the row
    // would take 90 as radians.
    Properties->AddAngleEx(QStringLiteral("Левый меридиан"), Meridian1 * DegreesToRadians, apDegreesMinutesSeconds,
                           ar180_180, aoRightCCW, {ids.LeftMeridian});
    Properties->AddAngleEx(QStringLiteral("Правый меридиан"), Meridian2 * DegreesToRadians, apDegreesMinutesSeconds,
                           ar180_180, aoRightCCW, {ids.RightMeridian});
}

void TTrapezoidPseudocylinderProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    // The inherited one records the default (in degrees) and stores the common values.
    TWorldProjection::ApplyProperty(Property);
    // The class's own two meridians are stored after the inherited call, which is made for every
    // row. Each arrives in radians and is turned back to degrees: 1.5708 becomes about 90.
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    if (Property->Ids[0] == ids.LeftMeridian)
        Meridian1 = Property->GetAsFloat() * RadiansToDegrees;
    else if (Property->Ids[0] == ids.RightMeridian)
        Meridian2 = Property->GetAsFloat() * RadiansToDegrees;
}

void TPerspectiveConicProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // The distance gets a group of its own below the inherited rows, with the same range from 0 as
    // other lengths.
    TProperties *rows = Properties->AddLabel(QStringLiteral("Перспектива"), {ids.PerspectiveGroup}, -1)->GetChildren();
    rows->AddDoubleEx(QStringLiteral("Расстояние до точки проектирования"), Distance, ProjectionLengthRange(),
                      {ids.PerspectiveDistance});
}

void TPerspectiveConicProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    // The distance is a plain length, so it is stored without conversion.
    if (Property->Ids[0] == ProjectionPropIds().PerspectiveDistance)
        Distance = Property->GetAsFloat();
    else
        TWorldProjection::ApplyProperty(Property);
}

void TEquidistortion2ConformalConicProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    // The coefficient is offered only when the object's ClassType is this very Class; a derived
    // projection with its own class gets the inherited rows alone.
    if (&ClassType() != &Class())
        return;
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties *rows = Properties->AddLabel(QStringLiteral("Управляющий коэффициент"), {ids.ConicCoefficientGroup},
                                             -1)->GetChildren();
    // No range is given here, unlike the coefficients of the combined perspective cylinder, so
    // this call sets no lower limit of 0. The row borrows the id K1, which that cylinder uses for
    // a field of its own; the object's class decides which field is meant.
    rows->AddDouble(QStringLiteral("K"), K, {ids.K1});
}

void TEquidistortion2ConformalConicProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    // This must test the same K1 id under which FillProperties adds the row, or the edit would
    // pass to the inherited handler and K would keep its old value.
    if (Property->Ids[0] == ProjectionPropIds().K1)
        K = Property->GetAsFloat();
    else
        TWorldProjection::ApplyProperty(Property);
}

void TConformalConicProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    // The row stands directly among the inherited ones, without a group head, and its range starts
    // at 0.
    Properties->AddDoubleEx(QStringLiteral("Коэффициент растяжения"), ScaleFactor, ProjectionLengthRange(),
                            {ProjectionPropIds().ScaleFactor});
}
