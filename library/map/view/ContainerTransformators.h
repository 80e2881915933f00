#pragma once

#include "library/geometry/transform/CoordinateTransformator.h"

class TCustomContainer;

// Flat to device for a map view, answered from the view's state at the moment of each
// conversion, so it never needs updating when the view scrolls, zooms or changes composition.
// The device rectangle is the one being redrawn during a content step, the client otherwise.
class TContainerOutputTransformator : public TCoordinateTransformator
{
public:
    // A nil container raises "Неверные параметры при создании TContainerLayerTransformator".
    explicit TContainerOutputTransformator(TCustomContainer *container);

    TFlatPoint GetFlatOrigin() override;
    double GetScale() override;
    TRect GetDeviceRect() override;
    double GetSizeFactor() override;
    std::uint8_t GetSourceUnit() override;
    std::uint8_t GetFlatUnit() override;
    std::uint8_t GetDistanceUnit() override;
    std::uint8_t GetSquareUnit() override;
    TSystemAxes GetSystemAxes() override;

protected:
    TCustomContainer *container;
};

// Adds the model-to-flat steps of the view's active layer.
class TContainerLayerTransformator : public TContainerOutputTransformator
{
public:
    using TContainerOutputTransformator::TContainerOutputTransformator;

    void CollectSteps(std::vector<TTransformationStep *> &steps) override;
};
