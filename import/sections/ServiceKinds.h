#pragma once

#include <optional>

// What a kind of roadside service (the source's KOD_SPR157) becomes in the target: the
// realty subtype, and the detail columns of the service query that give its count of places
// (or of fuel pumps, for subtype 1) and its toilet flag; null where the kind has none.
struct TServiceKind
{
    int RealtySubtype = 0;
    const char *CountColumn = nullptr;
    const char *ToiletColumn = nullptr;
};

// None for a kind that the target has no subtype for.
std::optional<TServiceKind> ServiceKindOf(int sourceKind);

// The realty subtype whose count goes into its unit count rather than its capacity.
constexpr int fuelStationSubtype = 1;
