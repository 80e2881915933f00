#pragma once

#include "library/core/geometry/GeometryTypes.h"

// One step of the chain that carries model points towards flat points: a projection, a
// layer's affine transformation, the composition's axes. The base step changes nothing.
// Source and destination of Forward and Inverse may be the same array.
class TTransformationStep
{
public:
    virtual ~TTransformationStep() = default;

    // Model towards flat, over count points.
    virtual void Forward(int count, const TDoublePoint *source, TDoublePoint *destination);
    // Flat towards model.
    virtual void Inverse(int count, const TDoublePoint *source, TDoublePoint *destination);
    // A direction angle (radians) at point carried through Forward or Inverse: the angle plus
    // the direction of the image of a short step along x from point (a tenth of the point's
    // distance from the origin, or 1 at the origin).
    virtual double ForwardAngle(const TDoublePoint &point, double angle);
    virtual double InverseAngle(const TDoublePoint &point, double angle);
    // Whether the step's effect on directions is the same everywhere.
    virtual bool IsLinear();
    // Whether the step reverses orientation.
    virtual bool IsMirror();
};

// The direction of a vector in radians, counter-clockwise from +x in (-pi, pi]; 0 for a vector
// of no length (both coordinates within 1e-12) and NaN when a coordinate is NaN.
double ProbeDirection(const TDoublePoint &vector);
