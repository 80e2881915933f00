#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The combined perspective cylinder: the weighted mean of a negative image from the front point
// C and a positive one from the rear point D. Its control weights and points are its own and are
// not process-wide defaults.
class TComboPerspectiveCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TComboPerspectiveCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    // After the inherited keys: "K1", "K2", "C" and "D" (default 0).
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // After the inherited groups: "Точки проецирования" and "Управляющие коэффициенты"; the
    // four values are stored in the instance only.
    void FillProperties(TProperties *Properties) override;
    void ApplyProperty(TProperty *Property) override;
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

    // The weights of the two images (they hide the inherited K1 and K2, which this class
    // does not switch on) and the distances of the front and rear projection points.
    double K1;
    double K2;
    double C;
    double D;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
