/*
 * Checks TModelSurface, which draws lines, shapes and text given in model points on an image or a
 * widget, in either a GDI or a GDI+ mode. Most drawing tests go through DrawnOn, which attaches a
 * surface to a white image, runs a lambda on it, detaches it and returns the image for its pixels
 * to be probed or counted. A surface has to be attached before a pen is set or anything is drawn.
 * Many tests run the same drawing in both modes and expect the same of each.
 */
#include "library/geometry/drawing/ModelSurface.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"

#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/PatternScale.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Draw = std::function<void(TModelSurface &)>;

// What the surface draws on a white image in the given mode.
QImage DrawnOn(bool gdiPlus, const Draw &draw)
{
    QImage image = WhiteImage();
    TModelSurface surface;
    surface.AttachDC(&image, gdiPlus);
    draw(surface);
    // Detached before the image is handed back, so that the surface is finished with it by the
    // time its pixels are read.
    surface.Detach();
    return image;
}

// Gives the message of the ESurfaceException thrown by the call, or an empty string if nothing is
// thrown. Exceptions of other types pass through and fail the test.
QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ESurfaceException &e) {
        return e.Message();
    }
    return QString();
}

// A surface whose model units are two pixels.
class DoubledSurface : public TModelSurface
{
public:
    // Doubles the point and leaves the conversion to whole pixels to the base class.
    void ModelToDevice(const TSurfacePoint &p, TPoint &result) override
    {
        TModelSurface::ModelToDevice({p.X * 2, p.Y * 2}, result);
    }
};

// A widget that runs a drawing from its own paint event.
class PaintingWidget : public QWidget
{
public:
    std::function<void(QWidget *)> OnPaint;

protected:
    // Qt lets a widget be painted only during its paint event, so a test hangs its drawing in here
    // through OnPaint.
    void paintEvent(QPaintEvent *) override
    {
        if (OnPaint)
            OnPaint(this);
    }
};

// Serves as one Bezier: a start, two control points and an end. Both ends are at y = 30, so a
// closing line between them would run through (20, 30).
const TSurfacePoint Curve[] = {{2, 30}, {10, 2}, {30, 2}, {38, 30}};

} // namespace

TEST(ModelSurface, ErrorsOfAttachmentAndMode)
{
    TModelSurface surface;
    QImage image = WhiteImage();
    const QString notAttached = QStringLiteral("Метод Attach не вызван");
    EXPECT_EQ(ErrorOf([&] { surface.DrawLine(0, 0, 1, 1); }), notAttached);
    // Even a pen is refused before an attachment; it is not kept for later.
    EXPECT_EQ(ErrorOf([&] { surface.SetPen(0, psSolid, 2, 1); }), notAttached);
    EXPECT_EQ(ErrorOf([&] { surface.DrawText({0, 0}, QStringLiteral("a")); }), notAttached);
    EXPECT_EQ(ErrorOf([&] { surface.AttachDC(nullptr, false); }),
              QStringLiteral("Параметр ADC не задан"));
    EXPECT_EQ(ErrorOf([&] { surface.AttachWindow(nullptr, true); }),
              QStringLiteral("Параметр ADC не задан"));
    // The two refused attachments leave the surface unattached rather than half set up.
    EXPECT_EQ(surface.Mode(), TModelSurface::NotAttached);

    surface.AttachDC(&image, true);
    EXPECT_EQ(surface.Mode(), TModelSurface::GdiPlus);
    // A mode gives out only its own drawing object: the canvas and the DC belong to GDI, the
    // graphics to GDI+.
    EXPECT_EQ(ErrorOf([&] { surface.GetCanvas(); }), QStringLiteral("Surface находится не в режиме GDI"));
    EXPECT_EQ(ErrorOf([&] { surface.GetDC(); }), QStringLiteral("Surface находится не в режиме GDI"));
    // Attaching again without a Detach in between is allowed and switches the mode.
    surface.AttachDC(&image, false);
    EXPECT_EQ(surface.Mode(), TModelSurface::Gdi);
    EXPECT_EQ(ErrorOf([&] { surface.GetGraphics(); }), QStringLiteral("Surface находится не в режиме GDI+"));
    EXPECT_EQ(surface.GetDC(), &image);
    surface.Detach();
    EXPECT_EQ(surface.Mode(), TModelSurface::NotAttached);
}

