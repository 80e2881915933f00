/*
 * Builds the property rows of a multipart shape and carries edits from the rows and their menus
 * back to it. Filling goes from the geometry group through the information and parts down to the
 * points, and stamps its rows with four ids: kind, part, point and the support's data number.
 * Applying reads these ids back to choose a setter, while menu verbs hold the same numbers in
 * fields. Each action fetches the shape from the support again, after PrepareChange when it edits.
 * Input on the map runs in an update that is cancelled before the accepted result is stored.
 */
#include "library/geometry/figures/properties/MultipartPropertyView.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"
#include "library/trees/properties/PropertyDisplay.h"
#include "library/trees/properties/PropertyIds.h"

#include <memory>

namespace {

const QString ShapeInputName = QStringLiteral("Изменение координат фигуры");
constexpr TColor SelectedPointColor = 0x00FF00;
constexpr TColor PointColor = 0xC0FFC0;

// The shape of a support for the length of one action, freed afterwards when owned.
class SupportedShape
{
public:
    SupportedShape(IShapeMultipartPropertiesSupport &Support, int Data)
    {
        // The support reports whether the shape is handed over. If it is not, owned stays empty
        // and nothing is deleted here. The shape may also be null, so users test it first.
        bool owns = false;
        shape = Support.GetShape(Data, owns);
        if (owns)
            owned.reset(shape);
    }
    TShapeMultipart *operator->() const { return shape; }
    TShapeMultipart *get() const { return shape; }
    explicit operator bool() const { return shape != nullptr; }

private:
    TShapeMultipart *shape = nullptr;
    std::unique_ptr<TShapeMultipart> owned;
};

// The cast is unchecked, so the procedures below may be attached only to a TPropertyShapeVerb, as
// AddShapeVerb does.
TPropertyShapeVerb &ShapeVerb(TPropertyVerbProc *Verb)
{
    return *static_cast<TPropertyShapeVerb *>(Verb);
}

void DeletePartVerb(TProperty *, TPropertyVerbProc *Verb)
{
    TPropertyShapeVerb &verb = ShapeVerb(Verb);
    // Runs before the shape is fetched, so that the edit goes to the shape the support gives after
    // its preparation.
    verb.Support->PrepareChange(verb.Data);
    if (SupportedShape shape{*verb.Support, verb.Data})
        shape->DeletePart(verb.Part);
}

void DeletePointVerb(TProperty *, TPropertyVerbProc *Verb)
{
    TPropertyShapeVerb &verb = ShapeVerb(Verb);
    verb.Support->PrepareChange(verb.Data);
    if (SupportedShape shape{*verb.Support, verb.Data})
        shape->DeletePoint(verb.Part, verb.Point);
}

// Only shows the part, so unlike the deleting verbs it calls no PrepareChange. It needs both a
// view and a shape.
void FlashPartVerb(TProperty *, TPropertyVerbProc *Verb)
{
    TPropertyShapeVerb &verb = ShapeVerb(Verb);
    IShapeMapView *view = verb.Support->GetContainer();
    SupportedShape shape{*verb.Support, verb.Data};
    if (view && shape)
        view->FlashLayerPoints(shape->GetPartPoints(verb.Part), shape->IsPolygon());
}

// The model point that a point row shows in display coordinates.
TModelPoint RowModelPoint(TProperty *Property)
{
    // A row that is not a point row leaves this at zero.
    TModelPoint model{};
    if (auto *row = dynamic_cast<TPropertyPoint *>(Property))
        PointFromDisplay(row->Parent, row->Point(), model);
    return model;
}

// The position comes from the row's displayed value, not from the shape.
void ShowPointVerb(TProperty *Property, TPropertyVerbProc *Verb)
{
    if (IShapeMapView *view = ShapeVerb(Verb).Support->GetContainer())
        view->ShowLayerPoint(RowModelPoint(Property));
}

// A point input on the map for a shape verb: the view's tracking hook shows the input live
// inside an update that is rolled back; the hook, the update and the change notice are
// restored however the input ends.
class ShapeInputScope
{
public:
    ShapeInputScope(TPropertyShapeVerb &Verb, IShapeMapView &View)
        : verb(Verb), view(View), previous(View.GetPointTrackingHook())
    {
    }
    // Covers an early return or an exception. After an explicit Finish the flag turns this call
    // into nothing, so the update is not cancelled and ended twice.
    ~ShapeInputScope() { Finish(); }

