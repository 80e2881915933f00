#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"

#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/RectangleSampling.h"
#include "library/geometry/projections/anamorphic/AnamorphousErrors.h"

#include <algorithm>
#include <cmath>
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"

TAnamorphousCalculateHook AnamorphousCalculateHook;

namespace {

constexpr int MaxCells = 1000;

int ClampedCount(int value)
{
    return std::clamp(value, 1, MaxCells);
}

// The weight of the lower node at distance 1 - t from it. Both branches are computed so that
// the choice compiles to a select: the points of a batch fall on either side at random.
inline double Weight(double t, bool linear)
{
    const double u = t <= 0.5 ? t : 1 - t;
    const double smooth = 2 * u * u;
    const double step = t <= 0.5 ? smooth : 1 - smooth;
    return linear ? t : step;
}

// The two nodes along one axis and their weights, for a grid coordinate g of n cells. Beyond
// the area the border node's weight fades to 0 across one cell.
struct NodePair
{
    int first, second;
    double firstWeight, secondWeight;
};

inline NodePair Nodes(double g, int n, bool linear)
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

// The correction of one batch: the grid's placement worked out once, then each point moved by
// the blend of the four node vectors around it.
class GridSampler
{
public:
    GridSampler(const TModelRect &area, int nx, bool linear,
                const std::vector<std::vector<TModelPoint>> &vectors)
        : left(area.Left), bottom(area.Bottom), nx(nx), ny(int(vectors.size()) - 1),
          linear(linear), vectors(vectors)
    {
        const double width = area.Right - area.Left, height = area.Top - area.Bottom;
        degenerate = !(width > 1e-30 && height > 1e-30);
        if (!degenerate) {
            scaleX = nx / width;
            scaleY = ny / height;
        }
    }

    TModelPoint Corrected(const TModelPoint &point) const
    {
        if (degenerate)
            return point;
        const double gx = (point.X - left) * scaleX;
        const double gy = (point.Y - bottom) * scaleY;
        // The margin is one cell wide; its outer edge already has the weight 0 (the blend's
        // upper end would give the border node its full weight there again).
        if (!(gx >= -1 && gx < nx + 1 && gy >= -1 && gy < ny + 1))
            return point;
        const NodePair columns = Nodes(gx, nx, linear);
        const NodePair rows = Nodes(gy, ny, linear);
        const TModelPoint *low = vectors[size_t(rows.first)].data();
        const TModelPoint *high = vectors[size_t(rows.second)].data();
        const TModelPoint &lowFirst = low[columns.first], &lowSecond = low[columns.second];
        const TModelPoint &highFirst = high[columns.first], &highSecond = high[columns.second];
        const double a0 = columns.firstWeight, a1 = columns.secondWeight;
        const double dx = (lowFirst.X * a0 + lowSecond.X * a1) * rows.firstWeight +
                          (highFirst.X * a0 + highSecond.X * a1) * rows.secondWeight;
        const double dy = (lowFirst.Y * a0 + lowSecond.Y * a1) * rows.firstWeight +
                          (highFirst.Y * a0 + highSecond.Y * a1) * rows.secondWeight;
        const TModelPoint moved{point.X + dx, point.Y + dy};
        return std::isfinite(moved.X) && std::isfinite(moved.Y) ? moved : point;
    }

private:
    double left, bottom;
    double scaleX = 0, scaleY = 0;
    int nx, ny;
    bool linear;
    bool degenerate;
    const std::vector<std::vector<TModelPoint>> &vectors;
};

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

void TAnamorphousProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    const GridSampler grid(Area, countX, LinearInterpolation, vectors);
    ProjectEachPoint(count, src, dst, [&grid](const TModelPoint &p) { return grid.Corrected(p); });
}

bool TAnamorphousProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    constexpr int MaxSteps = 50;
    const GridSampler grid(Area, countX, LinearInterpolation, vectors);
    for (int i = 0; i < count; ++i) {
        const TModelPoint target = src[i];
        const double tolerance = 1e-13 * (1 + std::abs(target.X) + std::abs(target.Y));
        TModelPoint point = target;
        bool settled = false;
        for (int step = 0; step < MaxSteps && !settled; ++step) {
            const TModelPoint image = grid.Corrected(point);
            const double missX = target.X - image.X, missY = target.Y - image.Y;
            settled = std::abs(missX) <= tolerance && std::abs(missY) <= tolerance;
            if (!settled)
                point = {point.X + missX, point.Y + missY};
        }
        dst[i] = settled ? point : UnprojectNumerically(target);
    }
    return true;
}

TModelRect TAnamorphousProjection::ProjectRect(const TModelRect &rect) const
{
    return ProjectedSampleBounds(*this, RectOutlineSamples(IsModelRectEmpty(rect) ? Area : rect));
}

namespace {

QString OffsetKey(int row, int column)
{
    return QStringLiteral("Offset_%1_%2").arg(row).arg(column);
}

} // namespace

void TAnamorphousProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    TWorldProjection::SaveToPropertyStream(stream);
    stream.WriteModelRect(QStringLiteral("Area"), Area);
    stream.WriteInteger(QStringLiteral("CountX"), CountX(), 64);
    stream.WriteInteger(QStringLiteral("CountY"), CountY(), 32);
    for (int row = 0; row <= CountY(); ++row)
        for (int column = 0; column <= CountX(); ++column) {
            const TModelPoint vector = GetVector(column, row);
            stream.WritePointXY(OffsetKey(row, column), vector.X, vector.Y);
        }
}

void TAnamorphousProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    TWorldProjection::LoadFromPropertyStream(stream);
    stream.ReadModelRect(QStringLiteral("Area"), Area);
    SetCountX(stream.ReadInteger(QStringLiteral("CountX"), 64));
    SetCountY(stream.ReadInteger(QStringLiteral("CountY"), 32));
    for (int row = 0; row <= CountY(); ++row)
        for (int column = 0; column <= CountX(); ++column) {
            TModelPoint vector{0, 0};
            stream.ReadPointXY(OffsetKey(row, column), vector.X, vector.Y);
            SetVector(column, row, vector);
        }
}
