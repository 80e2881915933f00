#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Krüger's series of the transverse Mercator in the third flattening n, to n^3, for zones up
// to 60 degrees wide either side. Angles in radians, plane coordinates in metres without
// offsets.
class TKruegerSeries
{
public:
    TKruegerSeries(double a, double b);

    // The longitude difference is clamped to 60 degrees either side, the latitude to the
    // poles.
    TModelPoint Forward(double lambda, double phi) const;
    // The (lambda, phi) whose Forward is (x, y), by Newton steps from the spherical inverse.
    TModelPoint Inverse(double x, double y) const;

private:
    struct Evaluation
    {
        double X, Y;
        // Derivatives by the longitude; those by the latitude follow from conformality.
        double XLambda, YLambda;
        // The derivative of the isometric latitude of the conformal sphere by the latitude.
        double IsometricSlope;
    };
    Evaluation Evaluate(double lambda, double phi) const;

    double n;
    // Rectifying radius.
    double ar;
    // The conformal latitude's coefficients of sin 2phi, sin 4phi, sin 6phi.
    double b1, b2, b3;
    // The series' coefficients a1, a2, a3.
    double a1, a2, a3;
};
