#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <functional>

// The node grid of a TAnamorphousProjection as its correction reads it. The nodes are laid out
// with a ring of zero vectors around the grid: the margin of one cell around the area, where the
// correction fades from the border nodes to zero, is then blended like any cell inside.
struct AnamorphousBlendGrid
{
    TModelRect area;
    int countX, countY;
    // (countY + 3) rows of (countX + 3) vectors: node (column, row) at
    // [(row + 1) (countX + 3) + column + 1], every other node zero.
    const TModelPoint *nodes;
    bool linear;
};

// Moves each point by its blended vector; a point outside the area and its margin, or one that
// would move to a non-finite place, is copied.
void ShiftByGrid(const AnamorphousBlendGrid &grid, int count, const TModelPoint *src,
                 TModelPoint *dst);

// Finds for each point the one that ShiftByGrid moves onto it, by Newton steps on the blend's
// own derivatives; unsettled answers a point that the steps do not settle.
void UnshiftByGrid(const AnamorphousBlendGrid &grid, int count, const TModelPoint *src,
                   TModelPoint *dst,
                   const std::function<TModelPoint(const TModelPoint &)> &unsettled);
