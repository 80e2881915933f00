// The world map through every world projection in four aspects: nothing is drawn outside the
// target rectangle, and the land shows where the plate carrée shows it. The land is sampled at
// the centres of 5-degree cells of the part of the globe that the projection shows once (within
// its longitude range, where its image is locally one to one), each cell read at its own pixel
// of both drawings: a chord or a polygon filled over the sea moves the share of land cells. Cells
// drawn too small to be read are left out.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/worldmap/WorldMap.h"
#include "library/geometry/worldmap/WorldMapDrawing.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr int ImageWidth = 480, ImageHeight = 320;
const TRect Target{40, 30, 440, 290};
const QRgb Outside = qRgb(1, 2, 3);
constexpr double CellDegrees = 5;
// Cells drawn narrower than this are left out: their pixel is mostly coast or grid line.
constexpr double CellPixels = 4;
// Land cells of a drawing may differ from the plate carrée's where a coast or a grid line
// covers the cell's pixel.
constexpr double ShareMargin = 0.04;

struct Aspect
{
    const char *label;
    std::function<void(TWorldProjection &)> setup;
};

const Aspect Aspects[] = {
    {"defaults", [](TWorldProjection &) {}},
    {"central meridian 100", [](TWorldProjection &p) { p.CentralMeridian = 100; }},
    {"north pole",
     [](TWorldProjection &p) {
         p.PoleLatitude = 90;
         p.PoleLongitude = 0;
     }},
    {"oblique pole",
     [](TWorldProjection &p) {
         p.PoleLatitude = 40;
         p.PoleLongitude = 60;
     }},
};

QImage Drawn(const TProjection &Projection)
{
    QImage image(ImageWidth, ImageHeight, QImage::Format_RGB32);
    image.fill(Outside);
    QPainter painter(&image);
    TCanvas canvas(painter);
    DrawWorldMap(GetWorldMap(), canvas, Target, &Projection);
    painter.end();
    return image;
}

int PixelsDrawnOutside(const QImage &Image)
{
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const bool inside = x >= Target.Left && x < Target.Right && y >= Target.Top &&
                                y < Target.Bottom;
            count += !inside && Image.pixel(x, y) != Outside ? 1 : 0;
        }
    return count;
}

bool IsLand(QRgb Pixel)
{
    static const std::set<QRgb> palette = [] {
        std::set<QRgb> colours;
        for (const TColor colour : {TColor(0x404040), Colors::clRed, Colors::clYellow,
                                    Colors::clGreen, Colors::clBlue, Colors::clFuchsia})
            colours.insert(ColorToQColor(colour).rgb());
        return colours;
    }();
    return palette.count(Pixel) > 0;
}

// The pixel of a source point in a drawing through the projection; none where the projection
// does not show it once (its image is locally flat there, as on a rim that the far side is laid
// on) or outside the target.
class CellSampler
{
public:
    explicit CellSampler(const TWorldProjection &Projection)
        : projection(Projection), bounds(WorldMapBounds(GetWorldMap(), Projection)),
          range(Projection.GetLongitudeRange())
    {
    }

    std::optional<QPoint> Pixel(TModelPoint Source) const
    {
        for (const double turn : {-360.0, 0.0, 360.0})
            if (Source.X + turn >= range.West && Source.X + turn <= range.East) {
                Source.X += turn;
                return Shown(Source);
            }
        return std::nullopt;
    }

private:
    const TWorldProjection &projection;
    TModelRect bounds;
    TWorldProjection::TLongitudeRange range;

    // The pixel of the point when its cell is at least CellPixels wide in every direction.
    std::optional<QPoint> Shown(const TModelPoint &Source) const
    {
        if (!projection.IsShown(Source))
            return std::nullopt;
        constexpr double step = 1e-4;
        TModelPoint points[3] = {Source, {Source.X + step, Source.Y}, {Source.X, Source.Y + step}};
        try {
            projection.Project(3, points, points);
        } catch (const std::exception &) {
            return std::nullopt;
        }
        const double width = Target.Right - Target.Left, height = Target.Bottom - Target.Top;
        const double sx = width / (bounds.Right - bounds.Left) / step * CellDegrees;
        const double sy = height / (bounds.Top - bounds.Bottom) / step * CellDegrees;
        const double a = (points[1].X - points[0].X) * sx, b = (points[2].X - points[0].X) * sx;
        const double c = (points[1].Y - points[0].Y) * sy, d = (points[2].Y - points[0].Y) * sy;
        // The smaller singular value of the cell's Jacobian in pixels.
        const double sum = a * a + b * b + c * c + d * d, det = std::abs(a * d - b * c);
        const double smaller = std::sqrt((sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
        if (!std::isfinite(sum) || !(smaller >= CellPixels))
            return std::nullopt;
        const int x = Target.Left + int(std::lround((points[0].X - bounds.Left) /
                                                    (bounds.Right - bounds.Left) * width));
        const int y = Target.Bottom - int(std::lround((points[0].Y - bounds.Bottom) /
                                                      (bounds.Top - bounds.Bottom) * height));
        if (x < Target.Left || x >= Target.Right || y < Target.Top || y >= Target.Bottom)
            return std::nullopt;
        return QPoint(x, y);
    }
};

struct LandShares
{
    int cells = 0;
    double drawn = 0, plateCarree = 0;
};

LandShares Shares(const TWorldProjection &Projection, const QImage &Image,
                  const QImage &PlateCarreeImage, const CellSampler &PlateCarree)
{
    const CellSampler sampler(Projection);
    int land = 0, plateCarreeLand = 0, cells = 0;
    for (double lon = -180 + CellDegrees / 2; lon < 180; lon += CellDegrees)
        for (double lat = -90 + CellDegrees / 2; lat < 90; lat += CellDegrees) {
            const auto pixel = sampler.Pixel({lon, lat});
            const auto reference = PlateCarree.Pixel({lon, lat});
            if (!pixel || !reference)
                continue;
            ++cells;
            land += IsLand(Image.pixel(*pixel));
            plateCarreeLand += IsLand(PlateCarreeImage.pixel(*reference));
        }
    if (cells == 0)
        return {};
    return {cells, double(land) / cells, double(plateCarreeLand) / cells};
}

} // namespace

TEST(WorldMapProjections, EveryWorldProjectionDrawsTheLandInsideItsRectangle)
{
    const auto plateCarree =
        CreateWorldProjection(QStringLiteral("TSquareEquidistantCylinderProjection"));
    const QImage plateCarreeImage = Drawn(*plateCarree);
    const CellSampler plateCarreeSampler(*plateCarree);
    int checked = 0;
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        if (!projectionClass->IsGeographic())
            continue;
        for (const Aspect &aspect : Aspects) {
            SCOPED_TRACE(projectionClass->ClassName().toStdString() + ", " + aspect.label);
            const auto projection = CreateWorldProjection(projectionClass->ClassName());
            ASSERT_NE(projection, nullptr);
            aspect.setup(*projection);
            const QImage image = Drawn(*projection);
            EXPECT_EQ(PixelsDrawnOutside(image), 0);
            const LandShares shares =
                Shares(*projection, image, plateCarreeImage, plateCarreeSampler);
            EXPECT_GE(shares.cells, 40);
            EXPECT_NEAR(shares.drawn, shares.plateCarree, ShareMargin);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 75 * 4);
}