    void Finish()
    {
        if (finished)
            return;
        finished = true;
        // Undoes the steps of Start in reverse order: the update first, then the notice, then the
        // hook.
        verb.Support->CancelUpdate();
        verb.Support->EndUpdate();
        verb.Support->NotifyChanged(0);
        view.SetPointTrackingHook(previous);
    }

protected:
    void Start(IShapeMapView::TPointTrackingHook hook)
    {
        view.SetPointTrackingHook(std::move(hook));
        verb.Support->NotifyChanged(1);
        verb.Support->BeginUpdate(ShapeInputName);
    }

    TPropertyShapeVerb &verb;
    IShapeMapView &view;
    IShapeMapView::TPointTrackingHook previous;

private:
    bool finished = false;
};

// While the user picks a point, the hook moves the point live; the live moves are rolled back
// and the picked point stored once.
class PointPicking : public ShapeInputScope
{
public:
    PointPicking(TPropertyShapeVerb &Verb, IShapeMapView &View, TShapeMultipart &Shape)
        : ShapeInputScope(Verb, View)
    {
        TCoordinateTransformator &transformator = ShapeRowTransformator(&view);
        const int part = verb.Part, point = verb.Point;
        TShapeMultipart *shape = &Shape;
        // The hook that was set before still gets each position, ahead of the live move. It is
        // copied into the lambda, which therefore does not depend on this object.
        const IShapeMapView::TPointTrackingHook chained = previous;
        Start([&transformator, shape, part, point, chained](const TFlatPoint &Flat) {
            if (chained)
                chained(Flat);
            shape->SetPoint(part, point, transformator.FlatToModel(Flat));
        });
    }
};

void PickPointVerb(TProperty *Property, TPropertyVerbProc *Verb)
{
    TPropertyShapeVerb &verb = ShapeVerb(Verb);
    IShapeMapView *view = verb.Support->GetContainer();
    if (!view)
        return;
    verb.Support->PrepareChange(verb.Data);
    SupportedShape shape{*verb.Support, verb.Data};
    if (!shape)
        return;
    // Starts as the row's position and is passed to TrackLayerPoint, after which it is taken as
    // the picked point.
    TModelPoint picked = RowModelPoint(Property);
    view->ShowLayerPoint(picked);
    view->MovePointerTo(picked);
    // Declared after the shape, so it is destroyed first and the hook is gone before an owned
    // shape is freed.
    PointPicking picking(verb, *view, *shape.get());
    const bool accepted = view->TrackLayerPoint(picked);
    // Must come before SetPoint below: a point stored inside the open update would be rolled back
    // with the live moves. If the input is refused, the rollback alone restores the old position.
    picking.Finish();
    if (!accepted)
        return;
    shape->SetPoint(verb.Part, verb.Point, picked);
    view->Repaint();
}

// While the user draws a new part, the hook keeps a preview part: added on the first tracked
// position, then made of the entered points and the pointer. The preview is rolled back with
// the update.
class PartDrawing : public ShapeInputScope
{
public:
    PartDrawing(TPropertyShapeVerb &Verb, IShapeMapView &View, TShapeMultipart &Shape)
        : ShapeInputScope(Verb, View), shape(Shape)
    {
        Start([this](const TFlatPoint &Pointer) { ShowPreview(Pointer); });
    }

private:
    void ShowPreview(const TFlatPoint &Pointer)
    {
        TCoordinateTransformator &transformator = ShapeRowTransformator(&view);
        // The pointer counts as a provisional last point: two entered points give a preview of
        // three.
        std::vector<TFlatPoint> flat = view.GetTrackedPoints();
        flat.push_back(Pointer);
        TModelPointDynArray model;
        model.reserve(flat.size());
        for (const TFlatPoint &point : flat)
            model.push_back(transformator.FlatToModel(point));
        // The part is added once and its index kept. Later positions overwrite the same part;
        // otherwise each pointer move would leave another part behind.
        if (previewPart < 0) {
            shape.AddPart();
            previewPart = shape.GetPartCount() - 1;
        }
        shape.SetPartPoints(previewPart, model.data(), int(model.size()));
        view.Repaint();
    }

