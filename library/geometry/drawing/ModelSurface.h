#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/GeometryTypes.h"

#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;
class QWidget;
class TCModelSurface;

// The surface's errors: not attached, the wrong mode, no target.
ROAD_DECLARE_EXCEPTION(ESurfaceException, Exception);

// Font style bits of SetFont.
enum TSurfaceFontStyle { sfsBold = 1, sfsItalic = 2, sfsUnderline = 4, sfsStrikeOut = 8 };

// Line ends of the GDI+ pen.
enum TSurfaceLineCap { slcFlat = 0, slcSquare = 1, slcRound = 2 };

// Draws in model coordinates (pairs of doubles) on a paint device or a widget, in one of two
// modes: GDI (mode 1), a canvas with whole-pixel device points, or GDI+ (mode 2), an
// anti-aliased painter with its own pen, brush and font. Model points become device points
// through the virtual ModelToDevice, rounding here; GDI+ draws the same device points as
// floats. Arrays are given with their highest index (count − 1). A widget can be painted on
// only while it paints itself (its paint event, or a render into an image).
//
// Mode 0 after creation and after Detach; attaching always detaches first, so pens, brushes
// and fonts of one attachment are not carried into the next. Without a GDI+ pen nothing is
// outlined, without a GDI+ brush nothing is filled, and neither raises.
class TModelSurface : public TAutomationObjectHolder
{
public:
    enum TMode { NotAttached = 0, Gdi = 1, GdiPlus = 2 };

    TModelSurface();
    virtual ~TModelSurface();
    TModelSurface(const TModelSurface &) = delete;
    TModelSurface &operator=(const TModelSurface &) = delete;

    // The surface's automation twin, made on first use and the same one afterwards.
    std::shared_ptr<TCModelSurface> GetAutomationObject();

    // A null target raises "Параметр ADC не задан" (after detaching).
    void AttachDC(QPaintDevice *dc, bool useGdiPlus);
    void AttachWindow(QWidget *window, bool useGdiPlus);
    // Attaches to a painter that its owner keeps open on its device (an image takes one
    // painter at a time, which all its users share); the surface draws through it and never
    // ends it. An inactive painter raises "Параметр ADC не задан".
    void AttachPainter(QPainter &painter, bool useGdiPlus);
    void Detach();
    TMode Mode() const { return mode; }

    // Mode 1 only; made on first use.
    TCanvas &GetCanvas();
    // Mode 1 only: the device; for a widget, the widget once the canvas was made, else null.
    QPaintDevice *GetDC();
    // Mode 2 only; made on first use with a black solid pen of width 1 with round caps, a
    // black solid brush and the font Arial, 10 points.
    QPainter &GetGraphics();
    // Grow-only buffers of at least count points.
    TPoint *GetPointBuffer(int count);
    QPointF *GetGdiPlusPointBuffer(int count);
    // The device point buffer itself, grown to at least count points, for handing it to
    // native clients by id; it lives while the surface does.
    std::shared_ptr<TPointDynArray> SharedPointBuffer(int count);
    // Alive while the current attachment lasts: reset by Detach (and so by every Attach), it
    // bounds the life of the device, canvas and graphics handed out in that attachment.
    std::shared_ptr<const void> AttachmentLifetime() const { return attachment; }

    void SetPen(TColor color, TPenStyle style, int endCap, double width);
    void SetBrush(TColor color, TBrushStyle style);
    // style: TSurfaceFontStyle bits; size in points.
    void SetFont(const QString &name, int style, double size);

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawPolyline(const TSurfacePoint *points, int high);
    // Several polylines, counts[i] points each one after the other in points, drawn as
    // DrawPolyline draws them in turn. With a GDI+ pen of width 1 or less they go out in one
    // stroke (the same pixels), and those that lie wholly outside the clip are left out.
    void DrawPolylines(const TSurfacePoint *points, const int *counts, int lineCount);
    void DrawPolygon(const TSurfacePoint *points, int high, bool filled);
    void FramePolygon(const TSurfacePoint *points, int high);
    void FillPolygon(const TSurfacePoint *points, int high);
    // Nothing with fewer than 4 points; a start point and three points per segment.
    void DrawBeziers(const TSurfacePoint *points, int high);
    void FrameRect(const TDoubleRect &rect);
    void FillRect(const TDoubleRect &rect);
    void DrawEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2, bool filled);
    void FrameEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2);
    void FillEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2);
    // The arc of the box's ellipse counter-clockwise on the screen from the ray through start
    // to the ray through end, in both modes.
    void DrawArc(const TSurfacePoint &corner1, const TSurfacePoint &corner2,
                 const TSurfacePoint &start, const TSurfacePoint &end);
    // The text's top-left corner at the point, in the brush colour.
    void DrawText(const TSurfacePoint &point, const QString &text);

    virtual void ModelToDevice(const TSurfacePoint &point, TPoint &result);
    virtual void ModelToDevicePoints(const TSurfacePoint *source, TPoint *destination, int count);

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    struct GdiPlusBrush
    {
        QBrush Front;
        std::optional<QColor> Back; // behind a hatch
    };

    void CheckAttached() const;
    void Attach(QPaintDevice *dc, QWidget *window, bool useGdiPlus);
    QPaintDevice *Target() const;
    // The shared painter when attached to one, else the surface's own, opened on first use.
    QPainter &OpenPainter();
    // The device points of count model points, in the point buffer.
    const TPoint *DevicePoints(const TSurfacePoint *points, int count);
    const QPointF *FloatPoints(const TSurfacePoint *points, int count);
    void GdiPlusDraw(const QPainterPath &path, bool filled);
    // Whether the GDI+ pen's polylines may share one stroke: a pen of at most one pixel is
    // stroked line by line whatever the path holds, so the pixels are those of separate strokes.
    bool ThinGdiPlusPen();

    QPaintDevice *dc = nullptr;
    QWidget *window = nullptr;
    QPaintDevice *windowDC = nullptr;
    TMode mode = NotAttached;
    std::unique_ptr<QPainter> painter;
    QPainter *sharedPainter = nullptr;
    bool graphicsReady = false;
    std::unique_ptr<TCanvas> canvas;
    std::optional<QPen> gdiPlusPen;
    std::optional<GdiPlusBrush> gdiPlusBrush;
    QFont gdiPlusFont;
    std::shared_ptr<TPointDynArray> pointBuffer = std::make_shared<TPointDynArray>();
    std::shared_ptr<const void> attachment;
    std::vector<QPointF> gdiPlusPointBuffer;
    // Reused for every GDI+ polyline, so that drawing one allocates nothing once they have grown.
    QPainterPath polylinePath;
    QPolygonF polylinePoints;
};
