#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Keeping a rectangle that is being resized at a proportion of width to height.

// Resizes a double rectangle (y upwards) to ratioX : ratioY. Kinds 0, 2, 4 and 6 (a moving
// corner) grow it to the smallest rectangle of the proportion that contains it, keeping the
// opposite corner; 1 and 5 fit the width to the height, 3 and 7 the height to the width, both
// centred; -1 keeps the centre and the sum of width and height. Any other kind leaves it.
void KeepRectAspect(TDoubleRect &r, int kind, double ratioX, double ratioY);
// The same for a device rectangle being dragged by sizing handle 0 to 7; the result is
// rounded to whole pixels. Any other handle leaves it unchanged.
void KeepIntRectAspect(TRect &r, int handle, double ratioX, double ratioY);
