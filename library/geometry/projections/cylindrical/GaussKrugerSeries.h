#pragma once

#include "library/core/geometry/GeometryTypes.h"

// The Gauss-Krüger series of the transverse Mercator on an ellipsoid: terms up to the fifth
// power of the longitude difference in X and the fourth in Y, scaled by the central scale
// factor. Angles in radians, plane coordinates in metres without offsets.
class TGaussKrugerSeries
{
public:
    TGaussKrugerSeries(double a, double b, double centralScale);

    // The longitude difference is clamped to 45 degrees either side, the latitude to the
    // poles.
    TModelPoint Forward(double lambda, double phi) const;
    // The (lambda, phi) whose Forward is (x, y), by Newton steps from the footpoint latitude.
    TModelPoint Inverse(double x, double y) const;

private:
    struct Evaluation
    {
        double X, Y;
        // Derivatives by the longitude; those by the latitude follow from conformality.
        double XLambda, YLambda;
        // The derivative of the isometric latitude by the latitude.
        double IsometricSlope;
    };
    Evaluation Evaluate(double lambda, double phi) const;
    double MeridianArc(double phi, double s, double c) const;

    double a;
    double e2;
    double secondE2;
    double k0;
    // The meridian arc's coefficients of phi, sin 2phi, sin 4phi, sin 6phi.
    double arc0, arc2, arc4, arc6;
};
