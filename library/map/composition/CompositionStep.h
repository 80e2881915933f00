/*
 * Declares a transformation step that reads its parameters from a composition held by reference.
 */
#pragma once

#include "library/geometry/transform/TransformationStep.h"

class TComposition;

// The composition's own step: its axes orientation, then its rotation.
class TCompositionTransformationStep : public TTransformationStep
{
public:
    // The composition must outlive the step, which keeps only a reference.
    explicit TCompositionTransformationStep(TComposition &composition) : composition(composition) {}

    void Forward(int count, const TDoublePoint *source, TDoublePoint *destination) override;
    void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination) override;
    double ForwardAngle(const TDoublePoint &point, double angle) override;
    double InverseAngle(const TDoublePoint &point, double angle) override;
    // Changing the orientation and rotating both keep straight lines straight.
    bool IsLinear() override { return true; }
    bool IsMirror() override;

private:
    TComposition &composition;
};
