/*
 * Shows a single point as a coordinate row, with a height and a measure row where its class has
 * them, and writes edited rows back. Dynamic casts on the shape itself decide which values exist,
 * in both directions. The rows carry just their kind as id, since there is no index to tell points
 * apart.
 */
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

void TShapePoint::FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag)
{
    if (Flag || !Properties)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    TCoordinateTransformator &transformator = ShapeRowTransformator(Container);
    TProperties *group =
        Properties->AddGroupLabel(QStringLiteral("Геометрия"), {ids.Geometry}, -1)->GetChildren();
    group->AddPoint(transformator.GetXCaption() + QStringLiteral(", ") + transformator.GetYShortCaption(),
                    point, 1.0, {ids.Point});
    // The two casts are tested independently, not as alternatives, so a point that passes both
    // gets a height row and a measure row.
    if (auto *raised = dynamic_cast<TShapePointZ *>(this))
        group->AddDouble(transformator.GetZCaption(), raised->Z(), {ids.Z});
    if (auto *measured = dynamic_cast<TShapePointM *>(this))
        group->AddDouble(QStringLiteral("Мера"), measured->M(), {ids.M});
}

void TShapePoint::ApplyProperty(IShapeMapView *Container, TProperty *Property)
{
    if (!Property)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    const std::int32_t id = Property->Ids[0];
    if (id == ids.Point) {
        if (auto *row = dynamic_cast<TPropertyPoint *>(Property)) {
            TDoublePoint edited;
            row->GetDefinedPoint(point, edited);
            SetPoint(edited);
        }
    } else if (id == ids.Z) {
        // The cast is repeated on the way back, so a height row applied to a point without a
        // height changes nothing; the measure below works alike.
        if (auto *raised = dynamic_cast<TShapePointZ *>(this))
            raised->SetZ(Property->GetAsFloat());
    } else if (id == ids.M) {
        if (auto *measured = dynamic_cast<TShapePointM *>(this))
            measured->SetM(Property->GetAsFloat());
    }
}
