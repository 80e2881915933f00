#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <QString>

// Converts model points, for example to transform a figure's points.
class ICoordinateConvertor
{
public:
    static constexpr const char *IID = "{A0BACA1E-09DC-4D05-90C8-235D52DEAD2D}";
    virtual ~ICoordinateConvertor() = default;
    virtual void Convert(const TModelPoint &source, TModelPoint &destination) = 0;
};

// The coordinate display context of a property tree's root: converts coordinates, lengths
// and areas to and from what the user sees, and gives their captions and precision.
class IPropertiesCoordinates
{
public:
    static constexpr const char *IID = "{0496AA93-934E-4353-8516-C0667FEFF6E9}";
    virtual ~IPropertiesCoordinates() = default;
    virtual void PointToDisplay(const TDoublePoint &modelPoint, TDoublePoint &displayPoint) = 0;
    virtual void PointFromDisplay(const TDoublePoint &displayPoint, TDoublePoint &modelPoint) = 0;
    virtual double AreaToDisplay(double value) = 0;
    virtual double LengthToDisplay(double value) = 0;
    virtual double LengthFromDisplay(double value) = 0;
    virtual void GetCaptions(QString &xName, QString &yName, QString &unit1, QString &unit2,
                             QString &unit3) = 0;
    virtual int GetPrecision() = 0;
};
