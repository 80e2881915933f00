#include "library/geometry/worldmap/WorldMapDrawing.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/worldmap/HalfPlaneClipping.h"
#include "library/geometry/worldmap/WorldMap.h"
#include "platform/ui/drawing/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr std::array<TColor, 6> Palette{0x404040, Colors::clRed,  Colors::clYellow,
                                        Colors::clGreen, Colors::clBlue, Colors::clFuchsia};

// Device shapes are cut this many pixels outside the rectangle, so that the edges the cut
// adds along its sides are not seen.
constexpr double DeviceMargin = 2;
// The most degrees between two points of an edge that a cut adds along a meridian.
constexpr double MeridianStep = 1;
// How far (degrees) a point of a pole line is moved off the pole.
constexpr double OffThePole = 1e-6;
// Halvings of a segment that find where a line leaves what a projection shows.
constexpr int BorderSteps = 30;

// A shape's parts in one array with their lengths.
struct TPartList
{
    TModelPointDynArray Points;
    std::vector<int> Counts;

    void Add(const TModelPointDynArray &Part)
    {
        Points.insert(Points.end(), Part.begin(), Part.end());
        Counts.push_back(int(Part.size()));
    }
};

// The shapes as the projection takes them: a point of a pole line a hair off the pole, where its
// longitude still sets its direction in every aspect; the parts within the projection's
// longitude range, cut where they cross the range's meridians, with the pieces beyond moved a
// whole turn back in; lines cut where they leave what the projection shows, and polygons left
// out that it shows nowhere (they lie on its rim).
class TSourceCut
{
public:
    TSourceCut(const TProjection &Projection, bool Closed)
        : world(dynamic_cast<const TWorldProjection *>(&Projection)), closed(Closed)
    {
        if (world)
            range = world->GetLongitudeRange();
    }

    TModelRect SourceRect() const
    {
        if (!world)
            return WorldExtent;
        return {range.West, WorldExtent.Top, range.East, WorldExtent.Bottom};
    }

    void Cut(TModelPointDynArray Part, TPartList &Result) const
    {
        if (!world) {
            Result.Add(Part);
            return;
        }
        for (TModelPoint &point : Part)
            if (std::abs(point.Y) == 90)
                point.Y = std::copysign(90 - OffThePole, point.Y);
        const TModelRect bounds = PointArrayBounds(Part);
        for (const double turn : {-360.0, 0.0, 360.0}) {
            if (bounds.Right + turn < range.West || bounds.Left + turn > range.East)
                continue;
            TModelPointDynArray moved = Part;
            for (TModelPoint &point : moved)
                point.X += turn;
            if (closed)
                AddRing(moved, Result);
            else
                AddLines(moved, Result);
        }
    }

private:
    const TWorldProjection *world;
    bool closed;
    TWorldProjection::TLongitudeRange range{};

    THalfPlane WestSide() const { return {THalfPlane::X, range.West, false}; }
    THalfPlane EastSide() const { return {THalfPlane::X, range.East, true}; }
    bool OnSide(const TModelPoint &P) const { return P.X == range.West || P.X == range.East; }

    // The ring within the range, its edges along the range's meridians with a point each
    // degree, so that they follow the meridians' images.
    void AddRing(const TModelPointDynArray &Ring, TPartList &Result) const
    {
        const TModelPointDynArray within = ClipRing(ClipRing(Ring, WestSide()), EastSide());
        if (within.size() < 3 || std::none_of(within.begin(), within.end(), [this](auto &p) {
                return world->IsShown(p);
            }))
            return;
        TModelPointDynArray dense;
        for (std::size_t i = 0; i < within.size(); ++i) {
            const TModelPoint &from = within[i], &to = within[(i + 1) % within.size()];
            dense.push_back(from);
            if (from.X != to.X || !OnSide(from))
                continue;
            const int steps = int(std::ceil(std::abs(to.Y - from.Y) / MeridianStep));
            for (int k = 1; k < steps; ++k)
                dense.push_back({from.X, from.Y + (to.Y - from.Y) * k / steps});
        }
        Result.Add(dense);
    }

