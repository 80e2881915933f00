#pragma once

#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/geometry/transform/AffineMatrix.h"

// Applies one fixed matrix to single points, given in the order of the two equations:
// x' = m11·x + m21·y + dx and y' = m12·x + m22·y + dy.
class TAffineConvertor : public ICoordinateConvertor
{
public:
    TAffineConvertor(double m11, double m21, double dx, double m12, double m22, double dy);
    void Convert(const TModelPoint &source, TModelPoint &destination) override;

private:
    TAffineMatrix matrix;
};
