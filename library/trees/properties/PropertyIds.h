#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The key of a property row: four ids, missing positions 0, never all 0. An id drawn from the
// counter says what the row is; further ids of the caller say which instance.
using TPropertyIds = std::array<std::int32_t, 4>;

// Draws the next id from the process-wide counter; the first is 1,000,000,001.
constexpr std::int32_t FirstPropertyId = 1'000'000'001;
std::int32_t NewPropertyId();
// How many ids the counter has given.
int PropertyIdsDrawn();
// Orders two keys position by position as signed integers: -1, 0 or 1.
int ComparePropertyIds(const TPropertyIds &A, const TPropertyIds &B);
TPropertyIds MakePropertyIds(std::int32_t Id0, std::int32_t Id1 = 0, std::int32_t Id2 = 0, std::int32_t Id3 = 0);

// The shared id table: 153 ids drawn in table order by the start-up of the shared id unit.
constexpr int PropertyIdTableSize = 153;
void InitPropertyIdTable();
// The id at a position of the table; 0 before the table is drawn.
std::int32_t PropertyIdTable(int Position);
