#pragma once

#include "platform/base/Types.h"

class TCanvas;
class TProjection;
class TWorldMap;

// Fills Rect with the window colour, then, with a projection, draws the minor lines (silver),
// the major lines (grey) and the land polygons (grey outline, palette fill) through it. The
// projected world fills the whole rectangle, its aspect ratio not kept. A shape that fails to
// project or draw is skipped; a projected world of zero width or height draws nothing more.
void DrawWorldMap(const TWorldMap &Map, TCanvas &Canvas, const TRect &Rect,
                  const TProjection *Projection);
