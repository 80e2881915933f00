#pragma once

#include "library/map/composition/Composition.h"
#include "library/map/layers/LayerTransformator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCompositionLayer;
class TFolderLayer;

// Options that one drawing of the composition hands to its layer kinds, which alone give
// them a meaning; all clear outside such a drawing.
struct TLayerPaintOptions
{
    bool Option1 = false;
    bool Option2 = false;
    std::function<void(TCompositionLayer &Layer, std::intptr_t Data)> LayerCallback;
    std::intptr_t CallbackData = 0;
};

// A composition that holds trees of layers, each under the root folder of one owner.
class TLayeredComposition : public TComposition
{
public:
    TLayeredComposition();
    ~TLayeredComposition() override;

    // A new owner with an empty root folder.
    TFolderLayer &AddOwner();
    int OwnerCount() const { return static_cast<int>(roots.size()); }
    TFolderLayer &Root(int Index) const { return *roots.at(Index); }
    // Frees the owner of Root with its whole tree.
    void DeleteOwner(TFolderLayer &Root);

    // The next sequence number of a layer, from 1.
    std::int32_t NextSeqID() { return nextSeqID++; }
    bool Loading() const { return loading; }

    // Each owner's tree in its own section "Owner_n" of the stream.
    void SaveLayers(TPropertyStream &Stream);
    void LoadLayers(TPropertyStream &Stream, int ErrorAction);

    TLayerPaintOptions PaintOptions;

    // A layer's chain: its projection step, its affine step, then the composition's axes.
    void GetTransformationSteps(TCompositionLayer *Layer,
                                std::vector<TTransformationStep *> &Steps) override;
    // The composition's transformator, set to one layer by whoever uses it.
    TLayerTransformator &LayerTransformator() { return layerTransformator; }

    // Told before and after each layer is painted.
    std::function<void(TCompositionLayer &, const TRect &, TCoordinateTransformator &, TCanvas &)>
        OnBeforeLayerPaint;
    std::function<void(TCompositionLayer &, const TRect &, TCoordinateTransformator &, TCanvas &)>
        OnAfterLayerPaint;

    // Notifications; empty here. Layers that go with the composition reach only these.
    virtual void LayerAdded(TCompositionLayer &) {}
    virtual void LayerGoing(TCompositionLayer &) {}
    virtual void LayerSaved(TCompositionLayer &, TPropertyStream &) {}
    virtual void LayerLoaded(TCompositionLayer &, TPropertyStream &) {}

private:
    std::vector<std::unique_ptr<TFolderLayer>> roots;
    TLayerTransformator layerTransformator{*this};
    std::int32_t nextSeqID = 1;
    bool loading = false;
};
