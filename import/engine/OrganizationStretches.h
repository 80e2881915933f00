#pragma once

#include <vector>

// The partition of a road into stretches by the organisations that serve it, merged from
// two sources: a list of breakpoints by ascending km, never closer than 0.001 km, each
// carrying the keys of the stretch that begins there (0 when none). The last breakpoint
// begins no stretch.
class TOrganizationStretches
{
public:
    struct Breakpoint
    {
        double Km = 0;
        int PrimaryKey = 0;
        int SecondaryKey = 0;
    };

    // A new breakpoint splits the stretch it falls in (taking over its keys); one within
    // 0.001 km of an existing breakpoint changes nothing.
    void InsertBreakpoint(double km);
    // Marks the stretches between start and end (by their midpoints) as served; a key of 0
    // leaves the stretch's key as it was.
    void AddInterval(int primaryKey, int secondaryKey, double startKm, double endKm);

    const std::vector<Breakpoint> &Breakpoints() const { return breakpoints; }

private:
    std::vector<Breakpoint> breakpoints;
};
