/*
 * Applies a correction given as offset vectors at grid nodes, leaving the blending to ShiftByGrid
 * and UnshiftByGrid. Both directions read the same node array through the view that Grid() builds
 * at the start of each call, so a changed area, count or vector takes effect at the next one. The
 * counts and the array must change together, which is why both setters go through Resize. Loading
 * follows the same rule: it sets the counts before it stores the first vector.
 */
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"

#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/RectangleSampling.h"
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"
#include "library/geometry/projections/anamorphic/AnamorphousErrors.h"

#include <algorithm>

TAnamorphousCalculateHook AnamorphousCalculateHook;

namespace {

// At this limit on both axes the array holds 1003 * 1003 vectors, about a million.
constexpr int MaxCells = 1000;

int ClampedCount(int value)
{
    return std::clamp(value, 1, MaxCells);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TAnamorphousProjection)

TAnamorphousProjection::TAnamorphousProjection()
{
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    Area = defaults.AnamorphicArea;
    LinearInterpolation = defaults.AnamorphicLinear;
    countX = ClampedCount(defaults.AnamorphicCellsX);
    countY = ClampedCount(defaults.AnamorphicCellsY);
    // An axis of n cells has n + 1 nodes and one ring entry at each end, hence n + 3: 64 by 32
    // cells take 67 * 35 = 2345 vectors. The ring relies on new elements being zero.
    nodes.resize(size_t(countX + 3) * size_t(countY + 3));
}

void TAnamorphousProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Анаморфическая"), QStringLiteral("Анаморфическая проекция."), 1500};
}

void TAnamorphousProjection::SetCountX(int value)
{
    Resize(ClampedCount(value), countY);
}

void TAnamorphousProjection::SetCountY(int value)
{
    Resize(countX, ClampedCount(value));
}

size_t TAnamorphousProjection::NodeIndex(int column, int row) const
{
    // With countX = 4 a row takes 7 entries: node (0, 0) is at 8 and node (4, 0) at 12, between
    // the ring entries 7 and 13. The result holds only for the current countX.
    return size_t(row + 1) * size_t(countX + 3) + size_t(column + 1);
}

void TAnamorphousProjection::Resize(int newCountX, int newCountY)
{
    // Starts from zeros and copies only real nodes, so added nodes and the new ring stay zero.
    // Vectors keep their column and row, not their place in the area: going from 4 cells to 2
    // keeps columns 0 to 2, and column 2 moves from the middle to the right edge.
    std::vector<TModelPoint> kept(size_t(newCountX + 3) * size_t(newCountY + 3));
    const size_t newStride = size_t(newCountX + 3);
    for (int row = 0; row <= std::min(countY, newCountY); ++row)
        for (int column = 0; column <= std::min(countX, newCountX); ++column)
            kept[size_t(row + 1) * newStride + size_t(column + 1)] = nodes[NodeIndex(column, row)];
    // The members change only after the copy, because NodeIndex reads the old countX to find the
    // source nodes.
    nodes = std::move(kept);
    countX = newCountX;
    countY = newCountY;
}

AnamorphousBlendGrid TAnamorphousProjection::Grid() const
{
    // The view points into nodes without owning them, so it must not be used after a Resize.
    return {Area, countX, countY, nodes.data(), LinearInterpolation};
}

void TAnamorphousProjection::CheckNode(int column, int row) const
{
    if (column < 0 || column > CountX() || row < 0 || row > CountY())
        throw EListError(QStringLiteral("Индексы вектора смещения выходят за допустимые значения"));
}

TModelPoint TAnamorphousProjection::GetVector(int column, int row) const
{
    CheckNode(column, row);
    return nodes[NodeIndex(column, row)];
}

void TAnamorphousProjection::SetVector(int column, int row, const TModelPoint &vector)
{
    CheckNode(column, row);
    nodes[NodeIndex(column, row)] = vector;
}

void TAnamorphousProjection::Notify(int a, int b)
{
    if (AnamorphousCalculateHook)
        AnamorphousCalculateHook(*this, a, b);
}

void TAnamorphousProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    ShiftByGrid(Grid(), count, src, dst);
}

bool TAnamorphousProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    // A target that the Newton steps leave unsettled is answered by the callback, so every point
    // has a result and the method returns true unconditionally.
    UnshiftByGrid(Grid(), count, src, dst,
                  [this](const TModelPoint &target) { return UnprojectNumerically(target); });
    return true;
}

TModelRect TAnamorphousProjection::ProjectRect(const TModelRect &rect) const
{
    // The offsets can bend an edge, so the bounds come from samples along the outline; the four
    // corners alone could miss a bulge.
    return ProjectedSampleBounds(*this, RectOutlineSamples(IsModelRectEmpty(rect) ? Area : rect));
}

namespace {

QString OffsetKey(int row, int column)
{
    // The row comes first here, while GetVector and SetVector take the column first.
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
    // Each setter resizes the array, so both must run before the loop. A count outside 1..1000 is
    // clamped, and the loop then asks only for the keys of the clamped grid.
    SetCountX(stream.ReadInteger(QStringLiteral("CountX"), 64));
    SetCountY(stream.ReadInteger(QStringLiteral("CountY"), 32));
    for (int row = 0; row <= CountY(); ++row)
        for (int column = 0; column <= CountX(); ++column) {
            // Declared inside the loop so that no node inherits the vector read for the one
            // before.
            TModelPoint vector{0, 0};
            stream.ReadPointXY(OffsetKey(row, column), vector.X, vector.Y);
            SetVector(column, row, vector);
        }
}
