#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/com/SafeArray.h"

// Arrays of numbers that clients pass as one-dimensional safe arrays of Variants. A missing,
// empty or many-dimensional array gives False and an empty output; an element that cannot be
// read or is not of an accepted type gives 0.
bool SafeArrayToIntegers(const TSafeArray *Array, TIntegerDynArray &Values);
// Pairs x, y; an odd last element is ignored.
bool SafeArrayToModelPoints(const TSafeArray *Array, TModelPointDynArray &Points);
bool SafeArrayToPoints(const TSafeArray *Array, TPointDynArray &Points);
