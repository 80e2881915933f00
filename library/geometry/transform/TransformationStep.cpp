/*
 * Supplies the neutral step, which copies points, and a numeric way to carry angles that derived
 * steps inherit. The angle methods call Forward or Inverse through a member pointer, which still
 * dispatches virtually, so a step that overrides only those two gets matching angles.
 */
#include "library/geometry/transform/TransformationStep.h"

#include "library/core/geometry/AngleGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using StepCall = void (TTransformationStep::*)(int, const TDoublePoint *, TDoublePoint *);

double ProbeAngle(TTransformationStep &step, StepCall call, const TDoublePoint &point,
                  double angle)
{
    // For point (30, 40) the distance is 50, so h is 5 and the second probe lies at (35, 40). Near
    // the origin h would vanish and both probes would coincide, hence the fixed step of 1.
    double h = std::hypot(point.X, point.Y) / 10;
    if (std::fabs(h) <= 1e-12)
        h = 1;
    TDoublePoint probe[2] = {point, {point.X + h, point.Y}};
    (step.*call)(2, probe, probe);
    // The sum is not normalised; a step that leaves directions alone adds 0.
    return angle + ProbeDirection(SubtractPoints(probe[0], probe[1]));
}

} // namespace

double ProbeDirection(const TDoublePoint &vector)
{
    // Makes a failed projection show up as NaN, whatever VectorAngle does with such input.
    if (std::isnan(vector.X) || std::isnan(vector.Y))
        return std::numeric_limits<double>::quiet_NaN();
    return VectorAngle(vector, false);
}

void TTransformationStep::Forward(int count, const TDoublePoint *source, TDoublePoint *destination)
{
    if (count > 0 && source != destination)
        std::copy(source, source + count, destination);
}

void TTransformationStep::Inverse(int count, const TDoublePoint *source, TDoublePoint *destination)
{
    if (count > 0 && source != destination)
        std::copy(source, source + count, destination);
}

double TTransformationStep::ForwardAngle(const TDoublePoint &point, double angle)
{
    return ProbeAngle(*this, &TTransformationStep::Forward, point, angle);
}

double TTransformationStep::InverseAngle(const TDoublePoint &point, double angle)
{
    return ProbeAngle(*this, &TTransformationStep::Inverse, point, angle);
}

bool TTransformationStep::IsLinear()
{
    return true;
}

bool TTransformationStep::IsMirror()
{
    return false;
}
