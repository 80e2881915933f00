#include "library/map/tests/redraw/PolylineComposition.h"

#include "library/map/view/Container.h"
#include "platform/testing/QtPrinters.h"

#include "library/geometry/transform/DevicePixels.h"
#include "platform/base/Color.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// The content bitmap of a view of the benchmark's size once the composition is drawn, and the
// view's background.
struct Picture
{
    QImage Image;
    QColor Background;
};

Picture Redrawn(const Polylines &lines, bool batched)
{
    PolylineComposition composition(lines, batched);
    TCustomContainer view;
    ShowComposition(view, composition, Width, Height);
    Picture picture{view.GetContentBitmap()->Image().copy(), ColorToQColor(view.Color())};
    view.SetComposition(nullptr);
    return picture;
}

// The same picture drawn straight with QPainter as the view's surface drew it one polyline at a
// time before: on the view's background, each polyline a new path of its rounded device points,
// stroked antialiased with a black pen of one pixel with round ends.
QImage StrokedOneByOne(const Polylines &lines, const QImage &like, const QColor &background)
{
    QImage image(like.size(), like.format());
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen{QColor(Qt::black)};
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::RoundCap);
    for (const auto &line : lines) {
        const auto device = [&](const TSurfacePoint &p) {
            return QPointF(DevicePixel(p.X), DevicePixel(Height - p.Y));
        };
        QPainterPath path(device(line[0]));
        for (std::size_t i = 1; i < line.size(); ++i)
            path.lineTo(device(line[i]));
        painter.strokePath(path, pen);
    }
    return image;
}

int DifferingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

} // namespace

TEST(PolylineRedraw, TheBenchmarksCompositionGivesThePixelsOfEveryLineStrokedOnItsOwn)
{
    const Polylines lines = MakePolylines(100000, Width, Height);
    const Picture oneAtATime = Redrawn(lines, false);
    const Picture batched = Redrawn(lines, true);
    ASSERT_EQ(batched.Image.size(), oneAtATime.Image.size());
    EXPECT_EQ(DifferingPixels(batched.Image, oneAtATime.Image), 0);
    const QImage stroked = StrokedOneByOne(lines, batched.Image, batched.Background);
    EXPECT_EQ(DifferingPixels(batched.Image, stroked), 0);
    QImage blank(stroked.size(), stroked.format());
    blank.fill(batched.Background);
    EXPECT_GT(DifferingPixels(stroked, blank), Width * Height / 2) << "the lines were drawn";
}
