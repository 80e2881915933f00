/*
 * Keeps an affine mapping as separate parameters and derives its matrix, inverse and identity
 * answer on demand. Every parameter setter ends in Assign, which drops the three cached answers
 * together. SetFromMatrix goes the other way, splitting a matrix into parameters, and SetCenter
 * uses it to rewrite them.
 */
#include "library/geometry/transform/AffineTransformation.h"

#include "library/core/geometry/AngleGeometry.h"
#include "library/core/texts/AngleTexts.h"

#include <cmath>

namespace {

bool IsZero(double value)
{
    return std::fabs(value) <= 1e-12;
}

void Apply(const TAffineMatrix &m, int count, const TModelPoint *source, TModelPoint *destination)
{
    for (int i = 0; i < count; ++i) {
        // The copy keeps both coordinates readable when the point is overwritten in place.
        const TModelPoint p = source[i];
        destination[i] = {p.X * m.M11 + p.Y * m.M21 + m.Dx, p.X * m.M12 + p.Y * m.M22 + m.Dy};
    }
}

} // namespace

void TAffineTransformation::Invalidate()
{
    matrixValid = false;
    inverseValid = false;
    identityValid = false;
}

void TAffineTransformation::Assign(double &field, double value)
{
    if (SameDoubleValue(field, value))
        return;
    field = value;
    // The caches go out of date before Changed runs, so an override that calls GetMatrix gets the
    // new mapping.
    Invalidate();
    Changed();
}

void TAffineTransformation::SetScale(double value)
{
    Assign(scale, value);
}

void TAffineTransformation::SetRatioXY(double value)
{
    // Clamping comes before the comparison in Assign, so setting 1e12 twice stores 1e10 once and
    // the second call changes nothing.
    ClampToRange(value, MinRatioXY, MaxRatioXY);
    Assign(ratioXY, value);
}

void TAffineTransformation::SetAxesAngle(double value)
{
    Assign(axesAngle, value);
}

void TAffineTransformation::SetCenterX(double value)
{
    SetCenter({value, center.Y});
}

void TAffineTransformation::SetCenterY(double value)
{
    SetCenter({center.X, value});
}

void TAffineTransformation::SetRotation(double value)
{
    Assign(rotation, value);
}

void TAffineTransformation::SetOffsetX(double value)
{
    Assign(offsetX, value);
}

void TAffineTransformation::SetOffsetY(double value)
{
    Assign(offsetY, value);
}

TAffineMatrix TAffineTransformation::GetMatrix()
{
    if (!matrixValid) {
        // The scale acts first, then the lean of the y axis, then the rotation; this order makes
        // the y axis turn by the sum of both angles.
        TAffineMatrix m{scale, 0, 0, scale * ratioXY, 0, 0};
        if (axesAngle != 0)
            m = MultiplyAffineMatrix(m, AxesAngleAffineMatrix(axesAngle));
        if (rotation != 0)
            m = MultiplyAffineMatrix(m, RotationAffineMatrix(rotation));
        // Set after the products, so that neither scale nor rotation alters the offsets.
        m.Dx = offsetX;
        m.Dy = offsetY;
        matrix = m;
        matrixValid = true;
    }
    return matrix;
}

// Each setter may call Changed on its own, so an override can run while later parameters still
// hold their old values.
void TAffineTransformation::SetFromMatrix(const TAffineMatrix &m)
{
    SetOffsetX(m.Dx);
    SetOffsetY(m.Dy);
    // A length is never negative: a scale of −2 without rotation comes back as 2 with the rotation
    // π.
    SetScale(std::hypot(m.M11, m.M12));
    // atan2 gives −π for a negative zero; the parameters read in (−π, π].
    SetRotation(NormalizeAnglePi(std::atan2(m.M12, m.M11)));
    // The ratio and the axes angle come from the matrix without its scale and rotation; a
    // scale of zero or no finite number leaves them as they were.
    const double s = scale;
    if (s == 0 || !std::isfinite(s))
        return;
    const TAffineMatrix c{m.M11 / s, m.M12 / s, m.M21 / s, m.M22 / s, 0, 0};
    // The first row of c is (cos θ, sin θ), so this turns by −θ and leaves ratio·(−sin α, cos α)
    // as the second row of e.
    const TAffineMatrix unrotate{c.M11, -c.M12, c.M12, c.M11, 0, 0};
    const TAffineMatrix e = MultiplyAffineMatrix(c, unrotate);
    const double ratio = std::hypot(e.M21, e.M22);
    const double angle = NormalizeAnglePi(std::atan2(-e.M21, e.M22));
    // Both are checked before either is stored; a NaN ratio would otherwise be clamped to
    // MinRatioXY.
    if (!std::isfinite(ratio) || !std::isfinite(angle))
        return;
    SetRatioXY(ratio);
    SetAxesAngle(angle);
}

void TAffineTransformation::SetCenter(const TModelPoint &p)
{
    if (SameDoubleValue(p.X, center.X) && SameDoubleValue(p.Y, center.Y))
        return;
    const TAffineMatrix current = GetMatrix();
    center = p;
    SetFromMatrix(current);
}

bool TAffineTransformation::IsIdentity()
{
    if (!identityValid) {
        identity = IsZero(rotation) && IsZero(axesAngle) && IsZero(offsetX) && IsZero(offsetY)
                   && SameDoubleValue(ratioXY, 1) && SameDoubleValue(scale, 1);
        identityValid = true;
    }
    return identity;
}

void TAffineTransformation::Transform(int count, const TModelPoint *source,
                                      TModelPoint *destination)
{
    if (count > 0)
        Apply(GetMatrix(), count, source, destination);
}

void TAffineTransformation::InverseTransform(int count, const TModelPoint *source,
                                             TModelPoint *destination)
{
    if (count <= 0)
        return;
    if (!inverseValid) {
        inverse = InvertAffineMatrix(GetMatrix());
        // Set only after the inversion succeeded, so a mapping without an inverse raises again on
        // the next call.
        inverseValid = true;
    }
    Apply(inverse, count, source, destination);
}
