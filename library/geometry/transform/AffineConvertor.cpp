/*
 * Maps single points by one matrix, reordering the constructor's coefficients from equation order
 * into the matrix's field order.
 */
#include "library/geometry/transform/AffineConvertor.h"

TAffineConvertor::TAffineConvertor(double m11, double m21, double dx, double m12, double m22,
                                   double dy)
    : matrix{m11, m12, m21, m22, dx, dy}
{
}

void TAffineConvertor::Convert(const TModelPoint &source, TModelPoint &destination)
{
    // The copy lets source and destination be one point.
    const TModelPoint p = source;
    destination = {p.X * matrix.M11 + p.Y * matrix.M21 + matrix.Dx,
                   p.X * matrix.M12 + p.Y * matrix.M22 + matrix.Dy};
}
