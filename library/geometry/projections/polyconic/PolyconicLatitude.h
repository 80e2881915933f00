#pragma once

#include "library/geometry/projections/MeridianArc.h"

// The latitude of a point of a polyconic image whose parallels are arcs of their tangent cones:
// the point lies on the circle of its parallel, x² + (y - M)² = 2 (y - M) N cot φ, with M the
// meridian arc and N the prime vertical radius of φ.
class TPolyconicLatitude
{
public:
    TPolyconicLatitude(double a, double b);

    struct Result
    {
        double phi;     // radians
        double sinPhi;
        double cosPhi;
        double n;       // prime vertical radius
        double arcRest; // y - M
    };

    // Newton steps on (x² + (y - M)²) tan φ - 2 (y - M) N from the rectifying latitude of y,
    // with φ kept within ±89.999 degrees; false when they do not settle.
    bool Solve(double x, double y, Result &result) const;

private:
    double a, e2, meridianNumerator, arcPerRadian;
    TMeridianArc arc;
};
