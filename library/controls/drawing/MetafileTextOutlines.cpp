// Replay of a metafile with its text turned into filled outlines.
#include "library/controls/drawing/ImageDrawing.h"

#include "platform/ui/drawing/Metafile.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

namespace {

// A paint engine that hands every drawing command of a replay on to a target painter, under
// the transform the target had when the replay began, except text: each text item becomes the
// outline of its glyphs, filled with the text colour (the pen's).
class TextOutlineEngine : public QPaintEngine
{
public:
    // The target's transform is taken once, here, so a caller has to place the target before
    // building the engine. Claiming all features makes QPainter pass its commands on as they are
    // instead of emulating some of them first.
    explicit TextOutlineEngine(QPainter &target)
        : QPaintEngine(QPaintEngine::AllFeatures), target(target), base(target.worldTransform())
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports changed state here before the next drawing command, with flags for what
    // changed, so just those parts are copied to the target.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags dirty = state.state();
        // Qt applies the left factor first: the replay's own transform, then the base. With a
        // replay scale of 2 and a base shift of 10, x = 3 becomes 6 and then 16.
        if (dirty & DirtyTransform)
            target.setWorldTransform(state.transform() * base);
        if (dirty & DirtyPen) {
            // The pen's brush is kept as well, because drawTextItem fills outlines while the
            // target's own brush has to stay the one for shapes.
            target.setPen(state.pen());
            textBrush = state.pen().brush();
        }
        if (dirty & DirtyBrush)
            target.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            target.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            target.setFont(state.font());
        if (dirty & DirtyBackground)
            target.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            target.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyHints)
            target.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode)
            target.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            target.setOpacity(state.opacity());
        // The metafile's own clips narrow the target's; a replay without a clip keeps the
        // target's clip as it is.
        if ((dirty & DirtyClipPath) && state.clipOperation() != Qt::NoClip)
            target.setClipPath(state.clipPath(), state.clipOperation());
        if ((dirty & DirtyClipRegion) && state.clipOperation() != Qt::NoClip)
            target.setClipRegion(state.clipRegion(), state.clipOperation());
    }

    void drawPath(const QPainterPath &path) override { target.drawPath(path); }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // The mode decides more than the fill rule: a polyline stays open and unfilled, the others
        // are closed and filled.
        switch (mode) {
        case PolylineMode:
            target.drawPolyline(points, count);
            break;
        case ConvexMode:
            target.drawConvexPolygon(points, count);
            break;
        case OddEvenMode:
            target.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            target.drawPolygon(points, count, Qt::WindingFill);
            break;
        }
    }

    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        target.drawPixmap(rect, pixmap, source);
    }

    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        target.drawImage(rect, image, source, flags);
    }

    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        target.drawTiledPixmap(rect, pixmap, offset);
    }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        // The origin is the start of the baseline, which is also what addText expects. fillPath
        // takes its brush as an argument, so the target's pen and brush stay as they were for the
        // next command.
        QPainterPath outline;
        outline.addText(origin, item.font(), item.text());
        target.fillPath(outline, textBrush);
    }

private:
    QPainter &target;
    const QTransform base;
    QBrush textBrush{Qt::black};
};

// The device a replay paints on: the target's measures, drawn by the outline engine.
class TextOutlineDevice : public QPaintDevice
{
public:
    // Both members refer to the target, which has to outlive this object. Its device must not be
    // null, since metric() reads through it.
    explicit TextOutlineDevice(QPainter &target) : engine(target), measures(target.device()) {}

    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // Reporting the target's resolution keeps font sizes given in points the same in the
        // replay as on the target.
        switch (metric) {
        case PdmWidth: return measures->width();
        case PdmHeight: return measures->height();
        case PdmWidthMM: return measures->widthMM();
        case PdmHeightMM: return measures->heightMM();
        case PdmNumColors: return measures->colorCount();
        case PdmDepth: return measures->depth();
        case PdmDpiX: return measures->logicalDpiX();
        case PdmDpiY: return measures->logicalDpiY();
        case PdmPhysicalDpiX: return measures->physicalDpiX();
        case PdmPhysicalDpiY: return measures->physicalDpiY();
        // The target painter applies its device's pixel ratio itself; reporting that ratio here
        // would scale the replay twice.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    // Mutable because paintEngine() is const but has to return a pointer to a non-const engine.
    mutable TextOutlineEngine engine;
    const QPaintDevice *measures;
};

} // namespace

// Rect is in the target's logical coordinates. False means that nothing was drawn, so the caller
// can still draw the metafile another way.
bool ReplayMetafileTextAsOutlines(QPainter &Painter, const QRect &Rect, const TMetafile &Metafile)
{
    if (!Metafile.Drawable() || Rect.isEmpty() || !Painter.device())
        return false;
    // The engine changes the target's pen, brush, clip and transform as it goes; this pair brings
    // them back.
    Painter.save();
    {
        // The inner block ends the replay painter before its device goes, and both before the
        // target is restored.
        TextOutlineDevice device(Painter);
        QPainter replay(&device);
        replay.translate(Rect.topLeft());
        // Scaling comes after the translation, so the offset itself is not scaled. A 200 by 100
        // metafile in a 50 by 50 rectangle gets the factors 0.25 and 0.5.
        replay.scale(double(Rect.width()) / Metafile.Width(), double(Rect.height()) / Metafile.Height());
        replay.drawPicture(0, 0, Metafile.Picture());
    }
    Painter.restore();
    return true;
}
