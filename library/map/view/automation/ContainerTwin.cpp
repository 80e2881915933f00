/*
 * Offers a map view to automation clients: the client-facing methods reach the view through
 * WithContainer when they return something and through Change when they do not, converting between
 * the client's integers, interfaces and arrays and the view's own types. Interactive input mostly
 * runs through Track, which turns a failed input into a null result. Bitmaps, canvases and the
 * window leave as integer handles from THandleTable, with their references kept in the twin. The
 * origin, the centre and the visible rectangle are returned with a change event, so editing the
 * returned object moves the view.
 */
#include "library/map/view/automation/ContainerTwin.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/automation/SafeArrayConverters.h"
#include "library/geometry/automation/ShapeTwins.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"
#include "library/map/automation/ListIndex.h"
#include "library/map/automation/WordBool.h"
#include "library/map/modes/automation/ContainerModeCOM.h"
#include "library/map/modes/automation/ContainerModeHandlerTwin.h"
#include "library/map/surfaces/ContainerSurfaces.h"
#include "library/map/surfaces/automation/ContainerSurfaceTwin.h"
#include "library/map/view/Container.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"

#include <QPointer>

namespace {

// View-change mode 2 (normal animation) when animating, else 0 (silent).
std::uint8_t ScrollModeOf(int Animate)
{
    return FromWordBool(Animate) ? 2 : 0;
}

// Makes and registers the reference on the first call only; later calls return the same id and
// drop the Reference they were given. Kept and Id must therefore be a pair of members that belong
// together, and a Reference to something that can be replaced has to look it up on each use.
template <typename Ref>
std::int32_t KeepHandle(std::shared_ptr<Ref> &Kept, std::int32_t &Id, Ref Reference)
{
    if (!Kept) {
        Kept = std::make_shared<Ref>(std::move(Reference));
        Id = THandleTable::Instance().Add(Kept);
    }
    return Id;
}

// A shape of the client's type holding the entered vertices as one part; the shape belongs
// to its twin from then on.
std::shared_ptr<QObject> ShapeOfPoints(int ShapeType, const std::vector<TFlatPoint> &Points)
{
    // Only the low byte of ShapeType reaches the factory, so 264 asks for type 8, while the
    // message below reports the number as the client gave it.
    std::unique_ptr<TShapeFigure> shape = CreateShapeByType(std::uint8_t(ShapeType));
    // The cast gives null both for no shape and for a shape that has no parts, so both end in the
    // exception; the unique_ptr then frees what was created.
    auto *multipart = dynamic_cast<TShapeMultipart *>(shape.get());
    if (!multipart)
        throw Exception(QStringLiteral("Недопустимый тип фигуры (%1)").arg(ShapeType));
    multipart->SetParts({TModelPointDynArray(Points.begin(), Points.end())});
    return CreateFigureTwin(shape.release(), true);
}

// A multipoint shape of the client's type holding the entered points.
std::shared_ptr<QObject> MultipointOfPoints(int ShapeType, const std::vector<TFlatPoint> &Points)
{
    std::unique_ptr<TShapeMultipoint> shape = CreateMultipointShape(std::uint8_t(ShapeType));
    shape->SetPoints(Points.data(), int(Points.size()));
    return CreateFigureTwin(shape.release(), true);
}

// Runs Body with the view's override cursor set to Cursor, and the previous one back after.
template <typename Body>
void WithCursorOverride(TCustomContainer &View, TCursor Cursor, Body &&body)
{
    const TCursor previous = View.CursorOverride();
    View.SetCursorOverride(Cursor);
    // Catches everything, not just Exception, because the cursor must come back whatever ends the
    // body; the rethrow leaves the error to the caller. The view is used again after the body, so
    // it has to survive it.
    try {
        body();
    } catch (...) {
        View.SetCursorOverride(previous);
        throw;
    }
    View.SetCursorOverride(previous);
}

} // namespace

std::shared_ptr<TCCustomContainer> TCustomContainer::GetAutomationObject()
{
    // The static cast holds as long as CreateTwin makes a TCCustomContainer; a derived view that
    // overrides CreateTwin must return that class or one derived from it.
    return std::static_pointer_cast<TCCustomContainer>(GetTwin());
}

std::shared_ptr<TComAutoObject> TCustomContainer::CreateTwin()
{
    return std::make_shared<TCCustomContainer>(this);
}

TCCustomContainer::TCCustomContainer(TCustomContainer *Container) : TComAutoObject(Container) {}

TCustomContainer *TCCustomContainer::Container() const
{
    // The constructor accepts nothing but a TCustomContainer, which is what makes the static cast
    // valid. A null object stays null, and the change callbacks below test for that.
    return static_cast<TCustomContainer *>(Object());
}

TCustomContainer *TCCustomContainer::ContainerOf(QObject *Container)
{
    // qobject_cast gives null for a null pointer and for an object of another class, so the caller
    // gets a null view in both cases instead of an error.
    auto *twin = qobject_cast<TCCustomContainer *>(Container);
    return twin ? twin->Container() : nullptr;
}