    TShapeMultipart &shape;
    int previewPart = -1;
};

void NewPartVerb(TProperty *, TPropertyVerbProc *Verb)
{
    TPropertyShapeVerb &verb = ShapeVerb(Verb);
    IShapeMapView *view = verb.Support->GetContainer();
    if (!view)
        return;
    verb.Support->PrepareChange(verb.Data);
    SupportedShape shape{*verb.Support, verb.Data};
    if (!shape)
        return;
    // Declared outside the block so that the drawn shape outlives the drawing scope.
    std::unique_ptr<TShapeMultipart> drawn;
    {
        PartDrawing drawing(verb, *view, *shape.get());
        const int type = shape->GetShapeType();
        drawn = shape->IsPolygon() ? view->TrackPolygonShape(type) : view->TrackPolylineShape(type);
        // Removes the preview part and closes the update, so that the part added below is neither
        // cancelled nor doubled by the preview.
        drawing.Finish();
    }
    // A null or empty result adds nothing. Otherwise all the drawn points go into one new part.
    if (drawn && drawn->GetTotalPointCount() > 0)
        shape->AddPartWithPoints(drawn->GetAllPoints());
    // Runs whether or not a part was added, since the preview may have been drawn in either case.
    view->Invalidate();
}

QString UnitText(const QString &Value, const QString &Unit)
{
    return Value + QStringLiteral(" ") + Unit;
}

// What one fill passes down to its helpers. It holds references to the caller's callbacks and a
// bare shape pointer, so it must not outlive the fill; anything kept in a row has to be copied
// out.
struct FillContext
{
    IShapeMultipartPropertiesSupport *support;
    TShapeMultipart *shape;
    IShapeMapView *view;
    bool readOnly;
    int data;
    bool polygon;
    const TShapePropertiesFiller &filler;
    const TShapePointSelectionTest &selectionTest;
    const TShapePointHook &pointHook;
    int Image(int Polyline, int Polygon) const { return polygon ? Polygon : Polyline; }
    // The optional filler adds its own rows at three places: stage 0 before the information, 1
    // after it, and 2 at the head of the part rows.
    void Fill(TProperties *Rows, int Stage) const
    {
        if (filler)
            filler(shape, Rows, Stage);
    }
};

void FillInformation(const FillContext &c, TProperties *Rows)
{
    const TMultipartPropertyIds &ids = MultipartPropIds();
    TProperty *info = Rows->AddLabel(QStringLiteral("Информация"), {ids.Information, 0, 0, c.data}, -1);
    info->SetImageIndex(135);
    info->SetFontStyle(fsBoldBit);
    info->SetDisabled(c.readOnly);
    TProperties *lines = info->GetChildren();
    // Values are converted with the settings of the row list that shows them, which also supplies
    // the unit name.
    const QString length = UnitText(LengthToText(lines, c.shape->GetLength(false)), lines->GetLengthUnit2());
    TProperty *lengthRow = lines->AddLabel(
        (c.polygon ? QStringLiteral("Периметр = %1") : QStringLiteral("Общая длина = %1")).arg(length),
        {ids.Length, 0, 0, c.data}, -1);
    lengthRow->SetImageIndex(c.Image(3190, 3191));
    lengthRow->SetDisabled(c.readOnly);
    if (c.polygon) {
        const QString area = UnitText(AreaToText(lines, c.shape->GetArea(false)), lines->GetLengthUnit3());
        TProperty *areaRow = lines->AddLabel(QStringLiteral("Площадь = %1").arg(area), {ids.Area, 0, 0, c.data}, -1);
        areaRow->SetImageIndex(3192);
        areaRow->SetDisabled(c.readOnly);
    }
}

// The point hook fills the row of a point that starts a segment: at once when the row shows
// expanded, else when it is first expanded.
void AttachPointHook(const FillContext &c, TProperty *Row, int Part, int Point)
{
    // In a polygon the last point starts the closing segment, so every point counts. In a polyline
    // of 4 points only indexes 0 to 2 do, because 3 + 1 < 4 is false.
    const bool startsSegment = c.polygon || Point + 1 < c.shape->GetPartPointCount(Part);
    if (!c.pointHook || !startsSegment)
        return;
    if (!Row->IsCollapsed()) {
        c.pointHook(Row, c.view);
        return;
    }
    // Copies the hook and the view pointer, since the context is gone by the time the row is
    // expanded. The view must still exist then.
    Row->OnFillChildren = [hook = c.pointHook, view = c.view](TProperty *Property, IContainer *) {
        hook(Property, view);
    };
}

void FillPoint(const FillContext &c, TProperties *Rows, int Part, int Point, int Tag)
{
    const TMultipartPropertyIds &ids = MultipartPropIds();
    TDoublePoint display;
    PointToDisplay(Rows, c.shape->GetPoint(Part, Point), display);
    // Captions count from 1, while the row's ids keep the zero-based indexes that the shape's
    // methods take.
    const QString name = QStringLiteral("Точка №%1: %2;%3, %4")
                             .arg(Point + 1)
                             .arg(Rows->GetXName(), Rows->GetYName(), Rows->GetLengthUnit());
    TPropertyPoint *row =
        Rows->AddPoint(name, display, LengthToDisplay(Rows, 1), {ids.Point, Part, Point, c.data});
    // Set before AttachPointHook, which looks at this state to choose between filling now and
    // filling later.
    row->SetCollapsed(true);
    row->Tag = Tag;
    const bool selected = c.selectionTest && c.selectionTest(Part, Point);
    row->SetColor(selected ? SelectedPointColor : PointColor);
    row->SetImageIndex(selected ? c.Image(3383, 3384) : c.Image(3255, 3256));
    row->SetDisabled(c.readOnly);
    AttachPointHook(c, row, Part, Point);
    // A row that already has actions keeps its menu; going on would add the entries again.
    if (row->GetActionCount() != 0)
        return;
    TPropertyMenu *menu = row->AddMenu(true);
    if (c.view) {
        AddShapeVerb(menu, QStringLiteral("Подсветить точку"), 389, true, ShowPointVerb, c.support, c.data, Part, Point);
        if (!c.readOnly) {
            menu->AddSeparator();
            AddShapeVerb(menu, QStringLiteral("Указать на чертеже"), 1059, true, PickPointVerb, c.support, c.data,
                         Part, Point);
            menu->AddSeparator();
        }
    }
    if (!c.readOnly) {
        // The verb is enabled only above the minimum: a triangle cannot lose a point, while a
        // polyline of 3 points can drop to 2.
        const int minimum = c.polygon ? 3 : 2;
        AddShapeVerb(menu, QStringLiteral("Удалить узел"), 3587, c.shape->GetPartPointCount(Part) > minimum,
                     DeletePointVerb, c.support, c.data, Part, Point);
    }
}

// Running counts the points of all parts so far and is passed by reference to continue across
// parts. With parts of 4 and 3 points and TagBase 0, the second part starts at tag 8 and its
// points get 8, 10 and 12.
void FillPart(const FillContext &c, TProperties *Rows, int Part, int &Running, int TagBase)
{
    const TMultipartPropertyIds &ids = MultipartPropIds();
    TProperty *label = Rows->AddLabel(QStringLiteral("Контур №%1").arg(Part + 1), {ids.Part, Part, 0, c.data}, -1);
    label->SetImageIndex(c.Image(3246, 3247));
    label->SetFontStyle(fsBoldBit);
    // Only the first part starts expanded.
    label->SetCollapsed(Part != 0);
    label->SetDisabled(c.readOnly);
    if (label->GetActionCount() == 0) {
        TPropertyMenu *menu = label->AddMenu(true);
        if (c.view) {
            AddShapeVerb(menu, QStringLiteral("Подсветить контур"), 390, true, FlashPartVerb, c.support, c.data,
                         Part, -1);
            menu->AddSeparator();
        }
        // Enabled from two parts up, so that deleting leaves at least one.
        if (!c.readOnly)
            AddShapeVerb(menu, QStringLiteral("Удалить контур"), c.Image(1414, 1398), c.shape->GetPartCount() >= 2,
                         DeletePartVerb, c.support, c.data, Part, -1);
    }
    TProperties *points = label->GetChildren();
    const int count = c.shape->GetPartPointCount(Part);
    // The lower limit matches the one for deleting a point: 3 for polygons, 2 for polylines.
    TPropertyInteger *countRow =
        points->AddIntegerEx(QStringLiteral("Число точек"), count, MakePropertyIntegerRange(c.polygon ? 3 : 2, 1000, 1),
                             {ids.PointCount, Part, 0, c.data});
    countRow->SetImageIndex(c.Image(3252, 3253));
    countRow->Tag = 2 * Running + TagBase; // the part's first handle
    countRow->SetDisabled(c.readOnly);
    for (int j = 0; j < count; ++j)
        FillPoint(c, points, Part, j, 2 * Running++ + TagBase);
}

} // namespace

