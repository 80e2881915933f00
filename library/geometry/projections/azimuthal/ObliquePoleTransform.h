#pragma once

// The position of a point seen from a new pole: its polar distance and its azimuth, both in
// radians. The azimuth is counted from the east towards the north of the pole's meridian frame;
// with the pole at latitude 90 the meridian of the pole's longitude has azimuth -pi/2.
struct TPolarPosition
{
    double Distance;
    double Azimuth;
};

// The same as sines and cosines, which the radii of most members need rather than the angles.
struct TPolarDirection
{
    double SinDistance;
    double CosDistance;
    double SinAzimuth;
    double CosAzimuth;

    double Distance() const;
};

// The transformation for one pole (degrees), with the ellipsoidal correction of eccentricity
// squared e2 (0 on the sphere).
class TObliquePole
{
public:
    TObliquePole(double e2, double poleLat, double poleLon);

    // Latitude and longitude in degrees.
    TPolarPosition Transform(double lat, double lon) const;
    TPolarDirection Direction(double lat, double lon) const;
    // The latitude and longitude (degrees) of the point at that position seen from the pole; on
    // the sphere only (e2 = 0).
    void InverseOnSphere(const TPolarPosition &position, double &lat, double &lon) const;
    void InverseOnSphere(const TPolarDirection &direction, double &lat, double &lon) const;

private:
    double e2;
    double poleLon;
    double sinPole, cosPole;
};

// One point through TObliquePole.
TPolarPosition ObliquePoleTransform(double e2, double poleLat, double poleLon, double lat,
                                    double lon);
