#pragma once

#include "library/map/clipregion/ClipRegion.h"

class TCompositionLayer;

// A layer's clip region. Without a name of its own it is named after its layer: the map's
// region for the root folder, the layer's region (with the caption) for any other.
class TLayerClipRegion : public TClipRegion
{
public:
    explicit TLayerClipRegion(TCompositionLayer &Layer);
    TCompositionLayer &Layer() const { return layer; }
    QString GetName() const override;

private:
    TCompositionLayer &layer;
};