TEST(ModelSurface, BeziersNeedFourPointsInBothModes)
{
    for (bool gdiPlus : {false, true}) {
        // The number passed is the index of the last point, not the count of points: 2 means three
        // points, too few for a Bezier, and 3 means all four.
        EXPECT_EQ(PaintedPixels(DrawnOn(gdiPlus, [](TModelSurface &s) { s.DrawBeziers(Curve, 2); })), 0)
            << gdiPlus;
        const QImage curve = DrawnOn(gdiPlus, [](TModelSurface &s) { s.DrawBeziers(Curve, 3); });
        EXPECT_GT(PaintedPixels(curve), 30) << gdiPlus;
        EXPECT_TRUE(IsWhite(curve, 20, 30)) << "a curve, not a closed shape";
    }
}

TEST(ModelSurface, AClearGdiPlusPenDrawsNoOutline)
{
    const QImage image = DrawnOn(true, [](TModelSurface &s) {
        // A colour and a width of 3 are given as well, but the clear style has to win over both in
        // each of the four outline calls below.
        s.SetPen(Colors::clRed, psClear, 2, 3);
        s.DrawLine(0, 20, 40, 20);
        s.DrawPolyline(Curve, 3);
        s.FramePolygon(Curve, 3);
        s.DrawArc({0, 0}, {40, 40}, {40, 20}, {0, 20});
    });
    EXPECT_EQ(PaintedPixels(image), 0);
}

TEST(ModelSurface, PensBrushesAndFills)
{
    for (bool gdiPlus : {false, true}) {
        const QImage filled = DrawnOn(gdiPlus, [](TModelSurface &s) {
            s.SetPen(Colors::clBlack, psClear, 0, 1);
            s.SetBrush(Colors::clRed, bsSolid);
            s.FillRect({10, 10, 30, 30});
        });
        // With a clear pen only the fill shows: 20 by 20 pixels make 400, so the right and bottom
        // edges at 30 are not included.
        EXPECT_EQ(PixelsOf(filled, qRgb(255, 0, 0)), 400) << gdiPlus;

        const QImage framed = DrawnOn(gdiPlus, [](TModelSurface &s) {
            s.SetPen(Colors::clBlue, psSolid, 0, 1);
            s.SetBrush(Colors::clRed, bsSolid);
            s.FrameRect({10, 10, 30, 30});
        });
        EXPECT_EQ(PixelsOf(framed, qRgb(255, 0, 0)), 0) << gdiPlus;
        // The outline of a square with sides of 20 is about 80 pixels, so 60 leaves room for
        // differences between the modes. The red brush is set only to show that FrameRect does not
        // use it.
        EXPECT_GT(PaintedPixels(framed), 60) << gdiPlus;
        EXPECT_TRUE(IsWhite(framed, 20, 20)) << gdiPlus;

        // A hatch over its background: GDI+ puts opaque black behind it.
        const QImage hatched = DrawnOn(gdiPlus, [](TModelSurface &s) {
            s.SetPen(Colors::clBlack, psClear, 0, 1);
            s.SetBrush(Colors::clRed, bsCross);
            s.FillEllipse({0, 0}, {40, 40});
        });
        EXPECT_GT(PixelsOf(hatched, qRgb(255, 0, 0)), 0) << gdiPlus;
        // The corner lies outside the ellipse, so the hatch's background must stop at the shape as
        // well and not fill its bounding box.
        EXPECT_TRUE(IsWhite(hatched, 0, 0)) << gdiPlus;
    }
    // Without a GDI+ brush nothing is filled and nothing raises.
    const QImage unfilled = DrawnOn(true, [](TModelSurface &s) {
        s.SetPen(Colors::clBlack, psClear, 0, 1);
        s.SetBrush(Colors::clRed, bsClear);
        s.FillRect({10, 10, 30, 30});
        // Text is written with the brush, so a clear brush leaves it out too.
        s.DrawText({5, 5}, QStringLiteral("Текст"));
    });
    EXPECT_EQ(PaintedPixels(unfilled), 0);
}

