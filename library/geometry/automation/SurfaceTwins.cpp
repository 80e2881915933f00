/*
 * Exposes a drawing surface to automation clients and native code. Each drawing call runs through
 * WithSurface, which raises an error once the surface is gone, and then forwards to the surface
 * with its arguments converted. Point lists arrive either as safe arrays, which are copied, or as
 * handle table ids, which are looked up and checked for length. Pointers leave only as ids, and
 * those for the device, canvas and graphics are tied to the current attachment. A twin either
 * wraps a surface owned elsewhere or owns one it made itself.
 */
#include "library/geometry/automation/SurfaceTwins.h"

#include "library/geometry/automation/SafeArrayConverters.h"
#include "library/geometry/drawing/ModelSurface.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

namespace {

TPenStyle PenStyleOf(int Style)
{
    // The range is checked before the cast, so that a client's arbitrary number never becomes a
    // style outside the list; BrushStyleOf does the same.
    return Style >= psSolid && Style <= psInsideFrame ? TPenStyle(Style) : psSolid;
}

TBrushStyle BrushStyleOf(int Style)
{
    return Style >= bsSolid && Style <= bsDiagCross ? TBrushStyle(Style) : bsSolid;
}

// The point array of an id, holding at least Count points; kept alive for the call.
template <typename Array>
std::shared_ptr<Array> PointsOfId(int Id, int Count)
{
    std::shared_ptr<Array> points = THandleTable::Instance().Find<Array>(Id);
    // Callers rule out a Count below 1 beforehand; a negative one would turn into a huge size here
    // and be refused.
    if (!points || points->size() < std::size_t(Count))
        throw Exception(QStringLiteral("Недопустимый буфер точек"));
    return points;
}

// The object behind an id handed out for an attachment; nullptr once the attachment is over.
template <typename T>
T *AttachedOfId(int Id)
{
    // The shared pointer is released at once, so the raw pointer does not prolong anything: use it
    // only while the attachment lasts.
    return THandleTable::Instance().Find<T>(Id).get();
}

} // namespace

std::shared_ptr<TCModelSurface> TModelSurface::GetAutomationObject()
{
    // Relies on CreateTwin making a TCModelSurface; an override that made another type would break
    // this cast.
    return std::static_pointer_cast<TCModelSurface>(GetTwin());
}

std::shared_ptr<TComAutoObject> TModelSurface::CreateTwin()
{
    return std::make_shared<TCModelSurface>(this);
}

// The base is initialised before the members, so a newly made surface is already in Object() when
// owned picks it up. For a wrapped surface owned stays null, which is how the destructor tells the
// two cases apart.
TCCustomSurface::TCCustomSurface(TModelSurface *Surface)
    : TComAutoObject(Surface ? Surface : new TModelSurface), owned(Surface ? nullptr : static_cast<TModelSurface *>(Object()))
{
}

// The body runs before the member owned is destroyed, so the link to the surface is cut before the
// surface's own destructor starts.
TCCustomSurface::~TCCustomSurface()
{
    // An own surface goes with its twin; it must not call back into the twin being destroyed.
    if (owned)
        ObjectDestroyed();
}

TModelSurface *TCCustomSurface::Surface() const
{
    // The static cast holds because the constructor passes nothing but a TModelSurface to the
    // base. The result is null once the surface is gone.
    return static_cast<TModelSurface *>(Object());
}

// The id names the twin, not the surface, so a twin found here may still have a null Surface().
std::shared_ptr<TCCustomSurface> TCCustomSurface::FromSurfaceId(int Id)
{
    return THandleTable::Instance().Find<TCCustomSurface>(Id);
}

std::shared_ptr<TPointDynArray> TCCustomSurface::PointBufferFromId(int Id)
{
    return THandleTable::Instance().Find<TPointDynArray>(Id);
}

QPaintDevice *TCCustomSurface::DeviceFromId(int Id)
{
    return AttachedOfId<QPaintDevice>(Id);
}

TCanvas *TCCustomSurface::CanvasFromId(int Id)
{
    return AttachedOfId<TCanvas>(Id);
}

QPainter *TCCustomSurface::GraphicsFromId(int Id)
{
    return AttachedOfId<QPainter>(Id);
}

TModelSurface &TCCustomSurface::RequireSurface() const
{
    TModelSurface *surface = Surface();
    if (!surface)
        throw Exception(QStringLiteral("COM-объект недоступен"));
    return *surface;
}

