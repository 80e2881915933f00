#pragma once

// A point (x, y) maps to x' = x·M11 + y·M21 + Dx and y' = x·M12 + y·M22 + Dy: the point as a
// row vector times the 2 × 2 matrix, then the offset.
struct TAffineMatrix
{
    double M11 = 1;
    double M12 = 0;
    double M21 = 0;
    double M22 = 1;
    double Dx = 0;
    double Dy = 0;
};

TAffineMatrix IdentityAffineMatrix();
// Counter-clockwise when y points up.
TAffineMatrix RotationAffineMatrix(double angle);
// The unit y vector becomes (−sin angle, cos angle).
TAffineMatrix AxesAngleAffineMatrix(double angle);
// The matrix that applies a first and then b.
TAffineMatrix MultiplyAffineMatrix(const TAffineMatrix &a, const TAffineMatrix &b);
// The inverse; raises EZeroDivide for a zero determinant (and EInvalidOp or EOverflow when the
// inverse is no finite matrix).
TAffineMatrix InvertAffineMatrix(const TAffineMatrix &m);
