#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Bonne's equal-area pseudoconic projection on the ellipsoid: parallels are concentric arcs
// spaced by the meridian arc, true along every parallel and the central meridian.
class TBonnPseudoconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TBonnPseudoconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;

private:
    // The radius of the equator, C: N(phi0) cot phi0 + S(phi0); A B on the equator, which puts
    // the apex so far away that the projection approaches the sinusoidal one.
    double EquatorRadius() const;
};
