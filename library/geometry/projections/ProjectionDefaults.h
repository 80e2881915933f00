#pragma once

#include "library/core/geometry/GeometryTypes.h"

// The values that the next new projection takes for each parameter. Every value edited on a
// projection's property page becomes the default of its parameter.
struct TProjectionParamDefaults
{
    double EllipsoidA = 6370997;
    double EllipsoidB = 6370997;
    double SphereRadius = 6370997;
    double CentralMeridian = 0;
    // The left and right meridian of the trapezoidal projection.
    double Meridian1 = -45;
    double Meridian2 = 45;
    double ScaleFactor = 1;
    // Image rotation, degrees.
    double Rotation = 0;
    double StandardParallel = 45;
    double SouthParallel = 10;
    double NorthParallel = 80;
    double K1 = 1;
    double K2 = 2;
    // The front and rear projection point of the combined perspective cylinder.
    double FrontPoint = 19112991;
    double RearPoint = 12741994;
    double PolarRadius = 6370997;
    double OffsetX = 0;
    double OffsetY = 0;
    double P11 = 1, P12 = 0, P21 = 0, P22 = 1, P31 = 0, P32 = 0, P33 = 1;
    // The rotation angle of the plane rotation, radians.
    double RotateAngle = 0;
    double PoleLatitude = 0;
    double PoleLongitude = 0;
    TModelRect AnamorphicArea{-180, 90, 180, -90};
    bool AnamorphicLinear = false;
    int AnamorphicCellsX = 64;
    int AnamorphicCellsY = 32;
};

// The one process-wide set.
TProjectionParamDefaults &ProjectionParamDefaults();
// Back to the initial values (tests).
void ResetProjectionParamDefaults();
