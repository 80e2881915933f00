#pragma once

#include "library/core/automation/ComAutoObject.h"

#include "library/core/geometry/GeometryTypes.h"

#include <QPoint>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QWidget;
class TCanvas;
class TModelSurface;
class TSafeArray;

// The automation twin of a model surface. It wraps a surface without owning it; made by a
// client without one, it makes its own surface and owns it. Once a wrapped surface is gone,
// GetSurface gives 0 and every other method fails with "COM-объект недоступен". Arrays of
// coordinates come as safe arrays; an empty or unreadable one draws nothing. Styles outside
// their lists are taken as solid.
//
// What the twin hands to native code (the surface, its point buffer, the device, canvas and
// graphics) goes out as ids of the process-wide handle table, and point arrays come back the
// same way: model points as a TSurfacePointDynArray, device points as a TPointDynArray,
// registered by their owner. An id that names nothing of the kind, no longer lives, or holds
// fewer points than the call asks for fails with "Недопустимый буфер точек". The device,
// canvas and graphics ids live as long as the attachment in which they were handed out.
class TCCustomSurface : public TComAutoObject, public std::enable_shared_from_this<TCCustomSurface>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60120005-170B-11D7-A13A-0050BF5A903A}")

public:
    // Without a surface the twin makes its own.
    explicit TCCustomSurface(TModelSurface *Surface = nullptr);
    ~TCCustomSurface() override;

    TModelSurface *Surface() const;
    // The twin named by an id from GetSurface, or nullptr for an unknown or stale id.
    static std::shared_ptr<TCCustomSurface> FromSurfaceId(int Id);
    // What the ids of GetPointBuffer, GetDC, GetCanvas and GetGraphics name; nullptr for an
    // unknown or stale id.
    static std::shared_ptr<TPointDynArray> PointBufferFromId(int Id);
    static QPaintDevice *DeviceFromId(int Id);
    static TCanvas *CanvasFromId(int Id);
    static QPainter *GraphicsFromId(int Id);

    // An id of the handle table through which native code reaches the surface; 0 once gone.
    Q_INVOKABLE int GetSurface();
    // The surface's device point buffer, grown to at least Count points.
    Q_INVOKABLE int GetPointBuffer(int Count);
    Q_INVOKABLE QPoint ModelToDevice(double X, double Y);
    // Count model points of the array Source into the device array Dest.
    Q_INVOKABLE void ModelToDevicePoints(int Source, int Dest, int Count);
    // 0 for a window whose canvas is not made yet.
    Q_INVOKABLE int GetDC();
    Q_INVOKABLE int GetCanvas();
    Q_INVOKABLE int GetGraphics();
    Q_INVOKABLE void SetPen(int Color, double Width, int Style);
    Q_INVOKABLE void SetBrush(int Color, int Style);
    Q_INVOKABLE void SetFont(const QString &Name, double Size, int Style);
    Q_INVOKABLE void DrawLine(double X1, double Y1, double X2, double Y2);
    Q_INVOKABLE void DrawPolylineArray(const TSafeArray *Points);
    // The first Count points of a model point array; nothing for a Count below 1.
    Q_INVOKABLE void DrawPolyline(int Points, int Count);
    Q_INVOKABLE void DrawBeziersArray(const TSafeArray *Points);
    Q_INVOKABLE void DrawBeziers(int Points, int Count);
    Q_INVOKABLE void DrawArc(double Left, double Top, double Right, double Bottom, double StartX, double StartY,
                             double EndX, double EndY);
    Q_INVOKABLE void FramePolygonArray(const TSafeArray *Points);
    Q_INVOKABLE void FramePolygon(int Points, int Count);
    Q_INVOKABLE void FrameRect(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void FrameEllipse(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void FillPolygonArray(const TSafeArray *Points);
    Q_INVOKABLE void FillPolygon(int Points, int Count);
    Q_INVOKABLE void FillRect(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void FillEllipse(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void DrawText(double X, double Y, const QString &Text);

protected:
    // Runs body on the surface; fails with "COM-объект недоступен" once it is gone.
    template <typename Body>
    void WithSurface(Body &&body)
    {
        SafeCall([&] { body(RequireSurface()); });
    }
    TModelSurface &RequireSurface() const;

private:
    template <typename Draw>
    void DrawArray(const TSafeArray *Points, Draw &&draw);
    template <typename Draw>
    void DrawBuffer(int Points, int Count, Draw &&draw);
    // An id of object, living as long as the surface's current attachment; 0 for nullptr.
    template <typename T>
    int AttachedId(TModelSurface &surface, T *object);

    std::unique_ptr<TModelSurface> owned;
    int pointBufferId = 0;
};

// The twin of a plain model surface: the custom surface's methods and the attachment.
class TCModelSurface : public TCCustomSurface
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60120007-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCCustomSurface::TCCustomSurface;

    Q_INVOKABLE int GetMode();
    // UseGdiPlus is a WordBool: any value but 0 is true.
    Q_INVOKABLE void AttachDC(QPaintDevice *DC, int UseGdiPlus);
    Q_INVOKABLE void AttachWindow(QWidget *Wnd, int UseGdiPlus);
};
