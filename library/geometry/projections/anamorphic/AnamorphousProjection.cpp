#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"

#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/RectangleSampling.h"
#include "library/geometry/projections/anamorphic/AnamorphousErrors.h"

#include <algorithm>
#include <cmath>

TAnamorphousCalculateHook AnamorphousCalculateHook;

namespace {

constexpr int MaxCells = 1000;

int ClampedCount(int value)
{
    return std::clamp(value, 1, MaxCells);
}

// The weight of the lower node at distance 1 - t from it.
double Weight(double t, bool linear)
{
    if (linear)
        return t;
    return t <= 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

// The two nodes along one axis and their weights, for a grid coordinate g of n cells. Beyond
// the area the border node's weight fades to 0 across one cell.
struct NodePair
{
    int first, second;
    double firstWeight, secondWeight;
};

NodePair Nodes(double g, int n, bool linear)
{
    const double cell = std::floor(g);
    const double w = Weight(1 - (g - cell), linear);
    const int i = int(cell);
    if (i < 0)
        return {0, 0, 0, 1 - w};
    if (i < n)
        return {i, i + 1, w, 1 - w};
    return {n, n, w, 0};
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TAnamorphousProjection)

TAnamorphousProjection::TAnamorphousProjection()
{
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    Area = defaults.AnamorphicArea;
    LinearInterpolation = defaults.AnamorphicLinear;
    countX = ClampedCount(defaults.AnamorphicCellsX);
    vectors.assign(size_t(ClampedCount(defaults.AnamorphicCellsY)) + 1,
                   std::vector<TModelPoint>(size_t(countX) + 1));
}

void TAnamorphousProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Анаморфическая"), QStringLiteral("Анаморфическая проекция."), 1500};
}

void TAnamorphousProjection::SetCountX(int value)
{
    countX = ClampedCount(value);
    for (std::vector<TModelPoint> &row : vectors)
        row.resize(size_t(countX) + 1);
}

void TAnamorphousProjection::SetCountY(int value)
{
    vectors.resize(size_t(ClampedCount(value)) + 1, std::vector<TModelPoint>(size_t(countX) + 1));
}

void TAnamorphousProjection::CheckNode(int column, int row) const
{
    if (column < 0 || column > CountX() || row < 0 || row > CountY())
        throw EListError(QStringLiteral("Индексы вектора смещения выходят за допустимые значения"));
}

TModelPoint TAnamorphousProjection::GetVector(int column, int row) const
{
    CheckNode(column, row);
    return vectors[size_t(row)][size_t(column)];
}

void TAnamorphousProjection::SetVector(int column, int row, const TModelPoint &vector)
{
    CheckNode(column, row);
    vectors[size_t(row)][size_t(column)] = vector;
}

void TAnamorphousProjection::Notify(int a, int b)
{
    if (AnamorphousCalculateHook)
        AnamorphousCalculateHook(*this, a, b);
}

TModelPoint TAnamorphousProjection::Corrected(const TModelPoint &point) const
{
    const double width = Area.Right - Area.Left, height = Area.Top - Area.Bottom;
    if (width <= 1e-30 || height <= 1e-30)
        return point;
    const int nx = CountX(), ny = CountY();
    const double gx = nx * (point.X - Area.Left) / width;
    const double gy = ny * (point.Y - Area.Bottom) / height;
    // The margin is one cell wide; its outer edge already has the weight 0 (the blend's upper
    // end would give the border node its full weight there again).
    if (!(gx >= -1 && gx < nx + 1 && gy >= -1 && gy < ny + 1))
        return point;
    const NodePair columns = Nodes(gx, nx, LinearInterpolation);
    const NodePair rows = Nodes(gy, ny, LinearInterpolation);
    const auto &low = vectors[size_t(rows.first)], &high = vectors[size_t(rows.second)];
    const TModelPoint &lowFirst = low[size_t(columns.first)];
    const TModelPoint &lowSecond = low[size_t(columns.second)];
    const TModelPoint &highFirst = high[size_t(columns.first)];
    const TModelPoint &highSecond = high[size_t(columns.second)];
    const double a0 = columns.firstWeight, a1 = columns.secondWeight;
    const double dx = (lowFirst.X * a0 + lowSecond.X * a1) * rows.firstWeight +
                      (highFirst.X * a0 + highSecond.X * a1) * rows.secondWeight;
    const double dy = (lowFirst.Y * a0 + lowSecond.Y * a1) * rows.firstWeight +
                      (highFirst.Y * a0 + highSecond.Y * a1) * rows.secondWeight;
    const TModelPoint moved{point.X + dx, point.Y + dy};
    return std::isfinite(moved.X) && std::isfinite(moved.Y) ? moved : point;
}

void TAnamorphousProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    ProjectEachPoint(count, src, dst, [this](const TModelPoint &p) { return Corrected(p); });
}

TModelRect TAnamorphousProjection::ProjectRect(const TModelRect &rect) const
{
    return ProjectedSampleBounds(*this, RectOutlineSamples(IsModelRectEmpty(rect) ? Area : rect));
}