std::shared_ptr<TCCustomContainer> TCCustomContainer::FromContainerId(int Id)
{
    // The way back from an id that Get_ContainerObject handed out.
    return THandleTable::Instance().Find<TCCustomContainer>(Id);
}

// Runs one input on the view and returns what body makes of it. An Exception raised by the input,
// or while its result is being built, becomes null; exceptions of other types pass through. Output
// variables inside body are therefore read only after an input that succeeded.
template <typename Body>
std::shared_ptr<QObject> TCCustomContainer::Track(Body &&body)
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        try {
            return body(c);
        } catch (const Exception &) {
            return nullptr;
        }
    });
}

int TCCustomContainer::Get_ContentBitmap()
{
    return WithContainer(0, [&](TCustomContainer &c) {
        // The kept reference may be used after the view is gone, so it holds a QPointer, which
        // turns null when the view is destroyed. The bitmap is fetched on each use, so the same
        // handle follows the view when its content bitmap is replaced.
        QPointer<TCustomContainer> view(&c);
        return KeepHandle(contentBitmapRef, contentBitmapId,
                          TBitmapRef{[view] { return view ? view->GetContentBitmap() : nullptr; }});
    });
}

int TCCustomContainer::Get_ContentDC()
{
    return WithContainer(0, [&](TCustomContainer &c) {
        QPointer<TCustomContainer> view(&c);
        return KeepHandle(contentDCRef, contentDCId, TDeviceContextRef{[view]() -> TCanvas * {
                              // Either the view or its bitmap can be missing, and both cases give
                              // a null canvas.
                              TOffscreenBitmap *bitmap = view ? view->GetContentBitmap() : nullptr;
                              return bitmap ? &bitmap->Canvas() : nullptr;
                          }});
    });
}

int TCCustomContainer::Get_Handle()
{
    return WithContainer(0, [&](TCustomContainer &c) { return KeepHandle(windowRef, windowId, TWindowRef{&c}); });
}

int TCCustomContainer::Get_DC()
{
    return WithContainer(0, [&](TCustomContainer &c) {
        QPointer<TCustomContainer> view(&c);
        return KeepHandle(dcRef, dcId, TDeviceContextRef{[view]() -> TCanvas * {
                              // This canvas is the view's mirror, unlike the one of Get_ContentDC,
                              // which belongs to the content bitmap.
                              return view ? &view->Mirror().Canvas() : nullptr;
                          }});
    });
}

int TCCustomContainer::Get_ContentWidth()
{
    return WithContainer(0, [](TCustomContainer &c) {
        // The bitmap's width, not the client's: ContentBitmapSize rounds sides up to a multiple of
        // 64, so a client 800 wide goes with a bitmap of 832. Without a bitmap the answer is 0.
        TOffscreenBitmap *bitmap = c.GetContentBitmap();
        return bitmap ? bitmap->Width() : 0;
    });
}

int TCCustomContainer::Get_ContentHeight()
{
    return WithContainer(0, [](TCustomContainer &c) {
        TOffscreenBitmap *bitmap = c.GetContentBitmap();
        return bitmap ? bitmap->Height() : 0;
    });
}

double TCCustomContainer::Get_ViewScale()
{
    return WithContainer(1.0, [](TCustomContainer &c) { return c.ViewScale(); });
}

void TCCustomContainer::Set_ViewScale(double Value)
{
    Change([&](TCustomContainer &c) { c.SetViewScale(Value); });
}

std::shared_ptr<QObject> TCCustomContainer::Get_FlatOrigin()
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) {
        // Lets the client move the view by editing the returned point. The event gets a weak
        // reference, so a point the client keeps does not keep the twin alive, and Container() is
        // asked again at the time of the edit because the view may be gone by then.
        TPointChangeEvent<TFlatPoint> moved(weak_from_this(), [this](const TFlatPoint &point, std::int32_t) {
            if (TCustomContainer *view = Container())
                view->SetFlatOrigin(point);
        });
        return std::shared_ptr<QObject>(CreateFlatPointObject(c.FlatOrigin(), 0, moved));
    });
}

void TCCustomContainer::Set_FlatOrigin(QObject *Point)
{
    Change([&](TCustomContainer &c) { c.SetFlatOrigin(FlatPointFromInterface(Point)); });
}

void TCCustomContainer::_Set_FlatOrigin(QObject *Point)
{
    // Both setters share one path, so a change to Set_FlatOrigin covers this one too.
    Set_FlatOrigin(Point);
}

// The unnamed int is not read, here or in the Track methods below. Where the view's input method
// takes a layer, it is given nullptr.
std::shared_ptr<QObject> TCCustomContainer::TrackPoint(int)
{
    return Track([](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatPoint point;
        c.TrackOnePoint(nullptr, point);
        return CreateFlatPointObject(point, 0);
    });
}