    void AddLines(const TModelPointDynArray &Line, TPartList &Result) const
    {
        for (const TModelPointDynArray &west : ClipPolyline(Line, WestSide()))
            for (const TModelPointDynArray &piece : ClipPolyline(west, EastSide()))
                AddShownLines(piece, Result);
    }

    // The pieces of the line that the projection shows, each ending where it leaves them.
    void AddShownLines(const TModelPointDynArray &Line, TPartList &Result) const
    {
        const auto shown = [this](const TModelPoint &P) { return world->IsShown(P); };
        const auto border = [this](const TModelPoint &A, const TModelPoint &B) {
            return world->IsShown(A) ? Border(A, B) : Border(B, A);
        };
        for (const TModelPointDynArray &piece : KeptPieces(Line, shown, border))
            Result.Add(piece);
    }

    // The last shown point of the segment from Shown to Hidden, by halving it.
    TModelPoint Border(TModelPoint Shown, TModelPoint Hidden) const
    {
        for (int step = 0; step < BorderSteps; ++step) {
            const TModelPoint middle{(Shown.X + Hidden.X) / 2, (Shown.Y + Hidden.Y) / 2};
            (world->IsShown(middle) ? Shown : Hidden) = middle;
        }
        return Shown;
    }
};

// A shape carried through the projection: its parts cut to the projection's longitudes, in
// projected coordinates. Nothing when a point has no finite image.
std::optional<TPartList> Projected(TShapeFigure &Shape, const TProjection &Projection,
                                   const TSourceCut &Cut)
{
    auto &multipart = dynamic_cast<TShapeMultipart &>(Shape);
    TModelPointDynArray points;
    TIntegerDynArray counts;
    multipart.GetPointsAndPartCounts(points, counts);
    TPartList parts;
    std::size_t at = 0;
    for (const int count : counts) {
        Cut.Cut(TModelPointDynArray(points.begin() + std::ptrdiff_t(at),
                                    points.begin() + std::ptrdiff_t(at + std::size_t(count))),
                parts);
        at += std::size_t(count);
    }
    Projection.Project(int(parts.Points.size()), parts.Points.data(), parts.Points.data());
    for (const TModelPoint &point : parts.Points)
        if (!std::isfinite(point.X) || !std::isfinite(point.Y))
            return std::nullopt;
    return parts;
}

// Every shape of a list through the projection; an empty entry for a shape that failed.
std::vector<std::optional<TPartList>> ProjectedList(const TWorldMap::TShapeList &Shapes,
                                                    const TProjection &Projection, bool Closed)
{
    const TSourceCut cut(Projection, Closed);
    std::vector<std::optional<TPartList>> result;
    for (const auto &shape : Shapes) {
        try {
            result.push_back(Projected(*shape, Projection, cut));
        } catch (const std::exception &) {
            result.emplace_back();
        }
    }
    return result;
}

struct TProjectedMap
{
    std::vector<std::optional<TPartList>> Minor, Major, Polygons;
    TModelRect Bounds;
};

TProjectedMap ProjectMap(const TWorldMap &Map, const TProjection &Projection)
{
    TProjectedMap projected{ProjectedList(Map.MinorLines, Projection, false),
                            ProjectedList(Map.MajorLines, Projection, false),
                            ProjectedList(Map.Polygons, Projection, true),
                            Projection.ProjectRect(TSourceCut(Projection, true).SourceRect())};
    for (const auto *list : {&projected.Minor, &projected.Major, &projected.Polygons})
        for (const auto &shape : *list)
            if (shape && !shape->Points.empty())
                projected.Bounds = UnionModelRect(projected.Bounds, PointArrayBounds(shape->Points));
    return projected;
}

// Maps projected points onto the device rectangle and cuts the shapes a little outside it.
class TDeviceMapping
{
public:
    TDeviceMapping(const TModelRect &World, const TRect &Rect)
        : world(World), rect(Rect),
          sides(RectHalfPlanes({Rect.Left - DeviceMargin, Rect.Bottom + DeviceMargin,
                                Rect.Right + DeviceMargin, Rect.Top - DeviceMargin}))
    {
    }

