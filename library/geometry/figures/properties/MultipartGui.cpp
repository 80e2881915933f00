/*
 * Links a multipart shape with its property rows. The shape's property methods look up its gui
 * object and forward to it, and the gui passes itself as the support through which the shared fill
 * and apply functions reach the shape, its updates and its map view. After an edit, the row's ids
 * and tag tell which handles to flash.
 */
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/properties/MultipartPropertyView.h"
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "library/trees/properties/Property.h"

const TFigureGuiClass TShapeMultipartGui::Class{
    "TShapeMultipartGui", [](TFigure *Figure) { return std::make_unique<TShapeMultipartGui>(Figure); }};

void RegisterMultipartGui()
{
    RegisterFigureGui(&TShapeMultipart::Class, &TShapeMultipartGui::Class);
}

TShapeMultipart *TShapeMultipartGui::GetShape(int, bool &Owns)
{
    // The figure is only lent, so the caller must not delete it. The result is null when the
    // figure is not a multipart shape.
    Owns = false;
    return dynamic_cast<TShapeMultipart *>(Figure());
}

void TShapeMultipartGui::BeginUpdate(const QString &Name)
{
    Figure()->BeginUpdate(Name);
}

void TShapeMultipartGui::EndUpdate()
{
    Figure()->EndUpdate();
}

void TShapeMultipartGui::CancelUpdate()
{
    Figure()->CancelUpdate();
}

std::function<void(int Code)> NotifyHook;

void TShapeMultipartGui::NotifyChanged(int Value)
{
    if (NotifyHook)
        NotifyHook(Value);
}

void TShapeMultipartGui::FillProperties(TProperties *Properties, int)
{
    FillShapeProperties(this, Properties, false, 0, 0);
}

void TShapeMultipartGui::ApplyProperty(TProperty *Property)
{
    ApplyShapeProperty(this, Property);
}

void TShapeMultipart::FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag)
{
    if (Flag)
        return;
    TFigureGui *gui = GetGui();
    if (!gui)
        return;
    // The container must be set before filling, because the fill asks the support for its view to
    // decide which map verbs to offer.
    if (auto *multipartGui = dynamic_cast<TShapeMultipartGui *>(gui))
        multipartGui->SetContainer(Container);
    gui->FillProperties(Properties, 0);
}

void TShapeMultipart::ApplyProperty(IShapeMapView *, TProperty *Property)
{
    if (TFigureGui *gui = GetGui())
        gui->ApplyProperty(Property);
}

void TShapeMultipart::PropertyApplied(IShapeMapView *Container, TProperty *Property)
{
    if (!Container || !Property)
        return;
    const TMultipartPropertyIds &rows = MultipartPropIds();
    const TShapePropertyIds &shapeIds = ShapePropIds();
    const std::int32_t kind = Property->Ids[0];
    if (kind == rows.Point || kind == shapeIds.Point || kind == shapeIds.Point2 || kind == shapeIds.Z ||
        kind == shapeIds.M) {
        // For these rows the tag is a single handle number.
        Container->FlashFigureHandles(this, {Property->Tag});
        return;
    }
    const int part = Property->Ids[1];
    if ((kind == rows.PointCount || kind == shapeIds.PointCount) && GetPartCount() > 0 && part >= 0 &&
        part < GetPartCount()) {
        std::vector<int> handles;
        // Each point takes two handle numbers and the row's tag is the part's first: a part of 3
        // points with tag 8 flashes handles 8 to 13.
        for (int i = 0; i < 2 * GetPartPointCount(part); ++i)
            handles.push_back(Property->Tag + i);
        Container->FlashFigureHandles(this, handles);
    }
}