// Shared path of the inputs that yield a flat rectangle. Input is a pointer to the view's method,
// so another input with this signature needs only a one-line caller.
std::shared_ptr<QObject> TCCustomContainer::TrackRect(void (TCustomContainer::*Input)(TCompositionLayer *,
                                                                                       TFlatRect &))
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatRect rect;
        (c.*Input)(nullptr, rect);
        return CreateFlatRectObject(rect, 0);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackCircleSquare(
    void (TCustomContainer::*Input)(TCompositionLayer *, TFlatPoint &, double &))
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatPoint center;
        double radius = 0;
        (c.*Input)(nullptr, center, radius);
        // The circle leaves as the square around it, with flat Y growing upwards, so the top is
        // the larger value. Centre (10, 20) and radius 5 give {5, 25, 15, 15}; the client gets the
        // centre back as the middle and the radius as half the width.
        const TFlatRect square{center.X - radius, center.Y + radius, center.X + radius, center.Y - radius};
        return CreateFlatRectObject(square, 0);
    });
}

// Shared path of the inputs where the view itself returns the finished figure. Shape is deduced
// from the view's method, so each input keeps its own figure class up to the point where the twin
// takes over.
template <typename Shape>
std::shared_ptr<QObject> TCCustomContainer::TrackShape(
    int ShapeType, std::unique_ptr<Shape> (TCustomContainer::*Input)(std::uint8_t, TCompositionLayer *))
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        std::unique_ptr<Shape> shape = (c.*Input)(std::uint8_t(ShapeType), nullptr);
        // release() gives up the pointer and the true argument makes the twin its owner; without
        // either one the figure would be freed twice or not at all.
        return CreateFigureTwin(shape.release(), true);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackLayerPoint(int)
{
    return Track([](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TModelPoint point;
        // The result is in the layer's model coordinates, where TrackPoint gives flat ones.
        c.TrackLayerPoint(nullptr, point);
        return CreateModelPointObject(point, 0);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackMultipoint(int)
{
    // TrackMultipointShape passes the same type number 8. Here the view returns bare points and
    // the figure is built from them afterwards; there the view returns the figure. The two numbers
    // must change together if both are to give the same kind of figure.
    return Track([](TCustomContainer &c) { return MultipointOfPoints(8, c.TrackMultipoint(nullptr)); });
}

std::shared_ptr<QObject> TCCustomContainer::TrackMultipointShape(int)
{
    return TrackShape(8, &TCustomContainer::TrackMultipointShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackGridRect(int Columns, int Rows, int)
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatRect rect;
        c.TrackGridRect(Columns, Rows, nullptr, rect);
        return CreateFlatRectObject(rect, 0);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackGridRectShape(int ShapeType, int Columns, int Rows, int)
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        // Written out because TrackShape's pointer type has no room for Columns and Rows;
        // ownership passes to the twin in the same way.
        return CreateFigureTwin(c.TrackGridRectShape(std::uint8_t(ShapeType), Columns, Rows, nullptr).release(),
                                true);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledRect(int)
{
    // The filled and the plain forms differ in the view method that runs, not in the kind of
    // result: the client receives a plain rectangle and cannot tell from it which input was used.
    return TrackRect(&TCustomContainer::TrackFilledRect);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledRectShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackFilledRectShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFixedRect(QObject *Size, int Lattice, int)
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        // An unreadable size is the client's error, not a failed input.
        const TFlatPoint size = FlatPointFromInterface(Size);
        // From here on an Exception means that the input failed and gives null. Track cannot be
        // used, because its try block would also swallow an error from reading Size.
        try {
            TFlatRect rect;
            c.TrackFixedRect(size, FromWordBool(Lattice), nullptr, rect);
            return CreateFlatRectObject(rect, 0);
        } catch (const Exception &) {
            return nullptr;
        }
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackAspectRect(int Width, int Height, int)
{
    return Track([&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatRect rect;
        c.TrackAspectRect(Width, Height, nullptr, rect);
        return CreateFlatRectObject(rect, 0);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackCircle(int)
{
    // The client receives the square around the circle, not a circle object; TrackCircleShape is
    // the one that returns a figure.
    return TrackCircleSquare(&TCustomContainer::TrackCircle);
}

std::shared_ptr<QObject> TCCustomContainer::TrackCircleShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackCircleShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledCircle(int)
{
    return TrackCircleSquare(&TCustomContainer::TrackFilledCircle);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledCircleShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackFilledCircleShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackEllipseRect(int)
{
    return TrackRect(&TCustomContainer::TrackEllipseRect);
}

std::shared_ptr<QObject> TCCustomContainer::TrackEllipseShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackEllipseShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledEllipseRect(int)
{
    return TrackRect(&TCustomContainer::TrackFilledEllipseRect);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledEllipseShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackFilledEllipseShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackSegment(int ShapeType, int)
{
    // The argument is evaluated first, so the user enters the segment before ShapeType is
    // examined. A type that cannot hold parts then raises in ShapeOfPoints, and Track turns that
    // into null. TrackFilledPolygon, TrackPolyline and TrackPolygon follow the same order.
    return Track([&](TCustomContainer &c) { return ShapeOfPoints(ShapeType, c.TrackSegment(nullptr)); });
}

std::shared_ptr<QObject> TCCustomContainer::TrackSegmentShape(int ShapeType, int)
{
    // Here the view receives ShapeType and returns the figure itself, while TrackSegment takes
    // bare vertices from the view and leaves the figure to ShapeOfPoints.
    return TrackShape(ShapeType, &TCustomContainer::TrackSegmentShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackPolylineShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackPolylineShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackPolygonShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackPolygonShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledPolygon(int ShapeType, int)
{
    return Track([&](TCustomContainer &c) { return ShapeOfPoints(ShapeType, c.TrackFilledPolygon(nullptr)); });
}

std::shared_ptr<QObject> TCCustomContainer::TrackFilledPolygonShape(int ShapeType, int)
{
    return TrackShape(ShapeType, &TCustomContainer::TrackFilledPolygonShape);
}

std::shared_ptr<QObject> TCCustomContainer::TrackZoomRect(int)
{
    return Track([](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TFlatRect rect;
        // This input takes no layer. The rectangle is only returned to the client; this method
        // starts no zoom with it.
        c.TrackZoomRect(rect);
        return CreateFlatRectObject(rect, 0);
    });
}

std::shared_ptr<QObject> TCCustomContainer::TrackPolyline(int ShapeType, int)
{
    return Track([&](TCustomContainer &c) { return ShapeOfPoints(ShapeType, c.TrackPolyline(nullptr)); });
}

std::shared_ptr<QObject> TCCustomContainer::TrackPolygon(int ShapeType, int)
{
    return Track([&](TCustomContainer &c) { return ShapeOfPoints(ShapeType, c.TrackPolygon(nullptr)); });
}

void TCCustomContainer::ZoomInByRect()
{
    // The cursor has to be in force while the user enters the rectangle, so the override wraps the
    // whole call and the previous cursor returns even when the input ends in an exception.
    // ZoomOutByRect does the same with cursor 103.
    Change([](TCustomContainer &c) { WithCursorOverride(c, 102, [&] { c.ZoomInByRect(); }); });
}

void TCCustomContainer::ZoomOutByRect()
{
    Change([](TCustomContainer &c) { WithCursorOverride(c, 103, [&] { c.ZoomOutByRect(); }); });
}

void TCCustomContainer::ZoomMasterByRect()
{
    // No cursor is set here, nor in MasterFrameDrag, so an override that the client has chosen
    // stays as it is.
    Change([](TCustomContainer &c) { c.ZoomMasterByRect(); });
}

void TCCustomContainer::MasterFrameDrag()
{
    Change([](TCustomContainer &c) { c.MasterFrameDrag(); });
}

void TCCustomContainer::ZoomIn()
{
    // Mode 2 is the animated view change that ScrollModeOf also yields. Methods without an Animate
    // parameter pass it directly, so the client cannot switch the animation off through them.
    Change([](TCustomContainer &c) { c.ZoomIn(nullptr, 2, false); });
}

void TCCustomContainer::ZoomOut()
{
    Change([](TCustomContainer &c) { c.ZoomOut(nullptr, 2, false); });
}

void TCCustomContainer::ZoomToFullExtent()
{
    Change([](TCustomContainer &c) { c.ZoomToFullExtent(2); });
}

int TCCustomContainer::PanByPoint()
{
    return WithContainer(0, [](TCustomContainer &c) -> int {
        // A failed pan is an answer here, not an error: an Exception gives false, and a call that
        // returns normally gives true. Both go through ToWordBool, so the client sees its own kind
        // of boolean.
        try {
            c.PanByPoint();
            return ToWordBool(true);
        } catch (const Exception &) {
            return ToWordBool(false);
        }
    });
}

void TCCustomContainer::ZoomToRect(QObject *Rect)
{
    // Mode 2 is fixed; ZoomToRectEx makes the same call with the client's choice of animation.
    Change([&](TCustomContainer &c) { c.ZoomToRect(FlatRectFromInterface(Rect), 2); });
}

void TCCustomContainer::SetScaleKeepCenter(double Scale, int Animate)
{
    Change([&](TCustomContainer &c) { c.SetScaleKeepCenter(ScrollModeOf(Animate), Scale); });
}

void TCCustomContainer::SetView(double Scale, QObject *Origin, int Animate)
{
    // The order of arguments changes on the way: the client gives the scale first, the view takes
    // the point first and the scale last. CenterOn has the same swap.
    Change([&](TCustomContainer &c) { c.SetView(FlatPointFromInterface(Origin), ScrollModeOf(Animate), Scale); });
}

void TCCustomContainer::ZoomToRectEx(QObject *Rect, int Animate)
{
    Change([&](TCustomContainer &c) { c.ZoomToRect(FlatRectFromInterface(Rect), ScrollModeOf(Animate)); });
}

void TCCustomContainer::CenterOn(double Scale, QObject *Point, int Animate)
{
    Change([&](TCustomContainer &c) { c.CenterOn(FlatPointFromInterface(Point), ScrollModeOf(Animate), Scale); });
}

void TCCustomContainer::ScrollByDirection(int Direction, int Fast)
{
    Change([&](TCustomContainer &c) { c.ScrollByDirection(Direction, FromWordBool(Fast), 2); });
}

int TCCustomContainer::AutoScrollAtEdge(QObject *Point)
{
    return WithContainer(0, [&](TCustomContainer &c) -> int {
        // Read with PointFromInterface, which gives whole numbers, and not as a flat point like
        // the arguments of the zoom methods.
        return ToWordBool(c.AutoScrollAtEdge(PointFromInterface(Point), 2));
    });
}

int TCCustomContainer::Get_ContainerObject()
{
    // Registers the twin itself, and does so without KeepHandle: a twin that kept a shared pointer
    // to itself in a member would never be freed. FromContainerId turns the number back into the
    // twin.
    return WithContainer(0, [&](TCustomContainer &) { return THandleTable::Instance().Add(shared_from_this()); });
}

void TCCustomContainer::PrintView(const QString &Title)
{
    Change([&](TCustomContainer &c) { c.PrintView(Title); });
}

void TCCustomContainer::BeginLayout()
{
    // The twin keeps no count of open layouts, so pairing this with EndLayout is left to the
    // client. The same goes for BeginUpdate and EndUpdate.
    Change([](TCustomContainer &c) { c.BeginLayout(); });
}

void TCCustomContainer::EndLayout()
{
    Change([](TCustomContainer &c) { c.EndLayout(); });
}

void TCCustomContainer::FinishContent()
{
    Change([](TCustomContainer &c) { c.FinishContent(); });
}

void TCCustomContainer::UpdateCursor()
{
    Change([](TCustomContainer &c) { c.UpdateCursor(); });
}

void TCCustomContainer::PreviousView()
{
    Change([](TCustomContainer &c) { c.PreviousView(); });
}

void TCCustomContainer::RememberView()
{
    Change([](TCustomContainer &c) { c.RememberView(); });
}

double TCCustomContainer::Get_LastViewScale()
{
    return WithContainer(0.0, [](TCustomContainer &c) {
        // Zero means that the history is empty. It cannot be mistaken for a remembered scale,
        // since view scales are kept at 1e-33 or above by ClampViewScale.
        return c.ViewHistory().empty() ? 0.0 : c.ViewHistory().back().Scale;
    });
}

std::shared_ptr<QObject> TCCustomContainer::Get_LastViewOrigin()
{
    return WithContainer(std::shared_ptr<QObject>(), [](TCustomContainer &c) -> std::shared_ptr<QObject> {
        // Tested first because back() of an empty history is undefined; null tells the client that
        // there is no remembered view.
        if (c.ViewHistory().empty())
            return nullptr;
        // Made without a change event, so editing this point does not move the view, unlike the
        // point from Get_FlatOrigin.
        return CreateModelPointObject(c.ViewHistory().back().Origin, 0);
    });
}

void TCCustomContainer::UpdateScrollBars()
{
    Change([](TCustomContainer &c) { c.UpdateScrollBars(); });
}

std::shared_ptr<QObject> TCCustomContainer::Get_MasterContainer()
{
    return WithContainer(std::shared_ptr<QObject>(), [](TCustomContainer &c) -> std::shared_ptr<QObject> {
        if (!c.MasterContainer)
            return nullptr;
        return c.MasterContainer->GetAutomationObject();
    });
}

void TCCustomContainer::Set_MasterContainer(QObject *Container)
{
    // Null, or an object that is not a view's twin, comes out of ContainerOf as null and so clears
    // the master.
    Change([&](TCustomContainer &c) { c.MasterContainer = ContainerOf(Container); });
}

void TCCustomContainer::_Set_MasterContainer(QObject *Container)
{
    Set_MasterContainer(Container);
}

int TCCustomContainer::Get_ClientWidth()
{
    return WithContainer(0, [](TCustomContainer &c) { return c.ClientWidth(); });
}

int TCCustomContainer::Get_ClientHeight()
{
    return WithContainer(0, [](TCustomContainer &c) { return c.ClientHeight(); });
}

std::shared_ptr<QObject> TCCustomContainer::Get_ViewCenter()
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) {
        TFlatPoint center{0, 0};
        c.GetViewCenter(center);
        // An edit of the returned centre calls CenterOnPoint, as Set_ViewCenter does, so both ways
        // of writing the property have the same effect. The twin is held weakly and the view
        // looked up anew, for the reasons given at Get_FlatOrigin.
        TPointChangeEvent<TFlatPoint> moved(weak_from_this(), [this](const TFlatPoint &point, std::int32_t) {
            if (TCustomContainer *view = Container())
                view->CenterOnPoint(point);
        });
        return std::shared_ptr<QObject>(CreateFlatPointObject(center, 0, moved));
    });
}

void TCCustomContainer::Set_ViewCenter(QObject *Point)
{
    Change([&](TCustomContainer &c) { c.CenterOnPoint(FlatPointFromInterface(Point)); });
}

void TCCustomContainer::_Set_ViewCenter(QObject *Point)
{
    Set_ViewCenter(Point);
}

void TCCustomContainer::ShowFlatRect(QObject *Rect, int Animate)
{
    Change([&](TCustomContainer &c) { c.ShowFlatRect(FlatRectFromInterface(Rect), ScrollModeOf(Animate)); });
}

int TCCustomContainer::Get_CursorOverride()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.CursorOverride()); });
}

void TCCustomContainer::Set_CursorOverride(int Value)
{
    // Lasts until it is set again. ZoomInByRect and ZoomOutByRect replace it for the time of their
    // input and then put this value back.
    Change([&](TCustomContainer &c) { c.SetCursorOverride(TCursor(Value)); });
}

// Shared path of the six surface properties: Getter picks the surface of the view, and the surface
// supplies its own twin. A view that has no such surface gives null.
std::shared_ptr<QObject> TCCustomContainer::SurfaceTwin(TContainerSurface *(TCustomContainer::*Getter)())
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TContainerSurface *surface = (c.*Getter)();
        if (!surface)
            return nullptr;
        return surface->GetAutomationObject();
    });
}

std::shared_ptr<QObject> TCCustomContainer::Get_ContentModelSurface()
{
    return SurfaceTwin(&TCustomContainer::GetContentModelSurface);
}

std::shared_ptr<QObject> TCCustomContainer::Get_ContentDeviceSurface()
{
    return SurfaceTwin(&TCustomContainer::GetContentDeviceSurface);
}

std::shared_ptr<QObject> TCCustomContainer::Get_ScreenModelSurface()
{
    return SurfaceTwin(&TCustomContainer::GetScreenModelSurface);
}

std::shared_ptr<QObject> TCCustomContainer::Get_ScreenDeviceSurface()
{
    return SurfaceTwin(&TCustomContainer::GetScreenDeviceSurface);
}

std::shared_ptr<QObject> TCCustomContainer::Get_MemoryModelSurface()
{
    return SurfaceTwin(&TCustomContainer::GetMemoryModelSurface);
}

std::shared_ptr<QObject> TCCustomContainer::Get_MemoryDeviceSurface()
{
    return SurfaceTwin(&TCustomContainer::GetMemoryDeviceSurface);
}

void TCCustomContainer::Invalidate()
{
    Change([](TCustomContainer &c) {
        // While the content is still being drawn the request is dropped, not queued for later; the
        // same test guards Repaint.
        if (c.ContentComplete())
            c.update();
    });
}

void TCCustomContainer::Repaint()
{
    Change([](TCustomContainer &c) {
        // repaint() paints before it returns, while the update() in Invalidate only schedules a
        // paint and lets several requests merge into one. Calling this in a loop therefore costs a
        // full paint each time.
        if (c.ContentComplete())
            c.repaint();
    });
}

std::shared_ptr<QObject> TCCustomContainer::Get_Mode()
{
    return WithContainer(std::shared_ptr<QObject>(), [](TCustomContainer &c) -> std::shared_ptr<QObject> {
        TContainerModeHandler *handler = c.ModeHandler();
        if (!handler)
            return nullptr;
        return handler->GetAutomationObject();
    });
}

void TCCustomContainer::Set_Mode(QObject *Mode)
{
    // Goes through SetModeEx, so an object without a handler is ignored here as well.
    SetModeEx(Mode, -1, -1);
}

void TCCustomContainer::SetModeEx(QObject *Mode, int A, int B)
{
    Change([&](TCustomContainer &c) {
        // When HandlerOf finds no handler the current mode stays in force, which also means that a
        // client cannot clear the mode by passing null.
        if (TContainerModeHandler *handler = TCContainerModeHandler::HandlerOf(Mode))
            c.SetModeHandler(handler, A, B);
    });
}

void TCCustomContainer::SetModeByName(const QString &Name, int A, int B)
{
    Change([&](TCustomContainer &c) {
        // An empty name is ignored and the current mode stays.
        if (!Name.isEmpty())
            c.SetModeByName(Name, A, B);
    });
}

int TCCustomContainer::Get_ModeHandlerCount()
{
    return WithContainer(0, [](TCustomContainer &c) { return c.GetModeHandlerCount(); });
}

std::shared_ptr<QObject> TCCustomContainer::GetModeHandler(int Index)
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        // Must come before the next line, which uses the handler without testing it for null.
        CheckListIndex(Index, c.GetModeHandlerCount());
        return c.GetModeHandler(Index)->GetAutomationObject();
    });
}