// The surface is required before the array is read, so a missing surface raises an error even when
// there is nothing to draw.
template <typename Draw>
void TCCustomSurface::DrawArray(const TSafeArray *Points, Draw &&draw)
{
    WithSurface([&](TModelSurface &surface) {
        TModelPointDynArray points;
        if (!SafeArrayToModelPoints(Points, points) || points.empty())
            return;
        // The drawing methods take the highest index, not the count: eight numbers make four
        // points and pass 3.
        draw(surface, points.data(), int(points.size()) - 1);
    });
}

template <typename Draw>
void TCCustomSurface::DrawBuffer(int Points, int Count, Draw &&draw)
{
    WithSurface([&](TModelSurface &surface) {
        if (Count < 1) {
            draw(surface, nullptr, -1); // checks the attachment and draws nothing
            return;
        }
        // The local shared pointer keeps the array alive while it is drawn. The index comes from
        // Count, not from the array's size, so a Count of 5 on a 100-point array passes 4.
        const auto points = PointsOfId<TSurfacePointDynArray>(Points, Count);
        draw(surface, points->data(), Count - 1);
    });
}

// Uses the aliasing form of shared_ptr: it points to object but counts references on the
// attachment, so releasing it never deletes object.
template <typename T>
int TCCustomSurface::AttachedId(TModelSurface &surface, T *object)
{
    if (!object)
        return 0;
    // Shares the attachment's lifetime, so the id goes stale when the surface detaches.
    return THandleTable::Instance().Add(std::shared_ptr<T>(surface.AttachmentLifetime(), object));
}

int TCCustomSurface::GetSurface()
{
    // Does not use WithSurface, because a missing surface must answer 0 here and not raise an
    // error. The twin must itself be held by a shared_ptr for shared_from_this to work.
    return SafeCall([&] { return Surface() ? THandleTable::Instance().Add(shared_from_this()) : 0; }, 0);
}

// The remembered id is looked up and compared with the surface's current buffer. The same buffer
// keeps its id, while a stale id or a replaced buffer leads to a new one, so clients should use
// the id from the latest call.
int TCCustomSurface::GetPointBuffer(int Count)
{
    // WithSurface returns nothing, so results are carried out through a captured local, here and
    // in the methods below.
    int id = 0;
    WithSurface([&](TModelSurface &s) {
        const std::shared_ptr<TPointDynArray> buffer = s.SharedPointBuffer(Count);
        // One id per buffer, so that asking on every call does not fill the table.
        if (PointBufferFromId(pointBufferId) != buffer)
            pointBufferId = THandleTable::Instance().Add(buffer);
        id = pointBufferId;
    });
    return id;
}

QPoint TCCustomSurface::ModelToDevice(double X, double Y)
{
    QPoint result;
    WithSurface([&](TModelSurface &surface) {
        TPoint device{};
        surface.ModelToDevice(SurfacePoint(X, Y), device);
        result = QPoint(device.X, device.Y);
    });
    return result;
}

void TCCustomSurface::ModelToDevicePoints(int Source, int Dest, int Count)
{
    WithSurface([&](TModelSurface &s) {
        // Returns before the ids are looked up, so they are not checked when there is nothing to
        // convert.
        if (Count < 1)
            return;
        const auto source = PointsOfId<TSurfacePointDynArray>(Source, Count);
        // Both arrays are found and measured before any point is written, so a bad id leaves the
        // destination untouched.
        const auto destination = PointsOfId<TPointDynArray>(Dest, Count);
        s.ModelToDevicePoints(source->data(), destination->data(), Count);
    });
}

int TCCustomSurface::GetDC()
{
    int id = 0;
    // GetDC gives a pointer that may be null, which becomes id 0; the canvas and graphics below
    // come as references and so always get an id.
    WithSurface([&](TModelSurface &s) { id = AttachedId(s, s.GetDC()); });
    return id;
}

int TCCustomSurface::GetCanvas()
{
    int id = 0;
    WithSurface([&](TModelSurface &s) { id = AttachedId(s, &s.GetCanvas()); });
    return id;
}

int TCCustomSurface::GetGraphics()
{
    int id = 0;
    WithSurface([&](TModelSurface &s) { id = AttachedId(s, &s.GetGraphics()); });
    return id;
}