const TMultipartPropertyIds &MultipartPropIds()
{
    // Drawn once, on the first call, and the same for every later caller, so filling and applying
    // agree. The values are known only at run time, which rules out a switch on them.
    static const TMultipartPropertyIds ids{NewPropertyId(), NewPropertyId(), NewPropertyId(), NewPropertyId(),
                                           NewPropertyId(), NewPropertyId(), NewPropertyId(), NewPropertyId(),
                                           NewPropertyId(), NewPropertyId(), NewPropertyId(), NewPropertyId()};
    return ids;
}

// A source of another verb type passes on only the base part, and the fields here keep their
// values.
void TPropertyShapeVerb::Assign(const TPropertyVerb *Source)
{
    TPropertyVerbProc::Assign(Source);
    if (const auto *verb = dynamic_cast<const TPropertyShapeVerb *>(Source)) {
        Support = verb->Support;
        Data = verb->Data;
        Part = verb->Part;
        Point = verb->Point;
    }
}

// Gives a blank verb of the same type; the support and indexes are carried over by Assign.
std::unique_ptr<TPropertyVerb> TPropertyShapeVerb::Clone() const
{
    return std::make_unique<TPropertyShapeVerb>();
}

TPropertyShapeVerb *AddShapeVerb(TPropertyMenu *Menu, const QString &Caption, int ImageIndex, bool Enabled,
                                 TPropertyVerbProcedure Proc, IShapeMultipartPropertiesSupport *Support, int Data,
                                 int Part, int Point)
{
    auto *verb = Menu->AddVerb<TPropertyShapeVerb>(Caption, ImageIndex, std::move(Proc), Enabled);
    // The support is kept as a bare pointer, so it must live as long as the menu. Verbs that
    // concern no single part or point carry -1 there.
    verb->Support = Support;
    verb->Data = Data;
    verb->Part = Part;
    verb->Point = Point;
    return verb;
}