std::shared_ptr<QObject> TCCustomContainer::AddModeHandler(std::shared_ptr<IContainerModeEvents> Callbacks)
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) -> std::shared_ptr<QObject> {
        // Without callbacks nothing is registered and the client gets null.
        if (!Callbacks)
            return nullptr;
        auto handler = std::make_unique<TContainerModeCOM>(&c, 0);
        // The callbacks are attached before the view receives the handler, so the view never holds
        // one without its client.
        handler->Client = std::move(Callbacks);
        // The view takes ownership, and the local pointer is empty after the move; that is why the
        // twin is asked of the handler that AddModeHandler returns.
        return c.AddModeHandler(std::move(handler))->GetAutomationObject();
    });
}

std::shared_ptr<QObject> TCCustomContainer::Get_ContentFlatRect()
{
    return WithContainer(std::shared_ptr<QObject>(), [](TCustomContainer &c) {
        // Starts as the rectangle that holds nothing. If the view leaves it alone, the client sees
        // the left side far greater than the right one and can tell it from a real extent. The
        // object has no change event, since the extent of the content is not something to set.
        TFlatRect rect = EmptyFlatRect();
        c.GetContentFlatRect(rect);
        return std::shared_ptr<QObject>(CreateFlatRectObject(rect, 0));
    });
}

