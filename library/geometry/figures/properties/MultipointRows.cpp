/*
 * Builds the property rows of a multipoint and writes an edited row back into the shape. Both
 * directions meet in the row ids: the first id tells the kind of row and the second the index of
 * the point, so an edit finds its point without looking at the caption. Heights and measures get
 * rows, and take edits, only where the shape carries them. A separate hook flashes the handle of
 * the point whose row was applied.
 */
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <limits>

void TShapeMultipoint::FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag)
{
    if (Flag || !Properties)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    TCoordinateTransformator &transformator = ShapeRowTransformator(Container);
    TProperties *group =
        Properties->AddGroupLabel(QStringLiteral("Геометрия"), {ids.Geometry}, -1)->GetChildren();
    group->AddIntegerEx(QStringLiteral("Число точек"), GetPointCount(),
                        MakePropertyIntegerRange(1, std::numeric_limits<int>::max(), 1), {ids.PointCount});
    const QString pointCaption =
        transformator.GetXShortCaption() + QStringLiteral(", ") + transformator.GetYShortCaption();
    for (int i = 0; i < GetPointCount(); ++i) {
        // Captions count from 1, while the ids and Tag keep the zero-based index: the row "Точка
        // 1" carries index 0.
        const QString prefix = QStringLiteral("Точка %1: ").arg(i + 1);
        group->AddPoint(prefix + pointCaption, points[i], 1.0, {ids.Point, i})->Tag = i;
        if (HasZ())
            group->AddDouble(prefix + transformator.GetZShortCaption(), GetHeight(i), {ids.Z, i})->Tag = i;
        if (HasM())
            group->AddDouble(prefix + QStringLiteral("Мера"), GetMeasure(i), {ids.M, i})->Tag = i;
    }
}

void TShapeMultipoint::ApplyProperty(IShapeMapView *Container, TProperty *Property)
{
    if (!Property)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    const std::int32_t id = Property->Ids[0];
    // The index has a meaning only for the point, height and measure rows; the point count row is
    // added with a single id.
    const int index = Property->Ids[1];
    if (id == ids.Point) {
        if (auto *row = dynamic_cast<TPropertyPoint *>(Property)) {
            TDoublePoint edited;
            row->GetDefinedPoint(GetPoint(index), edited);
            SetPoint(index, edited);
        }
    } else if (id == ids.Z) {
        if (HasZ())
            SetHeight(index, Property->GetAsFloat());
    } else if (id == ids.M) {
        if (HasM())
            SetMeasure(index, Property->GetAsFloat());
    } else if (id == ids.PointCount) {
        // The count and the bounds are taken before the resize, because the new points are placed
        // beside the old extent and the resized shape may already include them.
        const int before = GetPointCount();
        const TModelRect bounds = GetBounds();
        const int after = Property->GetAsInteger();
        SetPointCount(after);
        // Keeping or lowering the count leaves nothing to place, and a shape that had no points
        // offers no corner to place new ones beside.
        if (before < 1 || after <= before)
            return;
        // New points zigzag to the right of the bottom-right corner, three pick tolerances apart.
        const double step =
            3 * ShapeRowTransformator(Container).GetModelTolerance(TModelPoint{bounds.Right, bounds.Bottom});
        // With 4 old points, 6 new ones in total, a step of 3 and the corner at (10, 20), index 4
        // goes to (13, 20) and index 5 to (16, 23). The shift in Y follows the parity of the index
        // itself, so after an odd old count the first new point is the shifted one.
        for (int i = before; i < after; ++i)
            SetPoint(i, TModelPoint{bounds.Right + (i - before + 1) * step, bounds.Bottom + (i % 2) * step});
    }
}

void TShapeMultipoint::PropertyApplied(IShapeMapView *Container, TProperty *Property)
{
    if (!Container || !Property)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    const std::int32_t id = Property->Ids[0];
    if (id == ids.Point || id == ids.Point2 || id == ids.Z || id == ids.M)
        Container->FlashFigureHandles(this, {Property->Ids[1]});
}
