/*
 * Converts points and angles between a composition's system axes and its flat plane. The forward
 * methods apply the axes orientation and then the rotation; the inverse ones undo these in the
 * opposite order. Settings are read from the composition on each call, so nothing is cached here.
 */
#include "library/map/composition/CompositionStep.h"

#include "library/map/composition/Composition.h"

#include <cmath>

namespace {

// Rotations of at most 1e-12 count as none, which spares the point loops.
bool Rotated(const TComposition &composition)
{
    return std::fabs(composition.SystemAxesRotation()) > 1e-12;
}

} // namespace

void TCompositionTransformationStep::Forward(int count, const TDoublePoint *source,
                                             TDoublePoint *destination)
{
    if (count <= 0)
        return;
    SystemAxesToFlatPoints(composition.SystemAxes, count, source, destination);
    if (!Rotated(composition))
        return;
    const double c = composition.RotationCos();
    const double s = composition.RotationSin();
    for (int i = 0; i < count; ++i) {
        // Copied first, since both new coordinates need the old X and Y. With c = 0 and s = 1, (1,
        // 0) becomes (0, 1).
        const TDoublePoint p = destination[i];
        destination[i] = {p.X * c - p.Y * s, p.X * s + p.Y * c};
    }
}

void TCompositionTransformationStep::Inverse(int count, const TDoublePoint *source,
                                             TDoublePoint *destination)
{
    if (count <= 0)
        return;
    if (Rotated(composition)) {
        const double c = composition.RotationCos();
        const double s = composition.RotationSin();
        for (int i = 0; i < count; ++i) {
            const TDoublePoint p = source[i];
            destination[i] = {p.X * c + p.Y * s, -p.X * s + p.Y * c};
        }
        // The orientation step must take the unrotated points, so it runs in place on destination.
        source = destination;
    }
    FlatToSystemAxesPoints(composition.SystemAxes, count, source, destination);
}

double TCompositionTransformationStep::ForwardAngle(const TDoublePoint &, double angle)
{
    return SystemAxesAngle(composition.SystemAxes, angle) + composition.SystemAxesRotation();
}

// Undoes ForwardAngle: the rotation comes off first, then the orientation's own change. A
// mirroring orientation turns a into c - a, which is its own inverse; the others add a
// constant, which is taken off again.
double TCompositionTransformationStep::InverseAngle(const TDoublePoint &, double angle)
{
    const TSystemAxes axes = composition.SystemAxes;
    const double unrotated = angle - composition.SystemAxesRotation();
    if (IsSystemAxesMirrored(axes))
        return SystemAxesAngle(axes, unrotated);
    // The value for angle 0 is the added constant: with 90 added and a rotation of 10, 30 goes to
    // 130 and back through 120 to 30.
    return unrotated - SystemAxesAngle(axes, 0);
}

bool TCompositionTransformationStep::IsMirror()
{
    return IsSystemAxesMirrored(composition.SystemAxes);
}