void TCCustomContainer::RefreshContent(int FullRedraw)
{
    Change([&](TCustomContainer &c) { c.RefreshContent(FromWordBool(FullRedraw), true); });
}

std::shared_ptr<QObject> TCCustomContainer::Get_ViewFlatRect()
{
    return WithContainer(std::shared_ptr<QObject>(), [&](TCustomContainer &c) {
        TFlatRect rect = EmptyFlatRect();
        c.GetViewFlatRect(rect);
        // An edit of the returned rectangle zooms the view to it through ZoomToRectAnimated, the
        // same call that Set_ViewFlatRect makes.
        TPointChangeEvent<TFlatRect> zoomed(weak_from_this(), [this](const TFlatRect &value, std::int32_t) {
            if (TCustomContainer *view = Container())
                view->ZoomToRectAnimated(value);
        });
        return std::shared_ptr<QObject>(CreateFlatRectObject(rect, 0, zoomed));
    });
}

void TCCustomContainer::Set_ViewFlatRect(QObject *Rect)
{
    Change([&](TCustomContainer &c) { c.ZoomToRectAnimated(FlatRectFromInterface(Rect)); });
}

void TCCustomContainer::_Set_ViewFlatRect(QObject *Rect)
{
    Set_ViewFlatRect(Rect);
}

