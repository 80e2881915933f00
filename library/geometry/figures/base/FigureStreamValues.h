#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <cstdint>

class TStream;

// The values of figure streams, little-endian: doubles, points (X then Y) and element counts.
void WriteDoubleValue(TStream &Stream, double Value);
void WriteModelPoint(TStream &Stream, const TModelPoint &Point);
void WriteDoubles(TStream &Stream, const TDoubleDynArray &Values);
void WriteModelPoints(TStream &Stream, const TModelPointDynArray &Points);
TModelPoint ReadModelPoint(TStream &Stream);
// Reads a count of elements of BytesPerElement bytes each; a negative count or one whose
// elements cannot fit in the bytes left raises the stream read error before anything is
// allocated.
std::int32_t ReadElementCount(TStream &Stream, std::int64_t BytesPerElement);
TDoubleDynArray ReadDoubles(TStream &Stream, std::int32_t Count);
TModelPointDynArray ReadModelPoints(TStream &Stream, std::int32_t Count);

// A double passed through the integer-pair undo items as its two 32-bit halves.
struct TDoubleHalves
{
    std::int32_t Low;
    std::int32_t High;
};
TDoubleHalves SplitDouble(double Value);
double JoinDouble(std::int32_t Low, std::int32_t High);
