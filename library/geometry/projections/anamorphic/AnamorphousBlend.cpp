#include "library/geometry/projections/anamorphic/AnamorphousBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The weight of a cell's upper node at the fraction f of the way to it, and its slope. The
// smooth step, 2f² below the middle and 1 − 2(1 − f)² above it, is written as
// 1/2 + 2h(1 − |h|) with h = f − 1/2: no branch, where the points of a batch fall on either
// side at random.
template <bool Linear> struct Step;

template <> struct Step<true>
{
    static double Weight(double f) { return f; }
    static double Slope(double) { return 1; }
};

template <> struct Step<false>
{
    static double Weight(double f)
    {
        const double h = f - 0.5;
        return 0.5 + 2 * h * (1 - std::abs(h));
    }
    static double Slope(double f) { return 2 - 4 * std::abs(f - 0.5); }
};

double Lerp(double low, double high, double weight)
{
    return low + (high - low) * weight;
}

// The blended vector at a point and its derivatives along x and y.
struct Sample
{
    TModelPoint shift, byX, byY;
};

// The grid's placement, worked out once per batch.
class Placement
{
public:
    explicit Placement(const AnamorphousBlendGrid &grid)
        : left(grid.area.Left), bottom(grid.area.Bottom), countX(grid.countX),
          countY(grid.countY), stride(grid.countX + 3), nodes(grid.nodes)
    {
        const double width = grid.area.Right - grid.area.Left;
        const double height = grid.area.Top - grid.area.Bottom;
        degenerate = !(width > 1e-30 && height > 1e-30);
        if (!degenerate) {
            scaleX = countX / width;
            scaleY = countY / height;
        }
    }

    bool Degenerate() const { return degenerate; }

    // The blend at point; zero outside the area and its margin, whose outer edge already has
    // the weight 0 (the blend's upper end would give the border node its full weight there).
    template <bool Linear, bool WithSlopes> Sample At(const TModelPoint &point) const
    {
        const double gx = (point.X - left) * scaleX, gy = (point.Y - bottom) * scaleY;
        if (!(gx >= -1 && gx < countX + 1 && gy >= -1 && gy < countY + 1))
            return {};
        // Cells of the padded layout, one more than the grid's own; the clamp catches a sum
        // rounded up to the far edge.
        const int column = std::min(int(gx + 1), countX + 1);
        const int row = std::min(int(gy + 1), countY + 1);
        const double fx = gx - (column - 1), fy = gy - (row - 1);
        const TModelPoint *low = nodes + std::ptrdiff_t(row) * stride + column;
        const TModelPoint *high = low + stride;
        const double s = Step<Linear>::Weight(fx), t = Step<Linear>::Weight(fy);
        const TModelPoint bottomEdge{Lerp(low[0].X, low[1].X, s), Lerp(low[0].Y, low[1].Y, s)};
        const TModelPoint topEdge{Lerp(high[0].X, high[1].X, s), Lerp(high[0].Y, high[1].Y, s)};
        Sample sample;
        sample.shift = {Lerp(bottomEdge.X, topEdge.X, t), Lerp(bottomEdge.Y, topEdge.Y, t)};
        if constexpr (WithSlopes) {
            const double sx = Step<Linear>::Slope(fx) * scaleX;
            const double sy = Step<Linear>::Slope(fy) * scaleY;
            sample.byX = {Lerp(low[1].X - low[0].X, high[1].X - high[0].X, t) * sx,
                          Lerp(low[1].Y - low[0].Y, high[1].Y - high[0].Y, t) * sx};
            sample.byY = {(topEdge.X - bottomEdge.X) * sy, (topEdge.Y - bottomEdge.Y) * sy};
        }
        return sample;
    }

private:
    double left, bottom;
    double scaleX = 0, scaleY = 0;
    int countX, countY, stride;
    const TModelPoint *nodes;
    bool degenerate;
};

template <bool Linear>
TModelPoint Shifted(const Placement &placement, const TModelPoint &point)
{
    const TModelPoint shift = placement.At<Linear, false>(point).shift;
    const TModelPoint moved{point.X + shift.X, point.Y + shift.Y};
    return std::isfinite(moved.X) && std::isfinite(moved.Y) ? moved : point;
}

template <bool Linear>
void ShiftAll(const Placement &placement, int count, const TModelPoint *src, TModelPoint *dst)
{
    for (int i = 0; i < count; ++i) {
        const TModelPoint point = src[i];
        dst[i] = Shifted<Linear>(placement, point);
    }
}

// How far the image of point (the point plus its shift) misses target.
struct Miss
{
    double x, y;
    bool Within(double tolerance) const
    {
        return std::abs(x) <= tolerance && std::abs(y) <= tolerance;
    }
};

template <bool Linear, bool WithSlopes>
Miss MissAt(const Placement &placement, const TModelPoint &target, const TModelPoint &point,
            Sample &sample)
{
    sample = placement.At<Linear, WithSlopes>(point);
    // A point that ShiftByGrid copies because its move is not finite is its own image.
    if (!std::isfinite(point.X + sample.shift.X) || !std::isfinite(point.Y + sample.shift.Y))
        sample = {};
    return {point.X + sample.shift.X - target.X, point.Y + sample.shift.Y - target.Y};
}