void FillShapeProperties(IShapeMultipartPropertiesSupport *Support, TProperties *Properties, bool ReadOnly,
                         int Data, int TagBase, const TShapePropertiesFiller &Filler,
                         const TShapePointSelectionTest &SelectionTest, const TShapePointHook &PointHook)
{
    if (!Support || !Properties)
        return;
    // One shape serves the whole fill and, if owned, is freed on return. That is why verbs keep
    // the support and data number instead of a shape pointer.
    SupportedShape shape{*Support, Data};
    if (!shape)
        return;
    const FillContext c{Support, shape.get(), Support->GetContainer(), ReadOnly, Data, shape->IsPolygon(),
                        Filler, SelectionTest, PointHook};
    const TMultipartPropertyIds &ids = MultipartPropIds();
    TProperty *geometry = Properties->AddGroupLabel(QStringLiteral("Геометрия"), {ids.Geometry, 0, 0, Data}, -1);
    geometry->SetImageIndex(3087);
    geometry->SetDisabled(ReadOnly);
    TProperties *rows = geometry->GetChildren();
    c.Fill(rows, 0);
    FillInformation(c, rows);
    c.Fill(rows, 1);

    TProperty *parts = rows->AddLabel(QStringLiteral("Контуры"), {ids.Parts, 0, 0, Data}, -1);
    parts->SetImageIndex(c.Image(3243, 3244));
    parts->SetFontStyle(fsBoldBit);
    parts->SetDisabled(ReadOnly);
    // A new part is drawn on the map, so this verb needs a view as well as permission to edit.
    if (!ReadOnly && c.view && parts->GetActionCount() == 0)
        AddShapeVerb(parts->AddMenu(true), QStringLiteral("Создать новый контур"), c.Image(1415, 1399), true,
                     NewPartVerb, Support, Data, -1, -1);
    TProperties *partRows = parts->GetChildren();
    c.Fill(partRows, 2);
    TPropertyInteger *partCount =
        partRows->AddIntegerEx(QStringLiteral("Число контуров"), shape->GetPartCount(),
                               MakePropertyIntegerRange(1, 1000, 1), {ids.PartCount, 0, 0, Data});
    partCount->SetImageIndex(c.Image(3249, 3250));
    partCount->SetDisabled(ReadOnly);
    // Starts once per shape, not per part, so tags run on without repeating. TagBase shifts them
    // all by the same amount.
    int running = 0;
    for (int i = 0; i < shape->GetPartCount(); ++i)
        FillPart(c, partRows, i, running, TagBase);
}

