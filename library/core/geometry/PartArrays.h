#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Multipart arrays and their flattened form: one array of all elements, part after part,
// plus the part lengths.

TDoubleDynMatrix CopyDoubleMatrix(const TDoubleDynMatrix &source);
void FlattenDoubleMatrix(const TDoubleDynMatrix &parts, TDoubleDynArray &values,
                         TIntegerDynArray &lengths);
void FlattenModelPointMatrix(const TModelPointDynMatrix &parts, TModelPointDynArray &points,
                             TIntegerDynArray &lengths);

// Supplies a buffer of count points for a routine that learns its output size only at the
// end; userData is the caller's own.
using TPointAllocFunc = TModelPoint *(*)(int count, void *userData);

// The standard allocation callback: userData points at a TModelPointDynArray, which is
// resized to count points.
TModelPoint *ModelPointArrayAlloc(int count, void *userData);
