#pragma once

// The value rules the row kinds share.

// A limit of two merged rows (a length or an editor width): kept when both are equal, 0 (no
// limit) when either is 0, else the larger.
int MergedLimit(int A, int B);

// Whether two reals are the same within the platform's default tolerance; infinities and
// not-a-number only equal themselves.
bool SameReal(double A, double B);
// Rounded to the nearest integer, halves to even, kept within the 32-bit range.
int RoundToInt(double Value);
