/*
 * Turns overlapping strengthening intervals into consecutive stretches of road. AddLayer finds or
 * adds the layer, cuts the breakpoint list at both ends of the interval and marks the layer on the
 * stretches between; Stretches then reads the list without changing it. Breakpoints hold indexes
 * into the layer list, so layers are appended and never moved or removed.
 */
#include "import/sections/ShoulderPartition.h"

#include "import/engine/RoadObjectPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double breakpointTolerance = 0.001;
constexpr double sameLayerWidth = 0.05;
// Kilometres and widths carry binary noise: a tolerance compared exactly would miss
// breakpoints meant to lie exactly 0.001 km apart, and take widths exactly 0.05 m apart for
// one layer.
constexpr double noise = 1e-9;

bool Near(double a, double b)
{
    return std::fabs(a - b) <= breakpointTolerance + noise;
}

// Equal sizes and a check in one direction are enough, because AddInterval never puts an index on
// a stretch twice.
bool SameSet(const std::vector<int> &a, const std::vector<int> &b)
{
    return a.size() == b.size() &&
           std::all_of(a.begin(), a.end(), [&b](int layer) { return std::find(b.begin(), b.end(), layer) != b.end(); });
}

} // namespace

void TShoulderPartition::AddLayer(int key, double width, double startKm, double endKm)
{
    AddInterval(LayerIndex(key, RoundTo2(width)), startKm, endKm);
}

// The first match keeps its stored width: after 1.00, a width of 1.04 gives the same index, while
// 1.05 adds a layer.
int TShoulderPartition::LayerIndex(int key, double width)
{
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].Key == key && std::fabs(layers[i].Width - width) < sameLayerWidth - noise)
            return int(i);
    }
    layers.push_back({key, width});
    return int(layers.size() - 1);
}

void TShoulderPartition::InsertBreakpoint(double km)
{
    auto next = std::find_if(breakpoints.begin(), breakpoints.end(),
                             [km](const Breakpoint &point) { return point.Km >= km; });
    if (next == breakpoints.end()) {
        if (breakpoints.empty() || !Near(breakpoints.back().Km, km))
            breakpoints.push_back({km, {}});
        return;
    }
    // The breakpoint before may lie within the tolerance too.
    if (Near(next->Km, km) || (next != breakpoints.begin() && Near(std::prev(next)->Km, km)))
        return;
    // Splitting a stretch must leave its layers on both halves, so the new breakpoint copies those
    // of the one before it.
    Breakpoint point{km, {}};
    if (next != breakpoints.begin())
        point.Layers = std::prev(next)->Layers;
    breakpoints.insert(next, point);
}

void TShoulderPartition::AddInterval(int layerIndex, double startKm, double endKm)
{
    InsertBreakpoint(startKm);
    InsertBreakpoint(endKm);
    for (std::size_t k = 0; k + 1 < breakpoints.size(); ++k) {
        // The middle decides, because a breakpoint may stand slightly off the interval's end. With
        // one at 1, the interval 1.0005 to 2 adds only 2, and the middle 1.5 still puts the layer
        // on that stretch.
        const double middle = (breakpoints[k].Km + breakpoints[k + 1].Km) / 2;
        std::vector<int> &onStretch = breakpoints[k].Layers;
        if (middle >= startKm && middle <= endKm &&
            std::find(onStretch.begin(), onStretch.end(), layerIndex) == onStretch.end())
            onStretch.push_back(layerIndex);
    }
}

std::vector<TShoulderPartition::Stretch> TShoulderPartition::Stretches() const
{
    std::vector<Stretch> stretches;
    // A merged stretch hands its start on to the stretch that follows.
    double start = breakpoints.empty() ? 0.0 : breakpoints.front().Km;
    for (std::size_t k = 0; k + 1 < breakpoints.size(); ++k) {
        const std::vector<int> &onStretch = breakpoints[k].Layers;
        // The last breakpoint has no layers, so a final stretch with layers differs from it and is
        // written, while an empty one is dropped.
        if (SameSet(onStretch, breakpoints[k + 1].Layers))
            continue;
        Stretch stretch{start, breakpoints[k + 1].Km, {}};
        for (int index : onStretch)
            stretch.Layers.push_back(layers[std::size_t(index)]);
        stretches.push_back(std::move(stretch));
        start = breakpoints[k + 1].Km;
    }
    return stretches;
}
