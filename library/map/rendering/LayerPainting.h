#pragma once

#include "platform/base/Types.h"

class TCanvas;
class TCompositionLayer;
class TCoordinateTransformator;
class TLayeredComposition;

// Paints one layer to completion inside the clip regions of the layer and of every folder
// above it (unless the layer draws without clips); the canvas clip is given back afterwards,
// also when painting fails.
void PaintLayer(TCompositionLayer &Layer, TCanvas &Canvas, TCoordinateTransformator &Transformator,
                int A, int B);

// The composition's own notification, then the current mode handler of the view drawing the
// composition. Views call the first before and the second after PaintLayer.
void FireBeforeLayerPaint(TLayeredComposition &Composition, TCompositionLayer &Layer,
                          TCanvas &Canvas, const TRect &PaintArea,
                          TCoordinateTransformator &Transformator);
void FireAfterLayerPaint(TLayeredComposition &Composition, TCompositionLayer &Layer,
                         TCanvas &Canvas, const TRect &PaintArea,
                         TCoordinateTransformator &Transformator);