// The images of the answers miss their targets by no more than this.
double Tolerance(const TModelPoint &target)
{
    return 1e-13 * (1 + std::abs(target.X) + std::abs(target.Y));
}

enum class NewtonState { Moving, Settled, Failed };

// One Newton step towards the point that moves onto target, on the blend's own derivatives;
// Settled, without a step, once the image misses by no more than the tolerance.
template <bool Linear>
NewtonState NewtonStep(const Placement &placement, const TModelPoint &target, TModelPoint &point)
{
    Sample sample;
    const Miss miss = MissAt<Linear, true>(placement, target, point, sample);
    if (miss.Within(Tolerance(target)))
        return NewtonState::Settled;
    // The image's Jacobian is the identity plus the shift's derivatives.
    const double a = 1 + sample.byX.X, b = sample.byY.X;
    const double c = sample.byX.Y, d = 1 + sample.byY.Y;
    const double inverseDet = 1 / (a * d - b * c);
    point = {point.X - (d * miss.x - b * miss.y) * inverseDet,
             point.Y - (a * miss.y - c * miss.x) * inverseDet};
    return std::isfinite(point.X) && std::isfinite(point.Y) ? NewtonState::Moving
                                                            : NewtonState::Failed;
}

// Newton steps for a few points at once, from the targets themselves; they settle a gentle
// grid's point in three or four steps. Taking the points' steps in turn lets the processor
// overlap their chains of dependent arithmetic, which one point's steps alone would leave idle.
template <bool Linear>
void NewtonUnshifted(const Placement &placement, int lanes, const TModelPoint *target,
                     TModelPoint *point, NewtonState *state)
{
    constexpr int MaxSteps = 20;
    for (int k = 0; k < lanes; ++k) {
        point[k] = target[k];
        state[k] = NewtonState::Moving;
    }
    bool moving = true;
    for (int step = 0; step < MaxSteps && moving; ++step) {
        moving = false;
        for (int k = 0; k < lanes; ++k)
            if (state[k] == NewtonState::Moving) {
                state[k] = NewtonStep<Linear>(placement, target[k], point[k]);
                moving = moving || state[k] == NewtonState::Moving;
            }
    }
}

// Fixed-point steps q = target - shift(q), which converge while the shift changes more slowly
// than the point. Where a grid bends more sharply than its cells, Newton's steps can circle
// while these still find a point.
template <bool Linear>
bool FixedPointUnshifted(const Placement &placement, const TModelPoint &target,
                         TModelPoint &point)
{
    constexpr int MaxSteps = 50;
    const double tolerance = Tolerance(target);
    point = target;
    for (int i = 0; i < MaxSteps; ++i) {
        Sample sample;
        const Miss miss = MissAt<Linear, false>(placement, target, point, sample);
        if (miss.Within(tolerance))
            return true;
        point = {point.X - miss.x, point.Y - miss.y};
    }
    return false;
}

template <bool Linear>
void UnshiftAll(const Placement &placement, int count, const TModelPoint *src, TModelPoint *dst,
                const std::function<TModelPoint(const TModelPoint &)> &unsettled)
{
    constexpr int Lanes = 4;
    for (int first = 0; first < count; first += Lanes) {
        const int lanes = std::min(Lanes, count - first);
        TModelPoint target[Lanes], point[Lanes];
        NewtonState state[Lanes];
        std::copy_n(src + first, lanes, target);
        NewtonUnshifted<Linear>(placement, lanes, target, point, state);
        for (int k = 0; k < lanes; ++k)
            if (state[k] != NewtonState::Settled &&
                !FixedPointUnshifted<Linear>(placement, target[k], point[k]))
                point[k] = unsettled(target[k]);
        std::copy_n(point, lanes, dst + first);
    }
}

// Source and destination may be the same array.
void CopyPoints(int count, const TModelPoint *src, TModelPoint *dst)
{
    if (src != dst)
        std::copy_n(src, count, dst);
}

} // namespace

void ShiftByGrid(const AnamorphousBlendGrid &grid, int count, const TModelPoint *src,
                 TModelPoint *dst)
{
    const Placement placement(grid);
    if (placement.Degenerate())
        CopyPoints(count, src, dst);
    else if (grid.linear)
        ShiftAll<true>(placement, count, src, dst);
    else
        ShiftAll<false>(placement, count, src, dst);
}

void UnshiftByGrid(const AnamorphousBlendGrid &grid, int count, const TModelPoint *src,
                   TModelPoint *dst,
                   const std::function<TModelPoint(const TModelPoint &)> &unsettled)
{
    const Placement placement(grid);
    if (placement.Degenerate())
        CopyPoints(count, src, dst);
    else if (grid.linear)
        UnshiftAll<true>(placement, count, src, dst, unsettled);
    else
        UnshiftAll<false>(placement, count, src, dst, unsettled);
}