int TCCustomContainer::Get_MultipointTracker()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.MultipointTracker); });
}

void TCCustomContainer::Set_MultipointTracker(int Value)
{
    // The client's number is the position in TMultipointTracker: 0 is mtNone, 4 is mtSquare1, 9 is
    // mtTriangle3. Reordering the enumeration would change the meaning of numbers that clients
    // already use.
    Change([&](TCustomContainer &c) { c.MultipointTracker = static_cast<TMultipointTracker>(Value); });
}

int TCCustomContainer::Get_TrackStopMode()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.TrackStopMode); });
}

void TCCustomContainer::Set_TrackStopMode(int Value)
{
    // Depends on the order of the enumeration too: 0 is tsNone, 1 is tsDblClick, 2 is
    // tsRightClick.
    Change([&](TCustomContainer &c) { c.TrackStopMode = static_cast<TTrackStopMode>(Value); });
}

void TCCustomContainer::Set_ScrollBars(int Value)
{
    // The client has one switch for both bars; ssHorizontal and ssVertical cannot be chosen from
    // here.
    Change([&](TCustomContainer &c) { c.SetScrollBars(FromWordBool(Value) ? ssBoth : ssNone); });
}

int TCCustomContainer::Get_ScrollBars()
{
    // True for both bars only: a view with just a horizontal or just a vertical bar reads as
    // false.
    return WithContainer(0, [](TCustomContainer &c) -> int { return ToWordBool(c.ScrollBars() == ssBoth); });
}

