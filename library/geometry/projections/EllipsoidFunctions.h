#pragma once

// Quantities of the ellipsoid with semi-axes a and b (metres); latitudes in degrees.

double Eccentricity(double a, double b);
double EccentricitySquared(double a, double b);
// N, the radius of curvature in the prime vertical.
double PrimeVerticalRadius(double lat, double a, double b);
// N cos lat, the radius of the parallel.
double ParallelRadius(double lat, double a, double b);
// tan(pi/4 + lat/2) / tan(pi/4 + psi/2)^e with sin psi = e sin lat; its logarithm is the
// isometric latitude.
double IsometricLatitudeFunction(double lat, double a, double b);
// The same for phi in radians with the eccentricity e already known, for loops over points.
double IsometricLatitudeFunctionRadians(double phi, double e);
// Its logarithm, the isometric latitude ln tan(pi/4 + phi/2) - e atanh(e sin phi), for phi in
// radians: one logarithm and one exp stand in for its powers. No number beyond the poles.
double IsometricLatitudeRadians(double phi, double e);
double AuthalicFunction(double lat, double a, double b);
// The meridian arc from the equator, by Helmert's series.
double MeridianArcLength(double lat, double a, double b);

// The same with the latitude in radians, for the projection formulas.
double MeridianArcLengthRadians(double phi, double a, double b);
// The same with the sine and cosine of phi already known.
double MeridianArcLengthSinCos(double phi, double sinPhi, double cosPhi, double a, double b);
double ParallelRadiusRadians(double phi, double a, double b);

// The latitude (degrees) of a meridian arc and of a value of the authalic function, by Newton
// steps.
double MeridianArcLatitude(double arc, double a, double b);
double AuthalicLatitude(double value, double a, double b);
// The latitude (degrees) whose isometric latitude function is u.
double InverseIsometricLatitudeFunction(double u, double a, double b);
