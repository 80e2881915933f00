/*
 * Runs a layer through its three paint phases under a stack of clips, and sends the notifications
 * meant to go around that painting. PaintLayer selects the clips from the layer upwards through
 * its parents, and a holder object restores them when the function ends. The two Fire functions
 * call the composition's own handler if one is set, then the mode handler of the container that is
 * painting. PaintLayer does not fire them, so the caller has to.
 */
#include "library/map/rendering/LayerPainting.h"

#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"

#include <utility>
#include <vector>

namespace {

// The clips changed by the regions, given back newest first when the painting ends.
class TSelectedClips
{
public:
    explicit TSelectedClips(TCanvas &canvas) : canvas(canvas) {}
    ~TSelectedClips()
    {
        // Each saved clip was taken with the earlier ones in effect, so undoing them in reverse
        // ends at the clip the canvas had at first.
        for (auto at = previous.rbegin(); at != previous.rend(); ++at)
            TClipRegion::RestoreClip(canvas, *at);
    }
    // A copy would restore the same clips a second time.
    TSelectedClips(const TSelectedClips &) = delete;
    TSelectedClips &operator=(const TSelectedClips &) = delete;

    void Select(TClipRegion &region, TCoordinateTransformator &transformator)
    {
        // An empty region is skipped, so it does not restrict the drawing.
        if (!region.IsEmpty())
            previous.push_back(region.SelectClip(canvas, transformator));
    }

private:
    TCanvas &canvas;
    std::vector<TClipRegion::TPreviousClip> previous;
};

TContainerModeHandler *PaintingHandler(TLayeredComposition &composition)
{
    return composition.PaintingContainer ? composition.PaintingContainer->ModeHandler() : nullptr;
}

} // namespace

void PaintLayer(TCompositionLayer &Layer, TCanvas &Canvas, TCoordinateTransformator &Transformator,
                int A, int B)
{
    TSelectedClips clips(Canvas);
    if (!Layer.NoClip)
        for (TCompositionLayer *at = &Layer; at; at = at->Parent())
            clips.Select(at->ClipRegion(), Transformator);
    constexpr std::uint32_t noDeadline = 2147483647;
    bool finished = true;
    // Handed to every phase call, so what one phase leaves here is there for the next.
    std::unique_ptr<TCompositionLayerUpdateContentData> updateData;
    Layer.PaintPhase(Canvas, Transformator, dpStarting, noDeadline, A, B, updateData, finished);
    // Drawing runs at least once and repeats until the layer reports that it has finished, so a
    // layer that clears the flag must set it again.
    do
        Layer.PaintPhase(Canvas, Transformator, dpDrawing, noDeadline, A, B, updateData, finished);
    while (!finished);
    Layer.PaintPhase(Canvas, Transformator, dpFinishing, noDeadline, A, B, updateData, finished);
}

void FireBeforeLayerPaint(TLayeredComposition &Composition, TCompositionLayer &Layer,
                          TCanvas &Canvas, const TRect &PaintArea,
                          TCoordinateTransformator &Transformator)
{
    if (Composition.OnBeforeLayerPaint)
        Composition.OnBeforeLayerPaint(Layer, PaintArea, Transformator, Canvas);
    if (TContainerModeHandler *handler = PaintingHandler(Composition))
        handler->BeforeLayerPaint(Layer, Canvas, Transformator);
}

void FireAfterLayerPaint(TLayeredComposition &Composition, TCompositionLayer &Layer,
                         TCanvas &Canvas, const TRect &PaintArea,
                         TCoordinateTransformator &Transformator)
{
    if (Composition.OnAfterLayerPaint)
        Composition.OnAfterLayerPaint(Layer, PaintArea, Transformator, Canvas);
    if (TContainerModeHandler *handler = PaintingHandler(Composition))
        handler->AfterLayerPaint(Layer, Canvas, Transformator);
}