TEST(ModelSurface, OnADeviceDrawnLargerAHatchGrowsWithIt)
{
    for (bool gdiPlus : {false, true}) {
        QImage image = WhiteImage();
        // No call below takes this object. It ties the factor 4 to the image, so it is made before
        // the surface is attached and lives until the drawing is done.
        const TPatternScale larger(&image, 4);
        TModelSurface surface;
        surface.AttachDC(&image, gdiPlus);
        surface.SetPen(Colors::clBlack, psClear, 0, 1);
        surface.SetBrush(Colors::clRed, bsHorizontal);
        surface.FillRect({0, 0, 40, 40});
        surface.Detach();
        // The plain hatch's line on row 3 of every 8 becomes rows 12 to 15 of every 32.
        for (int y = 0; y < 40; ++y)
            EXPECT_EQ(image.pixel(20, y) == qRgb(255, 0, 0), y / 4 % 8 == 3) << gdiPlus << " row " << y;
    }
}

TEST(ModelSurface, AnArcAcrossTheSeamSweepsThroughZeroDegrees)
{
    // From the ray at about 300° (below right) to the ray at about 60° (above right): the arc
    // passes the rightmost point and not the leftmost.
    for (bool gdiPlus : {false, true}) {
        // The first two points span the ellipse's box and the last two give the rays. Angles grow
        // anticlockwise, so the sweep is 120°, from 300° through 0° to 60°. A plain 60 - 300 =
        // -240 would go the other way, through the left side.
        const QImage arc = DrawnOn(gdiPlus, [](TModelSurface &s) {
            s.DrawArc({0, 0}, {39, 39}, {30, 37}, {30, 2});
        });
        // Painted pixels in the outer 8 columns of each side; only the long way round would put
        // some at the left.
        int right = 0, left = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 8; ++x)
                left += IsWhite(arc, x, y) ? 0 : 1;
            for (int x = 32; x < 40; ++x)
                right += IsWhite(arc, x, y) ? 0 : 1;
        }
        EXPECT_GT(right, 5) << gdiPlus;
        EXPECT_EQ(left, 0) << gdiPlus;
    }
}

TEST(ModelSurface, TextIsWrittenInTheBrushColour)
{
    for (bool gdiPlus : {false, true}) {
        const QImage text = DrawnOn(gdiPlus, [](TModelSurface &s) {
            s.SetBrush(Colors::clBlue, bsSolid);
            s.SetFont(QStringLiteral("Arial"), sfsBold, 14);
            // GetCanvas throws in GDI+ mode, hence the check. With a transparent background blue
            // pixels can come only from the letters themselves.
            if (s.Mode() == TModelSurface::Gdi)
                s.GetCanvas().BackgroundMode = bkTransparent;
            s.DrawText({2, 2}, QStringLiteral("WW"));
        });
        int bluish = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Smoothed edges blend blue with white, so a pixel counts when it is mostly blue
                // and need not match exactly.
                const QColor c = text.pixelColor(x, y);
                bluish += c.blue() > 200 && c.red() < 100 ? 1 : 0;
            }
        EXPECT_GT(bluish, 10) << gdiPlus;
    }
}

TEST(ModelSurface, ModelPointsGoThroughTheVirtualMapping)
{
    QImage image = WhiteImage();
    DoubledSurface surface;
    surface.AttachDC(&image, false);
    surface.DrawLine(5, 5, 15, 5);
    surface.Detach();
    // The line from (5, 5) to (15, 5) lands on row 10 from 10 to 30. Without the override it would
    // have passed through (9, 5), which the next check finds white.
    EXPECT_FALSE(IsWhite(image, 29, 10));
    EXPECT_TRUE(IsWhite(image, 9, 5));

    TPoint far;
    TModelSurface plain;
    // Values that do not fit are held at 2^30 in size: 1e300 stops at the upper limit, and NaN,
    // which compares with nothing, ends at the lower one.
    plain.ModelToDevice({1e300, std::nan("")}, far);
    EXPECT_EQ(far, (TPoint{1 << 30, -(1 << 30)}));
    EXPECT_GE(plain.GetPointBuffer(300) + 299, plain.GetPointBuffer(10));
}

