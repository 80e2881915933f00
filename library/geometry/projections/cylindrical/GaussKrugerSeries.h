#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/projections/MeridianArc.h"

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
    // The (lambda, phi) whose Forward is (x, y): Newton steps from the classic inverse series
    // at the footpoint latitude.
    TModelPoint Inverse(double x, double y) const;

private:
    struct Evaluation
    {
        double X, Y;
        // The partial derivatives by the longitude difference and by the latitude.
        double XLambda, XPhi, YLambda, YPhi;
    };
    // The factors shared by the coordinates and their derivatives.
    struct Terms
    {
        double s, c, t2, w, n, eta2, l2, l, termA, termB, termC, p, q;
    };
    Terms TermsAt(double lambda, double phi) const;
    Evaluation Evaluate(double lambda, double phi) const;
    // The inverse series' estimate of (lambda, phi).
    TModelPoint Estimate(double x, double y) const;

    double a;
    double e2;
    double secondE2;
    double k0;
    TMeridianArcInverse meridian;
};
