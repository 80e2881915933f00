#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Müffling's trapezoidal pseudocylinder on the ellipsoid: parallels spaced by the meridian arc,
// meridians a pencil of straight lines; true along the south and north parallels between its
// own left and right meridian.
class TTrapezoidPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TTrapezoidPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    // After the inherited keys: "Meridian1" (default -45) and "Meridian2" (default 45).
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // The two meridians as angles at the root of the page; edits become the defaults.
    void FillProperties(TProperties *Properties) override;
    void ApplyProperty(TProperty *Property) override;
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

    // The left and right meridian, degrees.
    double Meridian1;
    double Meridian2;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;

private:
    // Y = O S(phi); X = K (Q - O S(phi)) (lon - M).
    struct Constants
    {
        double O = 1, Q = 0, K = 1, M = 0;
    };
    Constants ComputeConstants() const;
};
