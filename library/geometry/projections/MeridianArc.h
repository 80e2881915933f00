#pragma once

#include <cmath>

// The meridian arc of one ellipsoid by Helmert's series, with the series' coefficients
// computed once, for loops over points. Angles in radians, lengths in metres.
class TMeridianArc
{
public:
    TMeridianArc(double a, double b);

    // The arc from the equator to phi, given the sine and cosine of 2 phi.
    double LengthFromDouble(double phi, double sin2Phi, double cos2Phi) const
    {
        // sin 4phi and sin 6phi from the sine and cosine of 2phi.
        const double sin4Phi = 2 * sin2Phi * cos2Phi, cos4Phi = 1 - 2 * sin2Phi * sin2Phi;
        const double sin6Phi = sin4Phi * cos2Phi + cos4Phi * sin2Phi;
        return k0 * phi + k2 * sin2Phi + k4 * sin4Phi + k6 * sin6Phi;
    }
    double Length(double phi, double sinPhi, double cosPhi) const
    {
        return LengthFromDouble(phi, 2 * sinPhi * cosPhi, (cosPhi - sinPhi) * (cosPhi + sinPhi));
    }
    double Length(double phi) const;

private:
    // k0 phi + k2 sin 2phi + k4 sin 4phi + k6 sin 6phi.
    double k0, k2, k4, k6;
};

// The latitude of a meridian arc: the footpoint series, then one Newton step on Helmert's
// series, which removes the footpoint series' remainder (below 1e-11 radians).
class TMeridianArcInverse
{
public:
    TMeridianArcInverse(double a, double b);

    double Latitude(double arc) const;
    // The footpoint series alone: the latitude within 1e-11 radians.
    double FootpointLatitude(double arc) const
    {
        const Footpoint footpoint = FootpointOf(arc);
        return footpoint.mu + footpoint.turn;
    }
    const TMeridianArc &Forward() const { return forward; }

private:
    // The footpoint series' parts: mu, its sine and cosine of 2 mu, and the turn to the latitude.
    struct Footpoint
    {
        double mu, sin2Mu, cos2Mu, turn;
    };
    Footpoint FootpointOf(double arc) const
    {
        const double mu = arc * inverseK0;
        const double s2 = std::sin(2 * mu), c2 = std::cos(2 * mu);
        const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
        const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
        const double s8 = s6 * c2 + c6 * s2;
        return {mu, s2, c2, f2 * s2 + f4 * s4 + f6 * s6 + f8 * s8};
    }

    TMeridianArc forward;
    // mu = arc / k0, phi = mu + f2 sin 2mu + f4 sin 4mu + f6 sin 6mu + f8 sin 8mu.
    double inverseK0, f2, f4, f6, f8;
    // e^2 and 1 / (a (1 - e^2)), for the meridian radius of curvature in the Newton step.
    double e2, inverseMeridianRadius;
};