// Returns false when an argument or the shape is missing, or the row's kind is not handled here.
// True means that a setter branch ran, not that the value differed.
bool ApplyShapeProperty(IShapeMultipartPropertiesSupport *Support, TProperty *Property)
{
    if (!Support || !Property)
        return false;
    const int data = Property->Ids[3];
    Support->PrepareChange(data);
    SupportedShape shape{*Support, data};
    if (!shape)
        return false;
    const TMultipartPropertyIds &ids = MultipartPropIds();
    const std::int32_t kind = Property->Ids[0];
    const int part = Property->Ids[1];
    const int point = Property->Ids[2];
    if (kind == ids.PartCount) {
        const int count = Property->GetAsInteger();
        // Shrinking takes one call and growing goes part by part: from 4 to 2 the loop does not
        // run, from 2 to 4 it adds two default parts.
        if (count < shape->GetPartCount())
            shape->SetPartCount(count);
        while (shape->GetPartCount() < count)
            shape->AddDefaultPart(10);
    } else if (kind == ids.PointCount) {
        shape->SetPartPointCount(part, Property->GetAsInteger());
    } else if (kind == ids.Point) {
        auto *row = dynamic_cast<TPropertyPoint *>(Property);
        if (!row)
            return false;
        TDoublePoint current, merged, model;
        // The shape's present point, in display coordinates, is the base for merging the row's
        // defined values. The merge must come before converting back, so that both sides use the
        // same units.
        PointToDisplay(row->Parent, shape->GetPoint(part, point), current);
        row->GetDefinedPoint(current, merged);
        PointFromDisplay(row->Parent, merged, model);
        shape->SetPoint(part, point, model);
    } else if (kind == ids.SegmentLength) {
        // Only the length is converted from display units; direction and turn go to the shape as
        // the row holds them.
        shape->SetSegmentLength(part, point, LengthFromDisplay(Property->Parent, Property->GetAsFloat()));
    } else if (kind == ids.SegmentDirection) {
        shape->SetSegmentDirection(part, point, Property->GetAsFloat());
    } else if (kind == ids.SegmentTurn) {
        shape->SetSegmentTurn(part, point, Property->GetAsFloat());
    } else {
        return false;
    }
    return true;
}
