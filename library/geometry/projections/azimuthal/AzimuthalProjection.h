#pragma once

#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/azimuthal/ObliquePoleTransform.h"

// Postel's equidistant azimuthal projection and the base of the azimuthal family: each point
// becomes a polar distance z and an azimuth seen from the new pole; the azimuth turned by the
// image rotation and the radius GetPolarRadius(z) place it on the plane. The far hemisphere
// lies on the circle of z = 90 degrees. X = rho sin t, Y = rho cos t: with the pole at latitude
// 90 the pole's meridian runs along -X and the meridian 90 degrees east of it along +Y.
class TAzimuthalProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The radius on the plane of a point at polar distance z (radians).
    virtual double GetPolarRadius(double z) const;
    // Within the rim of the image: the near hemisphere of the new pole.
    bool IsShown(const TModelPoint &Point) const override;

protected:
    // Recomputes the factors that members derive from the standard parallel; every Project
    // starts with it.
    virtual void UpdateDerivedFactors() const {}
    // Tests the figure; the eccentricity squared of the oblique transformation: that of the
    // ellipsoid, 0 for the members on the sphere.
    double CheckedEccentricitySquared() const;
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // GetPolarRadius of the distance given by its sine and cosine; members whose radius is a
    // closed function of those give it without the angle.
    virtual double GetPolarRadiusOf(const TPolarDirection &direction) const;
    // The polar distance of a plane radius where GetPolarRadius has a closed inverse; NaN
    // otherwise, and then the inverse solves GetPolarRadius for it.
    virtual double GetPolarDistance(double rho) const;
    // The sine and cosine of that polar distance for members that give them without the angle;
    // false for the others.
    virtual bool GetPolarDistanceSinCos(double rho, double &sinZ, double &cosZ) const;
    // Whether a point in that direction lies within the rim, where Project lays the farther
    // ones: the circle of 90 degrees.
    virtual bool IsWithinRim(const TPolarDirection &direction) const;
};
