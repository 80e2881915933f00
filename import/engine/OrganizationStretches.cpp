/*
 * Builds one list of breakpoints from intervals that may overlap, so that both keys are constant
 * between neighbouring breakpoints. AddInterval first cuts the list at the two ends of the
 * interval and then writes its keys on the stretches inside. Primary 7 on 0 to 10 followed by
 * secondary 9 on 4 to 6 gives 0 (7, 0), 4 (7, 9), 6 (7, 0) and 10 (0, 0).
 */
#include "import/engine/OrganizationStretches.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double breakpointTolerance = 0.001;
// Kilometres read from the source carry binary noise: a tolerance compared exactly would
// miss breakpoints meant to lie exactly 0.001 km apart.
constexpr double noise = 1e-9;

bool Near(double a, double b)
{
    return std::fabs(a - b) <= breakpointTolerance + noise;
}

} // namespace

void TOrganizationStretches::InsertBreakpoint(double km)
{
    auto next = std::find_if(breakpoints.begin(), breakpoints.end(),
                             [km](const Breakpoint &point) { return point.Km >= km; });
    if (next == breakpoints.end()) {
        // A point past the end starts without keys, so a gap between two intervals stays unserved.
        if (breakpoints.empty() || !Near(breakpoints.back().Km, km))
            breakpoints.push_back({km, 0, 0});
        return;
    }
    // The breakpoint before may lie within the tolerance too.
    if (Near(next->Km, km) || (next != breakpoints.begin() && Near(std::prev(next)->Km, km)))
        return;
    Breakpoint point{km, 0, 0};
    if (next != breakpoints.begin()) {
        point.PrimaryKey = std::prev(next)->PrimaryKey;
        point.SecondaryKey = std::prev(next)->SecondaryKey;
    }
    breakpoints.insert(next, point);
}

void TOrganizationStretches::AddInterval(int primaryKey, int secondaryKey, double startKm, double endKm)
{
    InsertBreakpoint(startKm);
    InsertBreakpoint(endKm);
    for (std::size_t k = 0; k + 1 < breakpoints.size(); ++k) {
        const double middle = (breakpoints[k].Km + breakpoints[k + 1].Km) / 2;
        // Midpoints are compared because an end close to an older breakpoint was not inserted: an
        // interval starting at 4.0005 still marks the stretch from 4 to 6.
        if (middle < startKm || middle > endKm)
            continue;
        if (primaryKey > 0)
            breakpoints[k].PrimaryKey = primaryKey;
        if (secondaryKey > 0)
            breakpoints[k].SecondaryKey = secondaryKey;
    }
}