void TCCustomContainer::Set_BorderStyle(int Value)
{
    Change([&](TCustomContainer &c) { c.SetBorderStyle(static_cast<TBorderStyle>(Value)); });
}

int TCCustomContainer::Get_BorderStyle()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.BorderStyle()); });
}

void TCCustomContainer::Set_ScrollTracking(int Value)
{
    Change([&](TCustomContainer &c) { c.ScrollTracking = FromWordBool(Value); });
}

int TCCustomContainer::Get_ScrollTracking()
{
    return WithContainer(0, [](TCustomContainer &c) -> int { return ToWordBool(c.ScrollTracking); });
}

void TCCustomContainer::FlashDevicePoint(int X, int Y)
{
    Change([&](TCustomContainer &c) {
        const TPoint point{X, Y};
        // The second argument is the highest index, not the number of points, so 0 stands for the
        // single point; the array forms below pass size - 1.
        c.FlashDevicePoints(&point, 0, 0);
    });
}

void TCCustomContainer::FlashFlatPoint(double X, double Y)
{
    Change([&](TCustomContainer &c) {
        const TFlatPoint point{X, Y};
        c.FlashFlatPoints(&point, 0, 0);
    });
}

void TCCustomContainer::FlashLayerPoint(double X, double Y, int)
{
    Change([&](TCustomContainer &c) {
        const TModelPoint point{X, Y};
        // The unnamed int is not read; the view gets nullptr as the last argument, as in the array
        // form and in ShowLayerPoint.
        c.FlashLayerPoints(&point, 0, 0, {}, false, nullptr);
    });
}

