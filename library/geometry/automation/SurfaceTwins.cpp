#include "library/geometry/automation/SurfaceTwins.h"

#include "library/geometry/automation/SafeArrayConverters.h"
#include "library/geometry/drawing/ModelSurface.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"

#include <QPaintDevice>
#include <QWidget>

namespace {

TPenStyle PenStyleOf(int Style)
{
    return Style >= psSolid && Style <= psInsideFrame ? TPenStyle(Style) : psSolid;
}

TBrushStyle BrushStyleOf(int Style)
{
    return Style >= bsSolid && Style <= bsDiagCross ? TBrushStyle(Style) : bsSolid;
}

} // namespace

std::shared_ptr<TCModelSurface> TModelSurface::GetAutomationObject()
{
    return std::static_pointer_cast<TCModelSurface>(GetTwin());
}

std::shared_ptr<TComAutoObject> TModelSurface::CreateTwin()
{
    return std::make_shared<TCModelSurface>(this);
}

TCCustomSurface::TCCustomSurface(TModelSurface *Surface)
    : TComAutoObject(Surface ? Surface : new TModelSurface), owned(Surface ? nullptr : static_cast<TModelSurface *>(Object()))
{
}

TCCustomSurface::~TCCustomSurface()
{
    // An own surface goes with its twin; it must not call back into the twin being destroyed.
    if (owned)
        ObjectDestroyed();
}

TModelSurface *TCCustomSurface::Surface() const
{
    return static_cast<TModelSurface *>(Object());
}

std::shared_ptr<TCCustomSurface> TCCustomSurface::FromSurfaceId(int Id)
{
    return THandleTable::Instance().Find<TCCustomSurface>(Id);
}

TModelSurface &TCCustomSurface::RequireSurface() const
{
    TModelSurface *surface = Surface();
    if (!surface)
        throw Exception(QStringLiteral("COM-объект недоступен"));
    return *surface;
}

template <typename Draw>
void TCCustomSurface::DrawArray(const TSafeArray *Points, Draw &&draw)
{
    WithSurface([&](TModelSurface &surface) {
        TModelPointDynArray points;
        if (!SafeArrayToModelPoints(Points, points) || points.empty())
            return;
        draw(surface, points.data(), int(points.size()) - 1);
    });
}

int TCCustomSurface::GetSurface()
{
    return SafeCall([&] { return Surface() ? THandleTable::Instance().Add(shared_from_this()) : 0; }, 0);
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

void TCCustomSurface::SetPen(int Color, double Width, int Style)
{
    WithSurface([&](TModelSurface &s) { s.SetPen(TColor(Color), PenStyleOf(Style), slcRound, Width); });
}

void TCCustomSurface::SetBrush(int Color, int Style)
{
    WithSurface([&](TModelSurface &s) { s.SetBrush(TColor(Color), BrushStyleOf(Style)); });
}

void TCCustomSurface::SetFont(const QString &Name, double Size, int Style)
{
    WithSurface([&](TModelSurface &s) { s.SetFont(Name, Style & (sfsBold | sfsItalic | sfsUnderline | sfsStrikeOut), Size); });
}

void TCCustomSurface::DrawLine(double X1, double Y1, double X2, double Y2)
{
    WithSurface([&](TModelSurface &s) { s.DrawLine(X1, Y1, X2, Y2); });
}

void TCCustomSurface::DrawPolylineArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawPolyline(p, high); });
}

void TCCustomSurface::DrawBeziersArray(const TSafeArray *Points)
{
    DrawArray(Points, [](TModelSurface &s, const TSurfacePoint *p, int high) { s.DrawBeziers(p, high); });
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

void TCCustomSurface::FrameRect(double Left, double Top, double Right, double Bottom)
{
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

void TCModelSurface::AttachDC(QPaintDevice *DC, int UseGdiPlus)
{
    WithSurface([&](TModelSurface &s) { s.AttachDC(DC, UseGdiPlus != 0); });
}

void TCModelSurface::AttachWindow(QWidget *Wnd, int UseGdiPlus)
{
    WithSurface([&](TModelSurface &s) { s.AttachWindow(Wnd, UseGdiPlus != 0); });
}
