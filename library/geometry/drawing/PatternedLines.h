#pragma once

#include "platform/base/Types.h"

#include <span>

class TCanvas;

// Draws a polyline with a dash pattern in real units (drawn and gap lengths in turn, starting
// with a drawn one) that scale, in pixels per unit, turns into pixels, with a solid pen of
// the canvas pen's width and colour. A pattern with an entry of 1.99 pixels or less (or none)
// draws the plain line: a polygon without fill when closed. A scale of 0 or less counts as 1.
// The pattern runs on round the corners; with markCorners a corner inside a gap gets a
// zero-length piece. Fewer than 2 points draw nothing.
void ExDrawPolyline(TCanvas &canvas, std::span<const TPoint> points,
                    std::span<const double> pattern, bool markCorners, double scale, bool closed);

// Builds one path of parts given one after another (counts[i] points for part i), each closed
// back to its first point: groups of three points after the first are Bezier segments, the
// one or two points left over are joined by straight lines, so a part of 3k points closes as
// a smooth Bezier loop. Mode 0 strokes and fills the path, 1 strokes, 2 fills, any other
// value leaves it in the canvas (TCanvas::Path). Parts of no points are skipped. False, with
// nothing drawn, when the counts add up to more points than given or a part makes no path.
bool ExDrawBezierPath(TCanvas &canvas, std::span<const TPoint> points,
                      std::span<const int> counts, int mode);
