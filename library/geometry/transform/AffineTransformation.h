#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/transform/AffineMatrix.h"

class TPropertyStream;

// An affine mapping given by eight parameters: the scale of the x axis, the ratio of the y
// scale to it, the angle by which the y axis leans from the perpendicular, a rotation, two
// offsets added last, and a centre that takes no part in the mapping (moving it recomputes
// the other parameters so that the mapping stays). The forward matrix, its inverse and the
// identity answer are cached and rebuilt on first use after a change:
//   x' = S·cos θ·x − S·R·sin(θ + α)·y + OffsetX
//   y' = S·sin θ·x + S·R·cos(θ + α)·y + OffsetY
// Setters ignore a value that is the same as the current one (SameDoubleValue) and call
// Changed after every real change of a parameter.
class TAffineTransformation
{
public:
    TAffineTransformation() = default;
    virtual ~TAffineTransformation() = default;

    static constexpr double MinRatioXY = 1e-10;
    static constexpr double MaxRatioXY = 1e10;

    double Scale() const { return scale; }
    double RatioXY() const { return ratioXY; }
    double AxesAngle() const { return axesAngle; }
    double CenterX() const { return center.X; }
    double CenterY() const { return center.Y; }
    double Rotation() const { return rotation; }
    double OffsetX() const { return offsetX; }
    double OffsetY() const { return offsetY; }

    void SetScale(double value);
    // Kept within [MinRatioXY, MaxRatioXY]; NaN becomes the lower end.
    void SetRatioXY(double value);
    void SetAxesAngle(double value);
    void SetCenterX(double value);
    void SetCenterY(double value);
    void SetRotation(double value);
    void SetOffsetX(double value);
    void SetOffsetY(double value);

    TAffineMatrix GetMatrix();
    // Takes the parameters from a matrix: offsets, scale and rotation of the x axis, then the
    // ratio and the axes angle (left as they were when the scale is zero or no finite
    // number). A mirror matrix comes out with the axes angle π.
    void SetFromMatrix(const TAffineMatrix &m);
    // Moves the centre without changing the mapping.
    void SetCenter(const TModelPoint &p);

    // The eight parameters as named values of a property stream, inside a section that the
    // caller opened: "Rotation", "AxesAngle", "OffsetX", "OffsetY" (default 0), "RatioXY",
    // "Scale" (default 1), "CenterX", "CenterY" (default 0), each skipped when equal to its
    // default, so that the identity writes nothing. Loading goes through the setters (the
    // ratio is clamped) and moves the centre last, X first.
    void SaveToPropertyStream(TPropertyStream &stream) const;
    void LoadFromPropertyStream(TPropertyStream &stream);
    // Rotation, axes angle and offsets zero, ratio and scale the same as 1; the centre
    // plays no part.
    bool IsIdentity();

    // Maps count points; source and destination may be the same array.
    void Transform(int count, const TModelPoint *source, TModelPoint *destination);
    // The same through the inverse; raises EZeroDivide and writes nothing when the mapping
    // has no inverse (a zero determinant, for example a scale of 0).
    void InverseTransform(int count, const TModelPoint *source, TModelPoint *destination);

protected:
    // Called after every change of a mapping parameter; empty here.
    virtual void Changed() {}

private:
    // Stores a changed value, marks the caches out of date and calls Changed.
    void Assign(double &field, double value);
    void Invalidate();

    double scale = 1;
    double ratioXY = 1;
    double axesAngle = 0;
    TModelPoint center{0, 0};
    double rotation = 0;
    double offsetX = 0;
    double offsetY = 0;

    TAffineMatrix matrix;
    bool matrixValid = false;
    TAffineMatrix inverse;
    bool inverseValid = false;
    bool identity = true;
    bool identityValid = false;
};
