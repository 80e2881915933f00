#pragma once

#include <QString>
#include <array>

// The built-in figures of the Earth that a world projection offers.

struct TReferenceSphere
{
    double Radius;
    QString Name;
};

struct TReferenceEllipsoid
{
    double A;
    double B;
    QString Name;
    QString Region;
};

constexpr int ReferenceSphereCount = 3;
constexpr int ReferenceEllipsoidCount = 36;

// Row 0 of each table is the entry chosen before typing one's own figure.
const std::array<TReferenceSphere, ReferenceSphereCount> &ReferenceSpheres();
const std::array<TReferenceEllipsoid, ReferenceEllipsoidCount> &ReferenceEllipsoids();
