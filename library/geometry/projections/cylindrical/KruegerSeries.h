#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <array>

// Krüger's series of the transverse Mercator in the third flattening n, to n^3, for zones up
// to 60 degrees wide either side: the latitude becomes the conformal latitude chi by a series,
// (chi, lambda) the spherical transverse Mercator zeta = xi' + i eta', and zeta the plane
// point Y + iX = Ar F(zeta) by the series F. Angles in radians, plane coordinates in metres
// without offsets.
class TKruegerSeries
{
public:
    TKruegerSeries(double a, double b);

    // The longitude difference is clamped to 60 degrees either side, the latitude to the
    // poles.
    TModelPoint Forward(double lambda, double phi) const;
    // The (lambda, phi) whose Forward is (x, y): each stage inverted in turn, F by its reverse
    // series and one Newton step, the conformal latitude by its reverse series to n^7.
    TModelPoint Inverse(double x, double y) const;

private:
    // The conformal latitude of phi given sin phi and cos phi.
    double ConformalLatitude(double phi, double s, double c) const;
    // The latitude of the conformal latitude chi given sin chi and cos chi.
    double Latitude(double chi, double s, double c) const;

    double n;
    // Rectifying radius and its inverse.
    double ar, inverseAr;
    // The conformal latitude's coefficients of sin 2phi, sin 4phi, sin 6phi, and those of
    // sin 2chi ... sin 14chi of the latitude in the conformal latitude.
    double b1, b2, b3;
    std::array<double, 7> d;
    // The series F's coefficients and those of its reverse.
    double a1, a2, a3;
    double r1, r2, r3;
};
