#pragma once

#include "library/geometry/transform/CoordinateTransformator.h"

class TCompositionLayer;
class TComposition;

// Model to flat for one layer of a composition, without a view: the layer's projection and
// affine steps, then the composition's axes. Set to nil it carries the composition's own
// chain only.
class TLayerTransformator : public TCoordinateTransformator
{
public:
    explicit TLayerTransformator(TComposition &Composition) : composition(Composition) {}

    void SetLayer(TCompositionLayer *Layer) { layer = Layer; }
    TCompositionLayer *Layer() const { return layer; }

    void CollectSteps(std::vector<TTransformationStep *> &steps) override;
    std::uint8_t GetSourceUnit() override;
    std::uint8_t GetDistanceUnit() override;
    std::uint8_t GetSquareUnit() override;
    TSystemAxes GetSystemAxes() override;

private:
    TComposition &composition;
    TCompositionLayer *layer = nullptr;
};
