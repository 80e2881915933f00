#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QPoint>
#include <QString>

#include <memory>

class QPaintDevice;
class QWidget;
class TModelSurface;
class TSafeArray;

// The automation twin of a model surface. It wraps a surface without owning it; made by a
// client without one, it makes its own surface and owns it. Once a wrapped surface is gone,
// GetSurface gives 0 and every other method fails with "COM-объект недоступен". Arrays of
// coordinates come as safe arrays; an empty or unreadable one draws nothing. Styles outside
// their lists are taken as solid.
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

    // An id of the handle table through which native code reaches the surface; 0 once gone.
    Q_INVOKABLE int GetSurface();
    Q_INVOKABLE QPoint ModelToDevice(double X, double Y);
    Q_INVOKABLE void SetPen(int Color, double Width, int Style);
    Q_INVOKABLE void SetBrush(int Color, int Style);
    Q_INVOKABLE void SetFont(const QString &Name, double Size, int Style);
    Q_INVOKABLE void DrawLine(double X1, double Y1, double X2, double Y2);
    Q_INVOKABLE void DrawPolylineArray(const TSafeArray *Points);
    Q_INVOKABLE void DrawBeziersArray(const TSafeArray *Points);
    Q_INVOKABLE void DrawArc(double Left, double Top, double Right, double Bottom, double StartX, double StartY,
                             double EndX, double EndY);
    Q_INVOKABLE void FramePolygonArray(const TSafeArray *Points);
    Q_INVOKABLE void FrameRect(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void FrameEllipse(double Left, double Top, double Right, double Bottom);
    Q_INVOKABLE void FillPolygonArray(const TSafeArray *Points);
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

    std::unique_ptr<TModelSurface> owned;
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
