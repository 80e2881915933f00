#pragma once

#include "library/geometry/projections/WorldProjection.h"

#include <functional>

// The radius of each parallel and the cone constant of a conic projection.
struct TCone
{
    // The cone constant: the plane angle of one radian of longitude.
    double Alpha = 0;
    // Y of the apex before the offsets.
    double ApexY = 0;
    // The signed radius of the parallel of a latitude in degrees: it decreases northwards, and
    // it is negative on a cone whose apex lies towards the south pole.
    std::function<double(double)> Radius;
    // The latitude of a signed radius where the class has it in closed form; empty otherwise,
    // and then the inverse solves Radius for it.
    std::function<double(double)> Latitude = nullptr;
};

// The base of the conic projections: a parallel of radius rho is an arc about the apex, the
// meridian dlam a ray at the angle Alpha dlam from the central meridian. X = rho sin(Alpha dlam),
// Y = ApexY - rho cos(Alpha dlam), plus the offsets. Descendants give the cone; the inverse
// reads the radius and the angle back and solves the latitude from the radius.
class TConicProjection : public TWorldProjection
{
public:
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    // Tests the figure and gives the cone of the current parameters.
    virtual TCone MakeCone() const = 0;
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};

// The mean of two parallels, moved to +-0.001 when it lies within 0.001 of zero.
double ConeMeanLatitude(double south, double north);
// A latitude within 0.001 of zero moved to 0.001 with its sign; exactly 0 gives -0.001.
double ConeStandardLatitude(double lat);

// Two latitudes about the mean of the south and north parallel: mean -+ the half-difference,
// which is at least 0.0001 when adjusted.
struct TParallelPair
{
    double Lat1, Lat2, Mean;
};
TParallelPair ConeParallelPair(double south, double north, bool adjustHalfDifference);

// The conformal radius rule: rho = C U(lat)^-alpha. The pole of the apex maps to the apex, the
// other pole and everything beyond 85 degrees towards it to the radius of that cap.
std::function<double(double)> ConformalConeRadius(const TWorldProjection &projection,
                                                  double referenceLat, double alpha, double c);

// The equal-area radius rho = sqrt(2 / alpha (C - A(lat))), negative on a southern cone and 0
// where it is no number, and its latitude: A(lat) = C - alpha rho^2 / 2.
std::function<double(double)> AuthalicConeRadius(double a, double b, double alpha, double c,
                                                 double referenceLat);
std::function<double(double)> AuthalicConeLatitude(double a, double b, double alpha, double c);
// The radius along the meridians rho = C - S(lat), C where the arc is no number, and its
// latitude: S(lat) = C - rho.
std::function<double(double)> EquidistantConeRadius(double a, double b, double c);
std::function<double(double)> EquidistantConeLatitude(double a, double b, double c);

// The latitude of a conformal radius C U^-alpha.
std::function<double(double)> ConformalConeLatitude(const TWorldProjection &projection,
                                                    double alpha, double c);

// (ln r(lat1) - ln r(lat2)) / (ln U(lat2) - ln U(lat1)): the cone constant of equal scales on
// the two parallels; fallback when that is no number.
double ConformalConeConstant(const TWorldProjection &projection, double lat1, double lat2,
                             double fallback);