TEST(ModelSurface, AWindowIsDrawnWhileItPaintsAndItsDCComesWithTheCanvas)
{
    PaintingWidget widget;
    widget.resize(40, 40);
    // Starts as something other than null, so the null expected later proves that the paint event
    // ran and asked.
    QPaintDevice *before = &widget;
    QPaintDevice *after = nullptr;
    widget.OnPaint = [&](QWidget *self) {
        TModelSurface surface;
        surface.AttachWindow(self, false);
        // Right after the attachment there is no DC yet. The calls below bring the canvas into
        // being, and the same question then yields the widget.
        before = surface.GetDC();
        surface.SetBrush(Colors::clRed, bsSolid);
        surface.SetPen(Colors::clRed, psSolid, 0, 1);
        surface.FillRect({0, 0, 40, 40});
        after = surface.GetDC();
    };
    QImage image = WhiteImage();
    // render calls the paint event before it returns and sends the result to the image, so both
    // pointers are set by the time they are checked.
    widget.render(&image);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(after, &widget);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
}

TEST(ModelSurface, PolylinesDrawnTogetherGiveThePixelsOfEachDrawnInTurn)
{
    // Crossing, touching and overlapping lines, a lone point and an empty one.
    const TSurfacePoint points[] = {{2, 2},   {37, 30}, {5, 30},  {30, 4},  {30, 4},  {36, 20},
                                    {20, 20}, {20, 20}, {20, 36}, {4, 12},  {36, 12}, {12, 30}};
    // Points in each line; 3 + 3 + 2 + 1 + 0 + 3 make the 12 above, and both arrays are walked
    // together.
    const int counts[] = {3, 3, 2, 1, 0, 3};
    struct Pen
    {
        TPenStyle style;
        double width;
    };
    // The dashed pen makes the comparison strict: the joined call has to start the dashes afresh
    // on each line, as separate calls do.
    for (bool gdiPlus : {false, true})
        for (const Pen pen : {Pen{psSolid, 1}, Pen{psDash, 1}, Pen{psSolid, 0.5}, Pen{psSolid, 3}}) {
            SCOPED_TRACE(testing::Message() << gdiPlus << " " << pen.style << " " << pen.width);
            // Draws the same lines with one joined call or with one call per line. The two images
            // have to match pixel for pixel.
            const auto drawn = [&](bool together, const QRect &clip) {
                return DrawnOn(gdiPlus, [&](TModelSurface &s) {
                    s.SetPen(Colors::clRed, pen.style, 2, pen.width);
                    // A null rectangle stands for no clip. Otherwise it is set on the painter of
                    // the current mode, which exists only once the surface is attached.
                    if (!clip.isNull())
                        (gdiPlus ? s.GetGraphics() : s.GetCanvas().Painter()).setClipRect(clip);
                    if (together) {
                        s.DrawPolylines(points, counts, int(std::size(counts)));
                        return;
                    }
                    const TSurfacePoint *line = points;
                    // DrawPolyline takes the last index, so the lone point passes 0 and the empty
                    // line -1, and both must be accepted. The pointer still moves on by the full
                    // count.
                    for (int count : counts) {
                        s.DrawPolyline(line, count - 1);
                        line += count;
                    }
                });
            };
            // The clips cut through some lines and leave others out: the second line ends at y =
            // 20, one row above the third clip. Skipping or trimming hidden parts must not change
            // the visible pixels.
            for (const QRect &clip : {QRect(), QRect(0, 0, 40, 15), QRect(21, 21, 19, 19)})
                EXPECT_EQ(drawn(true, clip), drawn(false, clip)) << clip.x() << "," << clip.y();
        }
}
