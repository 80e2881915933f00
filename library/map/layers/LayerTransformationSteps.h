#pragma once

#include "library/geometry/transform/AffineTransformation.h"
#include "library/geometry/transform/TransformationStep.h"

class TCompositionLayer;

// A layer's own affine transformation; every change marks the composition modified.
class TCompositionLayerAffine : public TAffineTransformation
{
public:
    explicit TCompositionLayerAffine(TCompositionLayer &Layer) : layer(Layer) {}
    TCompositionLayer &Layer() const { return layer; }

protected:
    void Changed() override;

private:
    TCompositionLayer &layer;
};

// A step of the coordinate chain that belongs to one layer.
class TLayerTransformationStep : public TTransformationStep
{
public:
    explicit TLayerTransformationStep(TCompositionLayer &Layer) : layer(Layer) {}
    TCompositionLayer &Layer() const { return layer; }

private:
    TCompositionLayer &layer;
};

// Carries points through the layer's affine transformation.
class TLayerAffineTransformationStep : public TLayerTransformationStep
{
public:
    using TLayerTransformationStep::TLayerTransformationStep;
    void Forward(int count, const TDoublePoint *source, TDoublePoint *destination) override;
    void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination) override;
};

// Carries points through the layer's actual projection; without one the points stay as
// they are.
class TLayerProjectionTransformationStep : public TLayerTransformationStep
{
public:
    using TLayerTransformationStep::TLayerTransformationStep;
    void Forward(int count, const TDoublePoint *source, TDoublePoint *destination) override;
    void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination) override;
    bool IsLinear() override { return false; }
};
