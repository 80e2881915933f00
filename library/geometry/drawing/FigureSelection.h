#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

class TCanvas;
class TCoordinateTransformator;

// Paints the selection marks of figures, anti-aliased: with showFrame and a frame that is not
// empty, the dashed selection frame with its twelve handles (none with noFrameHandles);
// otherwise the vertex marks of one figure's editing handles. A vertex is left out when it
// lies within 3 pixels of the last drawn mark (so clustered vertices show one mark), as is an
// insertion handle (kind 4) right after a left-out vertex; end vertices (kind 2) are always
// drawn, kind 5 never, and marks more than 4 pixels outside the transformator's device
// rectangle are not drawn. selectedFlags, one per handle, marks selected handles (centre in
// SharedHighlightColor); a list of another length is ignored. Nothing happens without a canvas.
void DrawFigureSelection(TCanvas *canvas, TCoordinateTransformator &transformator,
                         bool showFrame, bool noFrameHandles, const TFlatRect &frame,
                         const TBooleanDynArray &selectedFlags,
                         std::span<const TAdjustPoint> handles);
