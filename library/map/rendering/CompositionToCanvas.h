#pragma once

#include "library/map/layers/LayeredComposition.h"

class TCanvas;
class TComposition;
class TCoordinateTransformator;

// Draws the whole composition onto Canvas, supersampled by Factor when Improved, else in the
// three phases. A layered composition carries Options for this drawing only: they are
// cleared again afterwards, also when drawing fails. A is not used by the drawing itself.
// Gives the composition back, or nil when nothing was drawn (a missing composition, canvas
// or transformator).
TComposition *PaintCompositionToCanvas(TComposition *Composition, TCanvas *Canvas,
                                       TCoordinateTransformator *Transformator, int A, int Factor,
                                       bool Improved, const TLayerPaintOptions &Options);
