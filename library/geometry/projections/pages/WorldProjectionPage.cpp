/*
 * Turns a world projection's parameters into rows of a property page and writes an edited row back
 * into the matching field. Filling and applying are linked only by the row ids, so a row added in
 * one needs the same id handled in the other. The fields keep angles in degrees while the rows
 * hold radians, and each direction converts once. Picking a reference body by name also replaces
 * its stored dimensions, both in the projection and in the parameter defaults.
 */
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/ReferenceEllipsoids.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <QStringList>

namespace {

// The chosen row of a choice list; -1 for other rows.
int ChosenIndex(const TProperty *Property)
{
    auto *choice = dynamic_cast<const TPropertyIntComboCustom *>(Property);
    return choice ? choice->GetItemIndex() : -1;
}

// Angle rows hold radians; the projection keeps degrees.
TPropertyAngle *AddLatitude(TProperties *Rows, const QString &Name, double Degrees, std::int32_t Id)
{
    // For example, 45 degrees goes into the row as about 0.7854. ApplyProperty multiplies by the
    // inverse factor, so both conversions have to change together.
    return Rows->AddAngleEx(Name, Degrees * DegreesToRadians, apDegreesMinutesSeconds, ar90_90, aoRightCCW, {Id});
}

// Differs from AddLatitude only in the wider range constant; the image rotation uses it too.
TPropertyAngle *AddLongitude(TProperties *Rows, const QString &Name, double Degrees, std::int32_t Id)
{
    return Rows->AddAngleEx(Name, Degrees * DegreesToRadians, apDegreesMinutesSeconds, ar180_180, aoRightCCW, {Id});
}

// Also carries the scale factor, which therefore gets the same range as the radii and axes.
void AddLength(TProperties *Rows, const QString &Name, double Value, std::int32_t Id)
{
    Rows->AddDoubleEx(Name, Value, ProjectionLengthRange(), {Id});
}

} // namespace

void TWorldProjection::FillProperties(TProperties *Properties)
{
    // Without a list to fill there is nothing to do, and the base class is not called either.
    if (!Properties)
        return;
    TProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // The sphere and the ellipsoid exclude each other: just one of the two groups is added,
    // depending on UseSphere.
    if (UseSphere) {
        TProperties *rows = Properties->AddLabel(QStringLiteral("Референц-сфера"), {ids.SphereGroup}, -1)->GetChildren();
        QStringList names;
        for (const TReferenceSphere &sphere : ReferenceSpheres())
            names << sphere.Name;
        // The names go in table order because ApplyProperty uses the chosen row number directly as
        // an index into ReferenceSpheres(). Sorting or filtering them here would select the wrong
        // radius.
        rows->AddIntCombo(QStringLiteral("Тип"), FindSphereIndex(), names, {ids.SphereType});
        AddLength(rows, QStringLiteral("Радиус"), SphereRadius, ids.SphereRadius);
    } else {
        TProperties *rows =
            Properties->AddLabel(QStringLiteral("Референц-эллипсоид"), {ids.EllipsoidGroup}, -1)->GetChildren();
        QStringList names;
        for (const TReferenceEllipsoid &ellipsoid : ReferenceEllipsoids())
            names << ellipsoid.Name;
        // The same rule of equal order holds here for ReferenceEllipsoids().
        rows->AddIntCombo(QStringLiteral("Тип"), FindEllipsoidIndex(), names, {ids.EllipsoidType});
        AddLength(rows, QStringLiteral("Большая полуось"), EllipsoidA, ids.EllipsoidA);
        AddLength(rows, QStringLiteral("Малая полуось"), EllipsoidB, ids.EllipsoidB);
    }
    if (HasPole) {
        TProperties *rows =
            Properties->AddLabel(QStringLiteral("Координаты нового полюса"), {ids.PoleGroup}, -1)->GetChildren();
        AddLatitude(rows, QStringLiteral("Широта"), PoleLatitude, ids.PoleLatitude);
        AddLongitude(rows, QStringLiteral("Долгота"), PoleLongitude, ids.PoleLongitude);
    }
    // The condition repeats each flag tested inside, so that a projection with none of these
    // parameters gets no empty group. A new parameter in this group needs its flag in both places.
    if (HasPolarRadius || HasStandardParallel || HasParallels || HasCentralMeridian || HasScaleFactor || HasRotation) {
        TProperties *rows =
            Properties->AddLabel(QStringLiteral("Параметры проекции"), {ids.ParametersGroup}, -1)->GetChildren();
        if (HasPolarRadius)
            AddLength(rows, QStringLiteral("Полярный радиус"), PolarRadius, ids.PolarRadius);
        if (HasStandardParallel)
            AddLatitude(rows, QStringLiteral("Стандартная параллель"), StandardParallel, ids.StandardParallel);
        if (HasParallels) {
            AddLatitude(rows, QStringLiteral("Северная параллель"), NorthParallel, ids.NorthParallel);
            AddLatitude(rows, QStringLiteral("Южная параллель"), SouthParallel, ids.SouthParallel);
        }
        if (HasCentralMeridian)
            AddLongitude(rows, QStringLiteral("Осевой меридиан"), CentralMeridian, ids.CentralMeridian);
        if (HasScaleFactor)
            AddLength(rows, QStringLiteral("Коэффициент растяжения"), ScaleFactor, ids.ScaleFactor);
        if (HasRotation)
            AddLongitude(rows, QStringLiteral("Поворот изображения"), Rotation, ids.Rotation);
    }
    // A projection with fixed coefficients has K1 and K2 but does not offer them for editing.
    if (HasK && !FixedK) {
        TProperties *rows =
            Properties->AddLabel(QStringLiteral("Управляющие коэффициенты"), {ids.CoefficientsGroup}, -1)->GetChildren();
        rows->AddDouble(QStringLiteral("K(1)"), K1, {ids.K1});
        rows->AddDouble(QStringLiteral("K(2)"), K2, {ids.K2});
    }
}

void TWorldProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    // Runs before the id is examined, so it sees each non-null property, including those that
    // match no field below.
    StoreProjectionParamDefault(Property);
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    // The first id decides which field is meant, so a property must come with at least one. The
    // rows built above have exactly one.
    const std::int32_t id = Property->Ids[0];
    const double value = Property->GetAsFloat();
    if (id == ids.EllipsoidType) {
        const int index = ChosenIndex(Property);
        // A row that is not a choice list gives -1 here and leaves both axes untouched.
        if (index < 0 || index >= ReferenceEllipsoidCount)
            return;
        // The row yields just an index, so the axes are looked up in the table. Both are set
        // together, since one axis from another ellipsoid would give a mixed shape.
        EllipsoidA = defaults.EllipsoidA = ReferenceEllipsoids()[index].A;
        EllipsoidB = defaults.EllipsoidB = ReferenceEllipsoids()[index].B;
    } else if (id == ids.SphereType) {
        const int index = ChosenIndex(Property);
        if (index < 0 || index >= ReferenceSphereCount)
            return;
        SphereRadius = defaults.SphereRadius = ReferenceSpheres()[index].Radius;
    } else {
        // The tables pair ids with pointers to this object's own fields, and the value is stored
        // unchanged. The offsets are accepted too, although FillProperties adds no rows for them
        // itself.
        const std::pair<std::int32_t, double *> numbers[] = {
            {ids.EllipsoidA, &EllipsoidA}, {ids.EllipsoidB, &EllipsoidB}, {ids.SphereRadius, &SphereRadius},
            {ids.ScaleFactor, &ScaleFactor}, {ids.PolarRadius, &PolarRadius}, {ids.OffsetX, &OffsetX},
            {ids.OffsetY, &OffsetY}, {ids.K1, &K1}, {ids.K2, &K2}};
        // These fields are in degrees: a row value of 1.5708 is stored as about 90. An angle
        // listed among the plain numbers would stay in radians.
        const std::pair<std::int32_t, double *> angles[] = {
            {ids.CentralMeridian, &CentralMeridian}, {ids.StandardParallel, &StandardParallel},
            {ids.SouthParallel, &SouthParallel},     {ids.NorthParallel, &NorthParallel},
            {ids.Rotation, &Rotation},               {ids.PoleLatitude, &PoleLatitude},
            {ids.PoleLongitude, &PoleLongitude}};
        // An id found in neither table changes no field.
        for (const auto &[key, field] : numbers)
            if (key == id)
                *field = value;
        for (const auto &[key, field] : angles)
            if (key == id)
                *field = value * RadiansToDegrees;
    }
}
