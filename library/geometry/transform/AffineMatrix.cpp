/*
 * Builds, multiplies and inverts affine matrices as plain values, with points taken as row
 * vectors.
 */
#include "library/geometry/transform/AffineMatrix.h"

#include "library/geometry/numeric/FloatChecks.h"

#include <cmath>

TAffineMatrix IdentityAffineMatrix()
{
    return {};
}

TAffineMatrix RotationAffineMatrix(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

TAffineMatrix AxesAngleAffineMatrix(double angle)
{
    return {1, 0, -std::sin(angle), std::cos(angle), 0, 0};
}

TAffineMatrix MultiplyAffineMatrix(const TAffineMatrix &a, const TAffineMatrix &b)
{
    // The offset of a passes through b: a shift by (1, 0) and then a scale of 2 gives Dx = 1·2 =
    // 2.
    return {
        a.M11 * b.M11 + a.M12 * b.M21,
        a.M11 * b.M12 + a.M12 * b.M22,
        a.M21 * b.M11 + a.M22 * b.M21,
        a.M21 * b.M12 + a.M22 * b.M22,
        a.Dx * b.M11 + a.Dy * b.M21 + b.Dx,
        a.Dx * b.M12 + a.Dy * b.M22 + b.Dy,
    };
}

TAffineMatrix InvertAffineMatrix(const TAffineMatrix &m)
{
    // For a scale of 2 with Dx = 6, k is 1/4 and the inverse's Dx is −(6·2)/4 = −3.
    const double k = CheckedDivide(1, m.M11 * m.M22 - m.M21 * m.M12);
    return {
        CheckedResult(k * m.M22),
        CheckedResult(-k * m.M12),
        CheckedResult(-k * m.M21),
        CheckedResult(k * m.M11),
        CheckedResult(k * (m.M21 * m.Dy - m.Dx * m.M22)),
        CheckedResult(-k * (m.M11 * m.Dy - m.Dx * m.M12)),
    };
}