    // The parts in device pixels, cut to the rectangle; Closed parts as rings.
    std::vector<std::vector<TPoint>> Parts(const TPartList &Parts, bool Closed) const
    {
        std::vector<std::vector<TPoint>> result;
        std::size_t at = 0;
        for (const int count : Parts.Counts) {
            TModelPointDynArray device;
            for (int i = 0; i < count; ++i)
                device.push_back(Device(Parts.Points[at + std::size_t(i)]));
            at += std::size_t(count);
            std::vector<TModelPointDynArray> pieces{device};
            for (const THalfPlane &side : sides) {
                std::vector<TModelPointDynArray> next;
                for (const TModelPointDynArray &piece : pieces) {
                    if (Closed)
                        next.push_back(ClipRing(piece, side));
                    else
                        for (TModelPointDynArray &cut : ClipPolyline(piece, side))
                            next.push_back(std::move(cut));
                }
                pieces = std::move(next);
            }
            for (const TModelPointDynArray &piece : pieces)
                if (piece.size() >= (Closed ? 3u : 2u))
                    result.push_back(Rounded(piece));
        }
        return result;
    }

private:
    TModelRect world;
    TRect rect;
    // The sides the device shapes are cut at, DeviceMargin outside the rectangle.
    std::vector<THalfPlane> sides;

    // Device coordinates, y downwards (the rectangle's Top is its smallest y).
    TModelPoint Device(const TModelPoint &P) const
    {
        const double width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
        return {rect.Left + (P.X - world.Left) / (world.Right - world.Left) * width,
                rect.Bottom - (P.Y - world.Bottom) / (world.Top - world.Bottom) * height};
    }

    static std::vector<TPoint> Rounded(const TModelPointDynArray &Points)
    {
        std::vector<TPoint> result;
        result.reserve(Points.size());
        for (const TModelPoint &point : Points)
            result.push_back({int(std::lround(point.X)), int(std::lround(point.Y))});
        return result;
    }
};

void DrawLines(TCanvas &Canvas, const std::vector<std::optional<TPartList>> &Lines, TColor Color,
               const TDeviceMapping &Mapping)
{
    Canvas.Pen.Color = Color;
    for (const auto &line : Lines) {
        if (!line)
            continue;
        std::vector<TPoint> points;
        std::vector<int> counts;
        for (const std::vector<TPoint> &piece : Mapping.Parts(*line, false)) {
            points.insert(points.end(), piece.begin(), piece.end());
            counts.push_back(int(piece.size()));
        }
        if (!counts.empty())
            Canvas.PolyPolyline(points.data(), counts.data(), int(counts.size()));
    }
}

} // namespace

TModelRect WorldMapBounds(const TWorldMap &Map, const TProjection &Projection)
{
    return ProjectMap(Map, Projection).Bounds;
}

void DrawWorldMap(const TWorldMap &Map, TCanvas &Canvas, const TRect &Rect,
                  const TProjection *Projection)
{
    Canvas.BrushColor = Colors::clWindow;
    Canvas.BrushStyle = bsSolid;
    Canvas.FillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
    Canvas.Pen.Style = psSolid;
    if (!Projection)
        return;
    const TProjectedMap projected = ProjectMap(Map, *Projection);
    const TModelRect world = projected.Bounds;
    if (!(world.Right - world.Left > 0) || !(world.Top - world.Bottom > 0))
        return;
    const CanvasStateSaver saved(Canvas);
    Canvas.IntersectClipRect(
        QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top));
    const TDeviceMapping mapping(world, Rect);
    DrawLines(Canvas, projected.Minor, Colors::clSilver, mapping);
    DrawLines(Canvas, projected.Major, Colors::clGray, mapping);
    Canvas.Pen.Color = Colors::clGray;
    for (std::size_t i = 0; i < projected.Polygons.size(); ++i) {
        if (!projected.Polygons[i])
            continue;
        const std::vector<std::vector<TPoint>> parts = mapping.Parts(*projected.Polygons[i], true);
        if (parts.empty())
            continue;
        Canvas.BrushColor = Palette.at(std::size_t(Map.PolygonColors.at(i)));
        Canvas.BeginPath();
        for (const std::vector<TPoint> &part : parts)
            Canvas.Polygon(part.data(), int(part.size()));
        Canvas.EndPath();
        Canvas.StrokeAndFillPath();
    }
}