void TCCustomSurface::SetPen(int Color, double Width, int Style)
{
    // Line caps are always slcRound, as clients have no parameter for them.
    WithSurface([&](TModelSurface &s) { s.SetPen(TColor(Color), PenStyleOf(Style), slcRound, Width); });
}

void TCCustomSurface::SetBrush(int Color, int Style)
{
    WithSurface([&](TModelSurface &s) { s.SetBrush(TColor(Color), BrushStyleOf(Style)); });
}

void TCCustomSurface::SetFont(const QString &Name, double Size, int Style)
{
    // Unknown style bits are masked off and the known ones kept, unlike pen and brush styles,
    // where an unknown value falls back to solid.
    WithSurface([&](TModelSurface &s) { s.SetFont(Name, Style & (sfsBold | sfsItalic | sfsUnderline | sfsStrikeOut), Size); });
}

void TCCustomSurface::DrawLine(double X1, double Y1, double X2, double Y2)
{
    WithSurface([&](TModelSurface &s) { s.DrawLine(X1, Y1, X2, Y2); });
}

// Each figure made of points has two entries, one for a safe array and one for an id and a count;
// both end in the same surface method.
void TCCustomSurface::DrawPolylineArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawPolyline(p, high); });
}

void TCCustomSurface::DrawPolyline(int Points, int Count)
{
    DrawBuffer(Points, Count, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawPolyline(p, high); });
}

void TCCustomSurface::DrawBeziersArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawBeziers(p, high); });
}

void TCCustomSurface::DrawBeziers(int Points, int Count)
{
    DrawBuffer(Points, Count, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawBeziers(p, high); });
}

void TCCustomSurface::DrawArc(double Left, double Top, double Right, double Bottom, double StartX, double StartY,
                              double EndX, double EndY)
{
    WithSurface([&](TModelSurface &s) {
        s.DrawArc(SurfacePoint(Left, Top), SurfacePoint(Right, Bottom), SurfacePoint(StartX, StartY),
                  SurfacePoint(EndX, EndY));
    });
}

void TCCustomSurface::FramePolygonArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.FramePolygon(p, high); });
}

void TCCustomSurface::FramePolygon(int Points, int Count)
{
    DrawBuffer(Points, Count, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.FramePolygon(p, high); });
}

void TCCustomSurface::FrameRect(double Left, double Top, double Right, double Bottom)
{
    // The rectangle is filled by position, so the values must stay in the field order Left, Top,
    // Right, Bottom.
    WithSurface([&](TModelSurface &s) { s.FrameRect(TDoubleRect{Left, Top, Right, Bottom}); });
}

void TCCustomSurface::FrameEllipse(double Left, double Top, double Right, double Bottom)
{
    WithSurface([&](TModelSurface &s) { s.FrameEllipse(SurfacePoint(Left, Top), SurfacePoint(Right, Bottom)); });
}

void TCCustomSurface::FillPolygonArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.FillPolygon(p, high); });
}

void TCCustomSurface::FillPolygon(int Points, int Count)
{
    DrawBuffer(Points, Count, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.FillPolygon(p, high); });
}

void TCCustomSurface::FillRect(double Left, double Top, double Right, double Bottom)
{
    WithSurface([&](TModelSurface &s) { s.FillRect(TDoubleRect{Left, Top, Right, Bottom}); });
}

void TCCustomSurface::FillEllipse(double Left, double Top, double Right, double Bottom)
{
    WithSurface([&](TModelSurface &s) { s.FillEllipse(SurfacePoint(Left, Top), SurfacePoint(Right, Bottom)); });
}

void TCCustomSurface::DrawText(double X, double Y, const QString &Text)
{
    WithSurface([&](TModelSurface &s) { s.DrawText(SurfacePoint(X, Y), Text); });
}

int TCModelSurface::GetMode()
{
    int mode = 0;
    WithSurface([&](TModelSurface &s) { mode = int(s.Mode()); });
    return mode;
}

// Ids from GetDC, GetCanvas and GetGraphics belong to the attachment in which they were asked for,
// so clients must ask again after attaching anew.
void TCModelSurface::AttachDC(QPaintDevice *DC, int UseGdiPlus)
{
    WithSurface([&](TModelSurface &s) { s.AttachDC(DC, UseGdiPlus != 0); });
}

void TCModelSurface::AttachWindow(QWidget *Wnd, int UseGdiPlus)
{
    WithSurface([&](TModelSurface &s) { s.AttachWindow(Wnd, UseGdiPlus != 0); });
}
