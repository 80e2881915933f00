/*
 * Turns a rectangle into sample points and finds the box around their projected images, since a
 * projection can bend straight edges outwards past the images of the corners. Either sampler's
 * array can be handed to ProjectedSampleBounds, which takes it by value and overwrites its own
 * copy.
 */
#include "library/geometry/projections/RectangleSampling.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/Projection.h"

namespace {

constexpr int StepsPerSide = 64;
constexpr int GridSize = 16;

} // namespace

TModelPointDynArray RectOutlineSamples(const TModelRect &rect)
{
    const TModelPoint corners[5] = {{rect.Left, rect.Top},
                                    {rect.Right, rect.Top},
                                    {rect.Right, rect.Bottom},
                                    {rect.Left, rect.Bottom},
                                    {rect.Left, rect.Top}};
    TModelPointDynArray samples;
    samples.reserve(4 * StepsPerSide);
    for (int side = 0; side < 4; ++side) {
        const TModelPoint &from = corners[side];
        const TModelPoint &to = corners[side + 1];
        // Stops at t = 63/64: the side's end point is the next side's start, so no corner is
        // stored twice.
        for (int i = 0; i < StepsPerSide; ++i) {
            const double t = double(i) / StepsPerSide;
            samples.push_back({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t});
        }
    }
    return samples;
}

TModelPointDynArray RectGridSamples(const TModelRect &rect)
{
    TModelPointDynArray samples;
    samples.reserve(GridSize * GridSize);
    // Dividing by GridSize - 1 puts the last index on the edge: for a width of 150, i = 1 gives 10
    // and i = 15 gives 150.
    for (int i = 0; i < GridSize; ++i)
        for (int j = 0; j < GridSize; ++j)
            samples.push_back({rect.Left + (rect.Right - rect.Left) * i / (GridSize - 1),
                               rect.Bottom + (rect.Top - rect.Bottom) * j / (GridSize - 1)});
    return samples;
}

TModelRect ProjectedSampleBounds(const TProjection &projection, TModelPointDynArray samples)
{
    // Projects in place, so Project has to accept the same array as source and destination.
    projection.Project(int(samples.size()), samples.data(), samples.data());
    return PointArrayBounds(samples);
}