void TCCustomContainer::FlashDevicePoints(const TSafeArray *Points)
{
    Change([&](TCustomContainer &c) {
        TPointDynArray points;
        // An unreadable array and an empty one both flash nothing. The test for empty is needed
        // because the highest index would otherwise be -1; three points give 2.
        if (SafeArrayToPoints(Points, points) && !points.empty())
            c.FlashDevicePoints(points.data(), int(points.size()) - 1, 0, {}, true);
    });
}

void TCCustomContainer::FlashFlatPoints(const TSafeArray *Points)
{
    Change([&](TCustomContainer &c) {
        // The reader for model points serves flat ones as well, since the view's method accepts
        // the same array elements.
        TModelPointDynArray points;
        if (SafeArrayToModelPoints(Points, points) && !points.empty())
            c.FlashFlatPoints(points.data(), int(points.size()) - 1, 0, {}, true);
    });
}

void TCCustomContainer::FlashLayerPoints(const TSafeArray *Points, int)
{
    Change([&](TCustomContainer &c) {
        TModelPointDynArray points;
        if (SafeArrayToModelPoints(Points, points) && !points.empty())
            c.FlashLayerPoints(points.data(), int(points.size()) - 1, 0, {}, true, nullptr);
    });
}

void TCCustomContainer::ShowDevicePoint(int X, int Y)
{
    Change([&](TCustomContainer &c) { c.ShowDevicePoint(TPoint{X, Y}); });
}

void TCCustomContainer::ShowFlatPoint(double X, double Y)
{
    Change([&](TCustomContainer &c) { c.ShowFlatPoint(TFlatPoint{X, Y}); });
}

void TCCustomContainer::ShowLayerPoint(double X, double Y, int)
{
    Change([&](TCustomContainer &c) { c.ShowLayerPoint(TModelPoint{X, Y}, nullptr); });
}

void TCCustomContainer::BeginUpdate()
{
    Change([](TCustomContainer &c) { c.BeginUpdate(); });
}

void TCCustomContainer::EndUpdate()
{
    Change([](TCustomContainer &c) { c.EndUpdate(); });
}

void TCCustomContainer::Set_ShowGrid(int Value)
{
    Change([&](TCustomContainer &c) { c.SetShowGrid(FromWordBool(Value)); });
}

int TCCustomContainer::Get_ShowGrid()
{
    return WithContainer(0, [](TCustomContainer &c) -> int { return ToWordBool(c.ShowGrid()); });
}

void TCCustomContainer::Set_GridSizeX(double Value)
{
    Change([&](TCustomContainer &c) { c.SetGridSizeX(Value); });
}

double TCCustomContainer::Get_GridSizeX()
{
    return WithContainer(0.0, [](TCustomContainer &c) { return c.GridSizeX(); });
}

double TCCustomContainer::Get_UsedGridSizeX()
{
    // The size in use is the setting itself, and so it is for GridSizeY and GridColor; only the
    // grid type is altered on the way out.
    return Get_GridSizeX();
}

void TCCustomContainer::Set_GridSizeY(double Value)
{
    Change([&](TCustomContainer &c) { c.SetGridSizeY(Value); });
}

double TCCustomContainer::Get_GridSizeY()
{
    return WithContainer(0.0, [](TCustomContainer &c) { return c.GridSizeY(); });
}

double TCCustomContainer::Get_UsedGridSizeY()
{
    return Get_GridSizeY();
}

void TCCustomContainer::Set_GridType(int Value)
{
    // Numbers follow TContainerGridType, from 0 for cgtDotsBeneath to 9 for cgtSquaresAbove; even
    // ones are the Beneath kinds, odd ones the Above kinds.
    Change([&](TCustomContainer &c) { c.SetGridType(static_cast<TContainerGridType>(Value)); });
}

int TCCustomContainer::Get_GridType()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.GridType()); });
}

int TCCustomContainer::Get_UsedGridType()
{
    // Keeps the low seven bits: 0x83 becomes 3, which is cgtCrossesAbove, while the enumeration's
    // own values 0 to 9 pass unchanged. Get_GridType returns the number without this mask.
    return Get_GridType() & 0x7F;
}

void TCCustomContainer::Set_GridColor(int Value)
{
    Change([&](TCustomContainer &c) { c.SetGridColor(TColor(Value)); });
}

int TCCustomContainer::Get_GridColor()
{
    return WithContainer(0, [](TCustomContainer &c) { return int(c.GridColor()); });
}

int TCCustomContainer::Get_UsedGridColor()
{
    return Get_GridColor();
}
