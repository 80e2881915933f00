#pragma once

#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/matrix/CustomAffineProjection.h"

// A rotation by Angle about the origin followed by the shift of the offsets.
class TRotateProjection : public TCustomAffineProjection
{
    ROAD_PROJECTION_CLASS

public:
    TRotateProjection();

    static void GetInfo(TProjectionInfo &info);

    double GetAngleValue() const { return Angle; }
    // Radians; a new value rebuilds the matrix.
    void SetAngle(double value);
    // The elements, then "Angle" (radians), applied through SetAngle.
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // The origin, then "Вращение" with the angle row.
    void FillProperties(TProperties *Properties) override;
    void ApplyProperty(TProperty *Property) override;

private:
    // Radians.
    double Angle;
    // The matrix of the angle. Its elements also become the process-wide matrix defaults, so
    // that a new general transformation starts with the last rotation.
    void UpdateRotationMatrix();
};
