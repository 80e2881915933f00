/*
 * Draws a composition onto a canvas through one of two calls, chosen by Improved, and hands the
 * composition back. For a layered one, the caller's options are stored in the composition before
 * the call, and a guard object clears them on return or on an exception.
 */
#include "library/map/rendering/CompositionToCanvas.h"

namespace {

// Clears the layered composition's paint options when the drawing ends, however it ends.
struct PaintOptionsReset
{
    TLayeredComposition *composition;
    ~PaintOptionsReset()
    {
        // Resets the options to their default value, not to what they held before the drawing.
        if (composition)
            composition->PaintOptions = {};
    }
};

} // namespace

TComposition *PaintCompositionToCanvas(TComposition *Composition, TCanvas *Canvas,
                                       TCoordinateTransformator *Transformator, int, int Factor,
                                       bool Improved, const TLayerPaintOptions &Options)
{
    if (!Composition || !Canvas || !Transformator)
        return nullptr;
    auto *layered = dynamic_cast<TLayeredComposition *>(Composition);
    if (layered)
        layered->PaintOptions = Options;
    // For other compositions the pointer is null and the guard does nothing.
    PaintOptionsReset reset{layered};
    if (Improved)
        Composition->DrawImproved(*Canvas, Factor, *Transformator);
    else
        Composition->DrawContent(*Canvas, *Transformator, 4, false);
    return Composition;
}
