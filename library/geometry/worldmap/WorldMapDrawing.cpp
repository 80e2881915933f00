#include "library/geometry/worldmap/WorldMapDrawing.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/worldmap/WorldMap.h"
#include "platform/ui/Canvas.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr std::array<TColor, 6> Palette{0x404040, Colors::clRed,  Colors::clYellow,
                                        Colors::clGreen, Colors::clBlue, Colors::clFuchsia};

// Maps projected points onto the device rectangle.
struct DeviceMapping
{
    TModelRect World;
    TRect Rect;

    TPoint operator()(const TModelPoint &P) const
    {
        const double width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
        return TPoint{
            Rect.Left + int(std::lround((P.X - World.Left) / (World.Right - World.Left) * width)),
            Rect.Bottom - int(std::lround((P.Y - World.Bottom) / (World.Top - World.Bottom) * height))};
    }
};

struct DevicePart
{
    std::vector<TPoint> Points;
    std::vector<int> Counts;
};

// Nothing for a shape that the projection cannot carry to finite coordinates.
std::optional<DevicePart> Projected(TShapeFigure &Shape, const TProjection &Projection,
                                    const DeviceMapping &Mapping)
{
    auto &multipart = dynamic_cast<TShapeMultipart &>(Shape);
    TModelPointDynArray points;
    TIntegerDynArray counts;
    multipart.GetPointsAndPartCounts(points, counts);
    Projection.Project(int(points.size()), points.data(), points.data());
    DevicePart device;
    for (const TModelPoint &point : points) {
        if (!std::isfinite(point.X) || !std::isfinite(point.Y))
            return std::nullopt;
        device.Points.push_back(Mapping(point));
    }
    device.Counts.assign(counts.begin(), counts.end());
    return device;
}

template <class Draw>
void DrawEach(const TWorldMap::TShapeList &Shapes, const TProjection &Projection,
              const DeviceMapping &Mapping, Draw draw)
{
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        try {
            if (const auto part = Projected(*Shapes[i], Projection, Mapping))
                draw(i, *part);
        } catch (const std::exception &) {
        }
    }
}

void DrawLines(TCanvas &Canvas, const TWorldMap::TShapeList &Lines, TColor Color,
               const TProjection &Projection, const DeviceMapping &Mapping)
{
    Canvas.Pen.Color = Color;
    DrawEach(Lines, Projection, Mapping, [&](std::size_t, const DevicePart &part) {
        Canvas.PolyPolyline(part.Points.data(), part.Counts.data(), int(part.Counts.size()));
    });
}

} // namespace

void DrawWorldMap(const TWorldMap &Map, TCanvas &Canvas, const TRect &Rect,
                  const TProjection *Projection)
{
    Canvas.BrushColor = Colors::clWindow;
    Canvas.BrushStyle = bsSolid;
    Canvas.FillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
    Canvas.Pen.Style = psSolid;
    if (!Projection)
        return;
    const TModelRect world = Projection->ProjectRect(WorldExtent);
    if (!(world.Right - world.Left > 0) || !(world.Top - world.Bottom > 0))
        return;
    const DeviceMapping mapping{world, Rect};
    DrawLines(Canvas, Map.MinorLines, Colors::clSilver, *Projection, mapping);
    DrawLines(Canvas, Map.MajorLines, Colors::clGray, *Projection, mapping);
    Canvas.Pen.Color = Colors::clGray;
    DrawEach(Map.Polygons, *Projection, mapping, [&](std::size_t i, const DevicePart &part) {
        Canvas.BrushColor = Palette.at(std::size_t(Map.PolygonColors.at(i)));
        Canvas.BeginPath();
        std::size_t at = 0;
        for (int count : part.Counts) {
            Canvas.Polygon(part.Points.data() + at, count);
            at += std::size_t(count);
        }
        Canvas.EndPath();
        Canvas.StrokeAndFillPath();
    });
}
